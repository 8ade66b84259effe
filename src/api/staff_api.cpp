#include "src/api/staff_api.h"

#include "src/api/api_client.h"
#include "src/api/economy_changes.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {
StaffHireInternal readInternalHire(const ui::Json& reply) {
    return StaffHireInternal({.players = readJsonListOf(reply, "players", &StaffHireInternalPlayer::fromJson),
                              .terms = readJsonListOf(reply, "terms", &StaffHireInternalTerm::fromJson)});
}
}  // namespace

ui::Future<Staff> StaffApi::getStaff(std::string teamId) const {
    return readPost<Staff>("/staff/GetStaff", bodyOf({{"teamId", std::move(teamId)}}),
                           {.decode = &Staff::fromJson});
}

ui::Future<void> StaffApi::fireStaff(std::string teamId, std::string staffId) const {
    return afterWrite(
        apiPost<void>("/staff/Fire",
                      {.body = bodyOf({{"teamId", std::move(teamId)}, {"staffId", std::move(staffId)}})}),
        [] {
            invalidateReads("/staff/Get");
            notifyEconomyChanged();
        });
}

ui::Future<StaffHireInternal> StaffApi::getInternalHirePlayers(std::string teamId) const {
    return readPost<StaffHireInternal>("/staff/GetInternalHirePlayers",
                                       bodyOf({{"teamId", std::move(teamId)}}),
                                       {.decode = &readInternalHire});
}

ui::Future<void> StaffApi::internalHire(std::string playerId, std::string skill, std::string specialty,
                                        std::string teamId, std::string type) const {
    return afterWrite(
        apiPost<void>("/staff/InternalHire", {.body = bodyOf({{"teamId", std::move(teamId)},
                                                              {"playerId", std::move(playerId)},
                                                              {"type", std::move(type)},
                                                              {"skill", std::move(skill)},
                                                              {"specialty", std::move(specialty)}})}),
        [] {
            invalidateReads({"/staff/Get", "/player/GetPlayer"});
            notifyEconomyChanged();
        });
}

}  // namespace hv
