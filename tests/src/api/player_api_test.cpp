#include "src/api/player_api.h"

#include <gtest/gtest.h>

#include "src/api/history_milestones.h"
#include "src/i18n/translate.h"
#include "tests/src/api/endpoint_table_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class PlayerApiTest : public EndpointTableFixture {
protected:
    PlayerApi api{*client};
};

TEST_F(PlayerApiTest, ReadsSendTheirPathAndBody) {
    struct Case {
        const char* name;
        EndpointCall<PlayerApi> call;
        const char* path;
        const char* body;
    };
    const Case cases[] = {
        {"player", [](const PlayerApi& a) { return discard(a.getPlayer("P1")); }, "/player/GetPlayer",
         R"({"playerId":"P1"})"},
        {"career with the seven default kinds", [](const PlayerApi& a) { return discard(a.getCareer("P1")); },
         "/player/GetCareer",
         R"({"playerId":"P1","categories":["League","LeaguePlayoff","LeagueRelegation","Cup","HoopvaleBest","Madness","PrivateLeague"]})"},
        {"records", [](const PlayerApi& a) { return discard(a.getRecords("P1", {"Cup"})); },
         "/player/GetRecords", R"({"playerId":"P1","categories":["Cup"]})"},
        {"rankings", [](const PlayerApi& a) { return discard(a.getPlayerRankings("P1", "S1")); },
         "/player/GetPlayerRankings", R"({"playerId":"P1","seasonId":"S1"})"},
        {"game log with nine kinds", [](const PlayerApi& a) { return discard(a.getGameLog("P1", "S1")); },
         "/player/GetGameLog",
         R"({"playerId":"P1","seasonId":"S1","categories":["League","LeaguePlayoff","LeagueRelegation","Cup","HoopvaleBest","Madness","PrivateLeague","NationalTeam","Scrimmage"]})"},
        {"splits always send a null season",
         [](const PlayerApi& a) { return discard(a.getSplitStats("P1")); }, "/player/GetSplitStats",
         R"({"playerId":"P1","seasonId":null})"},
        {"players: only the team and the size",
         [](const PlayerApi& a) { return discard(a.getPlayers(PlayerFilter({.teamId = "T1", .size = 99}))); },
         "/player/GetPlayers", R"({"teamId":"T1","size":30})"},
        {"players sorted from an offset",
         [](const PlayerApi& a) {
             return discard(a.getPlayers(PlayerFilter({.teamId = "T1", .sort = "Age", .offset = 30})));
         },
         "/player/GetPlayers", R"({"teamId":"T1","sort":"Age","offset":30,"size":30})"},
        {"history (with the id alias)", [](const PlayerApi& a) { return discard(a.getPlayerHistory("P1")); },
         "/player/GetPlayerHistory", R"({"playerId":"P1","id":"P1"})"},
        {"injury recovery", [](const PlayerApi& a) { return discard(a.getInjuryRecovery("I1")); },
         "/player/GetInjuryRecovery", R"({"injuryId":"I1"})"},
        {"transfers in pages of 30",
         [](const PlayerApi& a) { return discard(a.getTransferHistory("P1", 60)); },
         "/player/GetTransferHistory", R"({"playerId":"P1","offset":60,"size":30})"},
        {"national team adverts", [](const PlayerApi& a) { return discard(a.getPlayerNationalTeamAd("P1")); },
         "/player/GetNationalTeamAd", R"({"playerId":"P1"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = mark();
        await(c.call(api));
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
    }
}

TEST_F(PlayerApiTest, WritesDropThePlayerReadsThenTellTheListeners) {
    const std::vector<std::string> probes = {
        "/player/GetPlayer", "/player/GetPlayers", "/player/GetNumberOptions", "/player/GetCareer",
        "/team/GetTeamCard", "/market/Search",     "/auction/GetAuction",      "/tactic/GetTeamTactics",
        "/training/GetPlan", "/staff/GetStaff",    "/economy/GetSummary",      "/calendar/GetCalendar"};
    const std::vector<std::string> updated = {"/player/GetPlayer",        "/player/GetPlayers",
                                              "/player/GetNumberOptions", "/team/GetTeamCard",
                                              "/market/Search",           "/auction/GetAuction"};
    struct Case {
        const char* name;
        EndpointCall<PlayerApi> call;
        const char* path;
        const char* body;
        std::vector<std::string> dropped;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"face",
         [](const PlayerApi& a) {
             return a.updatePlayerAvatar("P1",
                                         ApiPlayerAvatar({.skinColor = 1, .faceType = 2, .hairType = 8}));
         },
         "/player/UpdateAvatar",
         R"({"playerId":"P1","skinColor":1,"faceType":2,"eyebrowType":0,"eyeType":0,"mouthType":0,"noseType":0,"hairColor":0,"hairType":8})",
         updated,
         {"player:P1:updated"}},
        {"quote cleared",
         [](const PlayerApi& a) { return a.updatePlayerQuote("P1", std::nullopt); },
         "/player/UpdateQuote",
         R"({"playerId":"P1","quote":null})",
         updated,
         {"player:P1:updated"}},
        {"nickname",
         [](const PlayerApi& a) { return a.updatePlayerNickname("P1", "Flash"); },
         "/player/UpdateNickname",
         R"({"playerId":"P1","nickname":"Flash"})",
         updated,
         {"player:P1:updated"}},
        {"number goes with the notice",
         [](const PlayerApi& a) { return a.updatePlayerNumber("P1", 23); },
         "/player/UpdateNumber",
         R"({"playerId":"P1","number":23})",
         updated,
         {"player:P1:updated:23"}},
        {"dismissal drops the club's reads and signals the economy first",
         [](const PlayerApi& a) { return a.firePlayer("P1"); },
         "/player/FirePlayer",
         R"({"playerId":"P1","id":"P1"})",
         {"/player/GetPlayer", "/player/GetPlayers", "/player/GetNumberOptions", "/player/GetCareer",
          "/team/GetTeamCard", "/market/Search", "/auction/GetAuction", "/tactic/GetTeamTactics",
          "/training/GetPlan", "/staff/GetStaff", "/economy/GetSummary"},
         {"economy", "player:P1:fired"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdReads(probes);
        events.clear();
        const std::size_t from = mark();
        await(c.call(api));
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
        EXPECT_EQ(droppedOf(probes), c.dropped);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(PlayerApiTest, AFailedDismissalChangesNothing) {
    const std::vector<std::string> probes = {"/player/GetPlayers", "/economy/GetSummary"};
    holdReads(probes);
    replyError("/player/FirePlayer", "PlayerNotOnTeam");
    EXPECT_EQ(errorAs<ApiError>(failureOf(api.firePlayer("P1")))->code(), "PlayerNotOnTeam");
    EXPECT_TRUE(droppedOf(probes).empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(PlayerApiTest, NumberOptionsAndTransferEstimatesAreAlwaysAskedAgain) {
    hold();
    auto first = api.getNumberOptions("P1");
    auto second = api.getNumberOptions("P1");
    auto estimate = api.getTransferEstimate("P1");
    auto estimateAgain = api.getTransferEstimate("P1");
    flush();
    EXPECT_EQ(http->pending().size(), 4u);
    for (const auto& exchange : http->pending())
        exchange->reply(200, R"({"response":[{"number":7},{"number":"x"}]})");
    EXPECT_EQ(await(first).size(), 2u);
    EXPECT_EQ(await(second)[1].number(), 0);
    await(estimate);
    await(estimateAgain);
}

TEST_F(PlayerApiTest, ListRepliesAreReadLeniently) {
    reply("/player/GetPlayerHistory", R"([{"eventType":"Drafted"}])");
    EXPECT_EQ(await(api.getPlayerHistory("P1")).at(0).eventType(), "Drafted");
    reply("/player/GetPlayerHistory", R"({"entries":[{"eventType":"Transfer"},{}]})");
    EXPECT_EQ(await(api.getPlayerHistory("P1")).size(), 2u);
    reply("/player/GetInjuryRecovery", R"({"injury":{}})");
    EXPECT_TRUE(await(api.getInjuryRecovery("I1")).empty());
    reply("/player/GetSalaryHistory", R"({"seasons":[{"seasonId":"S1","salary":900}]})");
    EXPECT_EQ(await(api.getSalaryHistory("P1")).at(0).salary(), JsNum(900));
    reply("/player/GetNationalTeamAd", R"([{"nationalTeamId":"N1"}])");  // only from an object
    EXPECT_TRUE(await(api.getPlayerNationalTeamAd("P1")).empty());
    reply("/player/GetPlayers",
          R"({"players":[{"id":"P1","avatar":{"hairType":4},"hoopValeRating":71,"skills":[]}]})");
    const auto players = await(api.getPlayers(PlayerFilter({.teamId = "T1"})));
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0].overall(), std::optional<JsNum>(71));
    EXPECT_EQ(players[0].skills(), std::nullopt);
    reply("/player/GetPlayers", R"([{"id":"P1"}])");
    EXPECT_TRUE(await(api.getPlayers(PlayerFilter({.teamId = "T1"}))).empty());
    reply("/player/GetBestPerformances", R"({"points":null,"rebounds":{"value":14}})");
    const PlayerBestPerformances best = await(api.getBestPerformances("P1"));
    EXPECT_EQ(best.points(), std::nullopt);
    EXPECT_EQ(best.minutes(), std::nullopt);
    EXPECT_EQ(best.rebounds()->value(), JsNum(14));
}

// The sharing link is a secret of its own: neither body reaches the failure details.
TEST_F(PlayerApiTest, SkillSharingKeepsItsBodiesOutOfTheDetails) {
    PlayerSkillSharingApi sharing(*client);
    struct Case {
        const char* name;
        std::function<ui::Future<SkillSharing>()> call;
        const char* path;
        const char* body;
    };
    const Case cases[] = {
        {"get", [&] { return sharing.getSharing("P1"); }, "/playerskillsharing/GetSharing",
         R"({"playerId":"P1"})"},
        {"create", [&] { return sharing.createLink("P1"); }, "/playerskillsharing/CreateLink",
         R"({"playerId":"P1"})"},
        {"revoke", [&] { return sharing.revokeLink("P1"); }, "/playerskillsharing/RevokeLink",
         R"({"playerId":"P1"})"},
        {"update", [&] { return sharing.updateSharing("P1", true); }, "/playerskillsharing/UpdateSharing",
         R"({"playerId":"P1","isActive":true})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = mark();
        await(c.call());
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
    }
    replies["/playerskillsharing/CreateLink"] = Reply{500, R"({"link":"https://share/secret-token"})"};
    const std::exception_ptr failure = failureOf(sharing.createLink("P1"));
    const auto details = apiErrorDetailsOf(failure);
    ASSERT_TRUE(details.has_value());
    EXPECT_EQ(details->requestBody, std::nullopt);
    EXPECT_EQ(details->responseBody, std::nullopt);
}

TEST(HistoryMilestones, CountsEachKnownKindInItsOrder) {
    std::vector<PlayerHistoryEntry> events;
    for (const char* kind : {"Transfer", "AllStar", "Injury", "AllStar", "Drafted", "Transfer", "Transfer"}) {
        events.push_back(PlayerHistoryEntry::fromJson(Json::object({{"eventType", kind}})));
    }
    const auto milestones = historyMilestones(events);
    ASSERT_EQ(milestones.size(), 3u);
    EXPECT_EQ(milestones[0], Milestone({.event = "Drafted", .label = translate("team.drafted"), .count = 1}));
    EXPECT_EQ(milestones[1], Milestone({.event = "AllStar", .label = translate("team.allStar"), .count = 2}));
    EXPECT_EQ(milestones[2],
              Milestone({.event = "Transfer", .label = translate("team.transferred"), .count = 3}));
    EXPECT_TRUE(historyMilestones({}).empty());
}

}  // namespace
}  // namespace hv::testing
