#include "src/api/national_staff_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

const std::vector<std::string> nationalStaffReads{"/nationalstaff/GetStaff", "/nationalstaff/GetMyStaffPosts",
                                                  "/nationalstaff/GetProspect"};
const std::vector<std::string> prospectReads{"/nationalstaff/GetProspect", "/nationalstaff/GetProspects",
                                             "/nationalstaff/ExportProspects", "/nationalstaff/GetStaff"};

std::vector<NationalStaffPost> readPosts(const ui::Json& reply) {
    return readJsonListOf(reply, "posts", &NationalStaffPost::fromJson);
}
std::vector<NationalProspect> readExported(const ui::Json& reply) {
    return NationalProspectPage::fromJson(reply).prospects();
}

}  // namespace

ui::Future<NationalStaff> postNationalStaffChange(std::string path, ui::Json body) {
    return dropAfter(apiPost<NationalStaff>(std::move(path),
                                            {.body = std::move(body), .decode = &NationalStaff::fromJson}),
                     nationalStaffReads);
}

ui::Future<NationalProspectDetail> postProspectChange(std::string path, ui::Json body) {
    return dropAfter(
        apiPost<NationalProspectDetail>(
            std::move(path), {.body = std::move(body), .decode = &NationalProspectDetail::fromJson}),
        prospectReads);
}

ui::Future<NationalStaff> NationalStaffApi::getStaff(std::string nationalTeamId) const {
    return readPost<NationalStaff>("/nationalstaff/GetStaff",
                                   bodyOf({{"nationalTeamId", std::move(nationalTeamId)}}),
                                   {.decode = &NationalStaff::fromJson});
}

ui::Future<NationalProspectDetail> NationalStaffApi::getProspect(std::string nationalTeamId,
                                                                 std::string playerId) const {
    return readPost<NationalProspectDetail>(
        "/nationalstaff/GetProspect",
        bodyOf({{"nationalTeamId", std::move(nationalTeamId)}, {"playerId", std::move(playerId)}}),
        {.decode = &NationalProspectDetail::fromJson});
}

ui::Future<NationalProspectPage> NationalStaffApi::getProspects(std::string nationalTeamId,
                                                                const NationalProspectQuery& query,
                                                                std::int64_t offset) const {
    return readPost<NationalProspectPage>("/nationalstaff/GetProspects", query.toJson(nationalTeamId, offset),
                                          {.decode = &NationalProspectPage::fromJson});
}

ui::Future<std::vector<NationalProspect>> NationalStaffApi::exportProspects(
    std::string nationalTeamId, const NationalProspectQuery& query) const {
    return readPost<std::vector<NationalProspect>>(
        "/nationalstaff/ExportProspects", query.toJson(nationalTeamId, 0), {.decode = &readExported});
}

ui::Future<std::vector<NationalStaffPost>> NationalStaffApi::getMyStaffPosts() const {
    return readPost<std::vector<NationalStaffPost>>("/nationalstaff/GetMyStaffPosts", ui::Json::object(),
                                                    {.decode = &readPosts});
}

ui::Future<void> NationalStaffApi::leaveStaff(std::string nationalTeamId) const {
    return dropAfter(apiPost<void>("/nationalstaff/LeaveStaff",
                                   {.body = bodyOf({{"nationalTeamId", std::move(nationalTeamId)}})}),
                     nationalStaffReads);
}

ui::Future<NationalStaff> NationalStaffApi::setMatchDelegate(std::string nationalTeamId,
                                                             std::string staffMemberId) const {
    return postNationalStaffChange(
        "/nationalstaff/SetMatchDelegate",
        bodyOf({{"nationalTeamId", std::move(nationalTeamId)}, {"staffMemberId", std::move(staffMemberId)}}));
}

ui::Future<NationalStaff> NationalStaffApi::acceptStaff(std::string nationalTeamId) const {
    return postNationalStaffChange("/nationalstaff/AcceptStaff",
                                   bodyOf({{"nationalTeamId", std::move(nationalTeamId)}}));
}

ui::Future<NationalStaff> NationalStaffApi::confirmStaff(std::string nationalTeamId,
                                                         std::string staffMemberId) const {
    return postNationalStaffChange(
        "/nationalstaff/ConfirmStaff",
        bodyOf({{"nationalTeamId", std::move(nationalTeamId)}, {"staffMemberId", std::move(staffMemberId)}}));
}

ui::Future<NationalStaff> NationalStaffApi::removeStaff(std::string nationalTeamId,
                                                        std::string staffMemberId) const {
    return postNationalStaffChange(
        "/nationalstaff/RemoveStaff",
        bodyOf({{"nationalTeamId", std::move(nationalTeamId)}, {"staffMemberId", std::move(staffMemberId)}}));
}

ui::Future<NationalStaff> NationalStaffApi::appointStaff(std::string nationalTeamId, std::string role,
                                                         std::optional<std::string> clubId,
                                                         std::optional<std::string> userId) const {
    ui::JsonObject body{{"nationalTeamId", std::move(nationalTeamId)}};
    if (clubId) body.set("teamId", std::move(*clubId));
    if (userId) body.set("userId", std::move(*userId));
    body.set("role", std::move(role));
    return postNationalStaffChange("/nationalstaff/AppointStaff", std::move(body));
}

ui::Future<ClubSharing> NationalStaffApi::getClubSharing(std::string teamId) const {
    return readPost<ClubSharing>("/nationalstaff/GetClubSharing", bodyOf({{"teamId", std::move(teamId)}}),
                                 {.decode = &ClubSharing::fromJson});
}

ui::Future<ClubSharing> NationalStaffApi::postSharingUpdate(std::string path, ui::Json body) const {
    return dropAfter(
        apiPost<ClubSharing>(std::move(path), {.body = std::move(body), .decode = &ClubSharing::fromJson}),
        {"/nationalstaff/GetClubSharing"});
}

ui::Future<ClubSharing> NationalStaffApi::updateClubSharing(std::string teamId, bool isShared) const {
    return postSharingUpdate("/nationalstaff/UpdateClubSharing",
                             bodyOf({{"teamId", std::move(teamId)}, {"isShared", isShared}}));
}

ui::Future<ClubSharing> NationalStaffApi::updatePlayerSharing(std::string teamId, std::string playerId,
                                                              bool isShared) const {
    return postSharingUpdate(
        "/nationalstaff/UpdatePlayerSharing",
        bodyOf({{"teamId", std::move(teamId)}, {"playerId", std::move(playerId)}, {"isShared", isShared}}));
}

ui::Future<NationalProspectDetail> NationalStaffApi::addProspectNote(std::string nationalTeamId,
                                                                     std::string playerId,
                                                                     std::string text) const {
    return postProspectChange("/nationalstaff/AddProspectNote",
                              bodyOf({{"nationalTeamId", std::move(nationalTeamId)},
                                      {"playerId", std::move(playerId)},
                                      {"text", std::move(text)}}));
}

ui::Future<NationalProspectDetail> NationalStaffApi::deleteProspectNote(std::string nationalTeamId,
                                                                        std::string noteId) const {
    return postProspectChange(
        "/nationalstaff/DeleteProspectNote",
        bodyOf({{"nationalTeamId", std::move(nationalTeamId)}, {"noteId", std::move(noteId)}}));
}

ui::Future<NationalProspectDetail> NationalStaffApi::assignProspect(std::string nationalTeamId,
                                                                    std::string playerId,
                                                                    std::string staffMemberId,
                                                                    bool assignToManager) const {
    return postProspectChange("/nationalstaff/AssignProspect",
                              bodyOf({{"nationalTeamId", std::move(nationalTeamId)},
                                      {"playerId", std::move(playerId)},
                                      {"staffMemberId", std::move(staffMemberId)},
                                      {"assignToManager", assignToManager}}));
}

ui::Future<NationalProspectDetail> NationalStaffApi::updateProspectTags(std::string nationalTeamId,
                                                                        std::string playerId,
                                                                        std::vector<std::string> tags) const {
    return postProspectChange("/nationalstaff/UpdateProspectTags",
                              bodyOf({{"nationalTeamId", std::move(nationalTeamId)},
                                      {"playerId", std::move(playerId)},
                                      {"tags", ui::JsonArray(tags.begin(), tags.end())}}));
}

ui::Future<NationalProspectDetail> NationalStaffApi::requestProspectSkills(std::string nationalTeamId,
                                                                           std::string playerId) const {
    return postProspectChange(
        "/nationalstaff/RequestProspectSkills",
        bodyOf({{"nationalTeamId", std::move(nationalTeamId)}, {"playerId", std::move(playerId)}}));
}

ui::Future<NationalProspectDetail> NationalStaffApi::updateProspectShortlist(std::string nationalTeamId,
                                                                             std::string playerId,
                                                                             bool isShortlisted) const {
    return postProspectChange("/nationalstaff/UpdateProspectShortlist",
                              bodyOf({{"nationalTeamId", std::move(nationalTeamId)},
                                      {"playerId", std::move(playerId)},
                                      {"isShortlisted", isShortlisted}}));
}

}  // namespace hv
