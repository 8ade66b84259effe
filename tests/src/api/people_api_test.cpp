// Bookmarks, club staff, national staff and veterans.

#include <gtest/gtest.h>

#include "src/api/bookmark_api.h"
#include "src/api/national_staff_api.h"
#include "src/api/player_card_bookmarks.h"
#include "src/api/read_failures.h"
#include "src/api/staff_api.h"
#include "src/api/veteran_api.h"
#include "tests/src/api/endpoint_fixture.h"
#include "toolkit/core/debug_log.h"

namespace hv::testing {
namespace {

using ui::Json;

class PeopleApiTest : public EndpointFixture {};

TEST_F(PeopleApiTest, PathsBodiesDroppedReadsAndNotices) {
    const BookmarkApi bookmarks;
    const StaffApi staff;
    const NationalStaffApi national;
    const VeteranApi veterans;
    const NationalProspectQuery query({.name = " Ana ", .sort = "Potential"});
    const std::vector<std::string> staffReads{"/nationalstaff/GetMyStaffPosts", "/nationalstaff/GetProspects",
                                              "/nationalstaff/GetStaff"};
    const std::vector<std::string> prospectReads{"/nationalstaff/ExportProspects",
                                                 "/nationalstaff/GetProspects", "/nationalstaff/GetStaff"};
    const char* prospectsBody =
        R"({"nationalTeamId":"n","offset":0,"size":30,"name":"Ana","onlyVisible":false,"sort":"Potential","onlyShortlisted":false})";
    runCases({
        {"bookmarks", [&] { return done(bookmarks.getMyBookmarks()); }, "/bookmark/GetMyBookmarks", nullptr},
        {"player bookmark",
         [&] { return done(bookmarks.createPlayerBookmark("p")); },
         "/bookmark/CreatePlayerBookmark",
         R"({"playerId":"p","id":"p"})",
         {"/bookmark/GetMyBookmarks", "/player/GetPlayer"},
         {"bookmark-player:b1:p", "player:p:updated"},
         R"({"response":{"id":"b1"}})"},
        {"team bookmark",
         [&] { return done(bookmarks.createTeamBookmark("t")); },
         "/bookmark/CreateTeamBookmark",
         R"({"teamId":"t","id":"t"})",
         {"/bookmark/GetMyBookmarks"}},
        {"staff bookmark",
         [&] { return done(bookmarks.createStaffBookmark("s")); },
         "/bookmark/CreateStaffBookmark",
         R"({"staffId":"s","id":"s"})",
         {"/bookmark/GetMyBookmarks"},
         {"bookmark-staff:b2:s"},
         R"({"response":{"id":"b2"}})"},
        {"match bookmark",
         [&] { return done(bookmarks.createMatchBookmark("m")); },
         "/bookmark/CreateMatchBookmark",
         R"({"matchId":"m","id":"m"})",
         {"/bookmark/GetMyBookmarks"},
         {"bookmark-match:b3:m"},
         R"({"response":{"id":"b3"}})"},
        {"note",
         [&] { return done(bookmarks.updateBookmark("b1", "fast")); },
         "/bookmark/UpdateBookmark",
         R"({"id":"b1","note":"fast"})",
         {"/bookmark/GetMyBookmarks"}},
        {"delete an unknown bookmark",
         [&] { return done(bookmarks.deleteBookmark("b9")); },
         "/bookmark/DeleteBookmark",
         R"({"bookmarkId":"b9","id":"b9"})",
         {"/bookmark/GetMyBookmarks", "/player/GetPlayer"},
         {"bookmark-deleted:b9:none"}},
        {"staff", [&] { return done(staff.getStaff("t")); }, "/staff/GetStaff", R"({"teamId":"t"})"},
        {"fire",
         [&] { return done(staff.fireStaff("t", "s")); },
         "/staff/Fire",
         R"({"teamId":"t","staffId":"s"})",
         {"/economy/GetSummary", "/staff/GetInternalHirePlayers", "/staff/GetStaff"},
         {"economy"}},
        {"internal hire candidates", [&] { return done(staff.getInternalHirePlayers("t")); },
         "/staff/GetInternalHirePlayers", R"({"teamId":"t","id":"t"})"},
        {"internal hire",
         [&] { return done(staff.internalHire("p", "Good", "Offense", "t", "Coach")); },
         "/staff/InternalHire",
         R"({"teamId":"t","playerId":"p","type":"Coach","skill":"Good","specialty":"Offense"})",
         {"/economy/GetSummary", "/player/GetPlayer", "/staff/GetInternalHirePlayers", "/staff/GetStaff"},
         {"economy"}},
        {"national staff", [&] { return done(national.getStaff("n")); }, "/nationalstaff/GetStaff",
         R"({"nationalTeamId":"n"})"},
        {"prospect", [&] { return done(national.getProspect("n", "p")); }, "/nationalstaff/GetProspect",
         R"({"nationalTeamId":"n","playerId":"p"})"},
        {"prospects", [&] { return done(national.getProspects("n", query)); }, "/nationalstaff/GetProspects",
         prospectsBody},
        {"export", [&] { return done(national.exportProspects("n", query)); },
         "/nationalstaff/ExportProspects", prospectsBody},
        {"my posts", [&] { return done(national.getMyStaffPosts()); }, "/nationalstaff/GetMyStaffPosts",
         "{}"},
        {"leave", [&] { return done(national.leaveStaff("n")); }, "/nationalstaff/LeaveStaff",
         R"({"nationalTeamId":"n"})", staffReads},
        {"delegate", [&] { return done(national.setMatchDelegate("n", "m")); },
         "/nationalstaff/SetMatchDelegate", R"({"nationalTeamId":"n","staffMemberId":"m"})", staffReads},
        {"accept", [&] { return done(national.acceptStaff("n")); }, "/nationalstaff/AcceptStaff",
         R"({"nationalTeamId":"n"})", staffReads},
        {"confirm", [&] { return done(national.confirmStaff("n", "m")); }, "/nationalstaff/ConfirmStaff",
         R"({"nationalTeamId":"n","staffMemberId":"m"})", staffReads},
        {"remove", [&] { return done(national.removeStaff("n", "m")); }, "/nationalstaff/RemoveStaff",
         R"({"nationalTeamId":"n","staffMemberId":"m"})", staffReads},
        {"appoint", [&] { return done(national.appointStaff("n", "Scout")); }, "/nationalstaff/AppointStaff",
         R"({"nationalTeamId":"n","role":"Scout"})", staffReads},
        {"appoint a club", [&] { return done(national.appointStaff("n", "Scout", "c")); },
         "/nationalstaff/AppointStaff", R"({"nationalTeamId":"n","teamId":"c","role":"Scout"})", staffReads},
        {"appoint a user", [&] { return done(national.appointStaff("n", "Scout", std::nullopt, "u")); },
         "/nationalstaff/AppointStaff", R"({"nationalTeamId":"n","userId":"u","role":"Scout"})", staffReads},
        {"club sharing", [&] { return done(national.getClubSharing("t")); }, "/nationalstaff/GetClubSharing",
         R"({"teamId":"t"})"},
        {"share the club",
         [&] { return done(national.updateClubSharing("t", true)); },
         "/nationalstaff/UpdateClubSharing",
         R"({"teamId":"t","isShared":true})",
         {"/nationalstaff/GetClubSharing"}},
        {"share a player",
         [&] { return done(national.updatePlayerSharing("t", "p", false)); },
         "/nationalstaff/UpdatePlayerSharing",
         R"({"teamId":"t","playerId":"p","isShared":false})",
         {"/nationalstaff/GetClubSharing"}},
        {"note", [&] { return done(national.addProspectNote("n", "p", "tall")); },
         "/nationalstaff/AddProspectNote", R"({"nationalTeamId":"n","playerId":"p","text":"tall"})",
         prospectReads},
        {"delete note", [&] { return done(national.deleteProspectNote("n", "x")); },
         "/nationalstaff/DeleteProspectNote", R"({"nationalTeamId":"n","noteId":"x"})", prospectReads},
        {"assign", [&] { return done(national.assignProspect("n", "p", "m")); },
         "/nationalstaff/AssignProspect",
         R"({"nationalTeamId":"n","playerId":"p","staffMemberId":"m","assignToManager":false})",
         prospectReads},
        {"tags", [&] { return done(national.updateProspectTags("n", "p", {"a"})); },
         "/nationalstaff/UpdateProspectTags", R"({"nationalTeamId":"n","playerId":"p","tags":["a"]})",
         prospectReads},
        {"skills", [&] { return done(national.requestProspectSkills("n", "p")); },
         "/nationalstaff/RequestProspectSkills", R"({"nationalTeamId":"n","playerId":"p"})", prospectReads},
        {"shortlist", [&] { return done(national.updateProspectShortlist("n", "p", true)); },
         "/nationalstaff/UpdateProspectShortlist",
         R"({"nationalTeamId":"n","playerId":"p","isShortlisted":true})", prospectReads},
        {"veteran status", [&] { return done(veterans.getVeteranStatus()); }, "/veteran/GetVeteranStatus",
         nullptr},
        {"claim", [&] { return done(veterans.claimVeteran("old", "CODE")); }, "/veteran/ClaimVeteran",
         R"({"login":"old","accessCode":"CODE"})"},
        {"club choice", [&] { return done(veterans.getClubChoice()); }, "/veteran/GetClubChoice", nullptr},
        {"choose clubs",
         [&] {
             return done(veterans.chooseClubs({"c1", "c2"}));
         },
         "/veteran/ChooseClubs", R"({"keepClubIds":["c1","c2"]})"},
    });
}

TEST_F(PeopleApiTest, DeletingABookmarkTellsWhichPlayerChanged) {
    const BookmarkApi bookmarks;
    answer(200, R"({"response":{"id":"b1"}})");
    await(bookmarks.createPlayerBookmark("p1"));
    await(bookmarks.deleteBookmark("b1"));
    EXPECT_EQ(events, (std::vector<std::string>{"bookmark-player:b1:p1", "player:p1:updated",
                                                "bookmark-deleted:b1:p1", "player:p1:updated"}));
    events.clear();

    answer(
        200,
        R"({"response":{"players":[{"id":"b2","playerId":"p2"},{"id":"b3","playerId":""}],"teams":[{"id":"b4"}]}})");
    await(bookmarks.getMyBookmarks());
    EXPECT_EQ(BookmarkApi::playerOfBookmark("b2"), "p2");
    await(bookmarks.deleteBookmark("b3"));  // a player bookmark without its player: no player notice
    EXPECT_EQ(events, (std::vector<std::string>{"bookmark-deleted:b3:"}));
    events.clear();

    // dropping every read forgets the bookmarks until they are read again
    invalidateReads();
    await(bookmarks.deleteBookmark("b2"));
    EXPECT_EQ(events, (std::vector<std::string>{"bookmark-deleted:b2:none"}));
    answer(500, "");
    failureOf(bookmarks.createPlayerBookmark("p5"));
    EXPECT_FALSE(BookmarkApi::playerOfBookmark("").has_value());
}

TEST_F(PeopleApiTest, PlayerCardsReadTheApplicationsBookmarksAndFillTheBookmarkMemory) {
    answer(200, R"({"response":{"players":[{"id":"b7","playerId":"p7"}],"teams":[{"id":"b8"}]}})");
    const auto loaded = await(ApiPlayerCardBookmarks().loadPlayerBookmarks());
    EXPECT_EQ(http->last()->request().url, "https://api.test/bookmark/GetMyBookmarks");
    EXPECT_EQ(loaded, (std::vector<PlayerCardBookmark>{{"b7", "p7"}}));
    EXPECT_EQ(BookmarkApi::playerOfBookmark("b7"), "p7");
}

TEST_F(PeopleApiTest, InternalHireReadsBothListsOfOneReply) {
    const StaffApi staff;
    answer(
        200,
        R"({"response":{"players":[{"id":"p","firstName":"A"}],"terms":[{"type":"Coach"},{"type":"Doctor"}]}})");
    const StaffHireInternal hire = await(staff.getInternalHirePlayers("t"));
    EXPECT_EQ(hire.players().size(), 1u);
    EXPECT_EQ(hire.terms().size(), 2u);
    answer(200, R"({"response":{"total":9,"prospects":[{"id":"x"}]}})");
    EXPECT_EQ(await(NationalStaffApi().exportProspects("n", NationalProspectQuery())).size(), 1u);
}

// The access code of the old account never reaches request details or logs.
TEST_F(PeopleApiTest, TheVeteranAccessCodeStaysOutOfDetailsAndLogs) {
    ui::DebugLogCapture log;
    const VeteranApi veterans;
    answer(400, R"({"error":{"code":"ClaimRejected","description":"wrong code"},"echo":"SECRET-ACCESS"})");
    const auto error = failureOf(veterans.claimVeteran("old-login", "SECRET-ACCESS"));
    EXPECT_TRUE(hasApiErrorCode(error, "ClaimRejected"));
    const auto details = apiErrorDetailsOf(error);
    ASSERT_TRUE(details.has_value());
    EXPECT_FALSE(details->requestBody.has_value());
    EXPECT_FALSE(details->responseBody.has_value());
    reportReadFailure("veteran", error);
    EXPECT_FALSE(log.contains("SECRET-ACCESS"));
    EXPECT_TRUE(log.contains("ClaimRejected"));
}

}  // namespace
}  // namespace hv::testing
