// Bookmarks, club staff, national staff, club sharing and veteran club options.

#include "edge_case_table.h"
#include "src/api/models/bookmark.g.h"
#include "src/api/models/staff.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(StaffRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"NationalStaff", R"({"nationalTeamId": "NT"})",
         R"({"nationalTeamId": "NT", "manager": null, "members": [],
             "access": {"canPrepareMatches": false, "isManager": false, "awaitingAcceptance": false,
                        "staffMemberId": null, "canEditProspects": false, "canManageScouts": false,
                        "canManageAssistants": false},
             "rules": {"maxAssistants": 0, "maxScouts": 0}})"},
        {"NationalStaffMember", R"({"club": {}})", R"({"club": {"id": "", "name": "", "isManager": false}})"},
        {"NationalStaffMember", R"({"id": "S"})", R"({"club": null})"},
        {"NationalStaffMember", R"({"club": null, "assignedProspects": 2.9})",
         R"({"club": null, "assignedProspects": 2})"},
        {"NationalStaffMember",
         R"({"club": {"id": "C", "name": "Bees", "isManager": true}, "assignedProspects": "3"})",
         R"({"club": {"id": "C", "name": "Bees", "isManager": false}, "assignedProspects": 3})"},
        {"NationalStaffMember", R"({"assignedProspects": "x"})", R"({"assignedProspects": 0})"},
        {"VeteranClubOption", R"({"league": "L1"})", R"({"league": null})"},
        {"Staff", R"([])", R"({"hasHiredInternally": false, "members": []})"},
        {"ClubSharing",
         R"({"isShared": "true", "players": [{"id": "P1", "isShared": true, "firstName": "Ada"}]})",
         R"({"isShared": false, "players": [{"id": "P1", "countryId": "", "isShared": true}]})"},
        {"ApiBookmarkPlayer", R"({"id": "B"})", R"({"auction": null})"},
        {"ApiBookmarkPlayer", R"({"auction": null})", R"({"auction": null})"},
        {"ApiBookmarkStaff", R"({"auction": "soon"})",
         R"({"auction": {"auctionId": "", "currentPrice": 0, "endsOn": "", "hasBids": false}})"},
    };
    model_testing::expectFieldCases(cases);
}

TEST(StaffRecords, Writers) {
    expectWritten(
        "ApiBookmarks",
        R"({"teams": [{"id": "B1", "teamId": "T"}], "players": [{"id": "B2", "auction": {"hasBids": true}}],
                      "staff": [{"id": "B3", "staffId": "S"}],
                      "matches": [{"id": "B4", "matchTeams": [{"teamName": "Bees", "isHome": true}]}]})",
        R"({"teams": [{"id": "B1", "note": null, "teamId": "T", "teamName": "", "teamCountryId": null,
                                 "teamType": null}],
                      "players": [{"id": "B2", "note": null, "playerId": "", "firstName": "", "lastName": "",
                                   "auction": {"auctionId": "", "currentPrice": 0, "endsOn": "", "hasBids": true}}],
                      "staff": [{"id": "B3", "note": null, "staffId": "S", "firstName": "", "lastName": "",
                                 "auction": null}],
                      "matches": [{"id": "B4", "note": null, "matchId": "",
                                   "matchTeams": [{"teamName": "Bees", "countryId": null, "teamType": null,
                                                   "isHome": true}]}]})");
    const ui::Json staff =
        Staff::fromJson(ui::Json::parse(R"({"members": [{"id": "S", "salary": 90}]})")).toJson();
    EXPECT_EQ(staff["members"].at(0).size(), 17u);
    EXPECT_EQ(
        StaffHireInternal({.players = {StaffHireInternalPlayer({.id = "P"})},
                           .terms = {StaffHireInternalTerm({.type = "Coach", .fee = 100})}})
            .toJson()
            .dump(),
        R"({"players":[{"id":"P","firstName":"","lastName":""}],"terms":[{"type":"Coach","skill":"","hasSpecialty":false,"fee":100,"salary":0}]})");
}

}  // namespace
}  // namespace hv
