#pragma once
// The staff of a national team, the posts the manager holds on national staffs, the scouting of
// prospects for the national team, and the sharing of a club's players with the national staffs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/draft.g.h"
#include "src/api/models/staff.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// The write step of the staff changes: the reply read as the national staff, then the national staff
// reads ("/nationalstaff/GetStaff", "/nationalstaff/GetMyStaffPosts", "/nationalstaff/GetProspect",
// which covers "/nationalstaff/GetProspects") dropped in one call.
ui::Future<NationalStaff> postNationalStaffChange(std::string path, ui::Json body);
// The write step of the prospect changes: the reply read as the prospect's dossier, then the prospect
// and staff reads dropped in one call.
ui::Future<NationalProspectDetail> postProspectChange(std::string path, ui::Json body);

class NationalStaffApi {
public:
    ui::Future<NationalStaff> getStaff(std::string nationalTeamId) const;
    ui::Future<NationalProspectDetail> getProspect(std::string nationalTeamId, std::string playerId) const;
    // One page of 30 prospects matching the query.
    ui::Future<NationalProspectPage> getProspects(std::string nationalTeamId,
                                                  const NationalProspectQuery& query,
                                                  std::int64_t offset = 0) const;
    // The prospects of the query's first page, without the total.
    ui::Future<std::vector<NationalProspect>> exportProspects(std::string nationalTeamId,
                                                              const NationalProspectQuery& query) const;
    ui::Future<std::vector<NationalStaffPost>> getMyStaffPosts() const;
    ui::Future<void> leaveStaff(std::string nationalTeamId) const;
    ui::Future<NationalStaff> setMatchDelegate(std::string nationalTeamId, std::string staffMemberId) const;
    ui::Future<NationalStaff> acceptStaff(std::string nationalTeamId) const;
    ui::Future<NationalStaff> confirmStaff(std::string nationalTeamId, std::string staffMemberId) const;
    ui::Future<NationalStaff> removeStaff(std::string nationalTeamId, std::string staffMemberId) const;
    // "teamId" (the club) and "userId" are sent only when given.
    ui::Future<NationalStaff> appointStaff(std::string nationalTeamId, std::string role,
                                           std::optional<std::string> clubId = std::nullopt,
                                           std::optional<std::string> userId = std::nullopt) const;

    ui::Future<ClubSharing> getClubSharing(std::string teamId) const;
    // A sharing change; the reply is the club's sharing, and "/nationalstaff/GetClubSharing" goes.
    ui::Future<ClubSharing> postSharingUpdate(std::string path, ui::Json body) const;
    ui::Future<ClubSharing> updateClubSharing(std::string teamId, bool isShared) const;
    ui::Future<ClubSharing> updatePlayerSharing(std::string teamId, std::string playerId,
                                                bool isShared) const;

    ui::Future<NationalProspectDetail> addProspectNote(std::string nationalTeamId, std::string playerId,
                                                       std::string text) const;
    ui::Future<NationalProspectDetail> deleteProspectNote(std::string nationalTeamId,
                                                          std::string noteId) const;
    ui::Future<NationalProspectDetail> assignProspect(std::string nationalTeamId, std::string playerId,
                                                      std::string staffMemberId,
                                                      bool assignToManager = false) const;
    ui::Future<NationalProspectDetail> updateProspectTags(std::string nationalTeamId, std::string playerId,
                                                          std::vector<std::string> tags) const;
    ui::Future<NationalProspectDetail> requestProspectSkills(std::string nationalTeamId,
                                                             std::string playerId) const;
    ui::Future<NationalProspectDetail> updateProspectShortlist(std::string nationalTeamId,
                                                               std::string playerId,
                                                               bool isShortlisted) const;
};

}  // namespace hv
