// Match viewer set-up, status, ready notice, live scores, and the court scenes' rosters.

#include <gtest/gtest.h>

#include "model_test_support.h"
#include "src/api/models/match_viewer.g.h"
#include "src/api/models/viewer_rosters.h"

namespace hv {
namespace {

using model_testing::expectFields;
using ui::Json;

TEST(MatchViewerRecords, EdgeCases) {
    expectFields("MatchViewerSetup", R"({"chunkSeconds": "12", "chunkCount": 4.0})",
                 R"({"teams": [], "chunkSeconds": 12, "chunkCount": 4.0, "playbackStartsAt": null})");
    expectFields("MatchViewerSetup", R"({"chunkSeconds": "soon"})", R"({"chunkSeconds": 0})");
    expectFields("MatchViewerSide", R"({"isHome": "true"})",
                 R"({"isHome": null, "players": [], "staff": null})");
    expectFields("MatchViewerPlayer", R"({"isStarter": 1, "avatar": [1, 2]})",
                 R"({"isStarter": false, "avatar": null})");
    expectFields("MatchViewerPlayer", R"({"avatar": {"skinColor": 3}})",
                 R"({"avatar": {"skinColor": 3, "faceType": 0, "eyebrowType": 0, "eyeType": 0, "mouthType": 0,
                                "noseType": 0, "hairColor": 0, "hairType": 0}})");
    expectFields("MatchViewerStatus", R"({"isReady": true})", R"({"releasedChunks": 0})");
    EXPECT_TRUE(MatchViewerSide::fromJson(Json::object()).toJson()["staff"].isNull());
    EXPECT_EQ(MatchViewerSetup::fromJson(Json::parse(R"({"chunkCount": 4.0})")).toJson()["chunkCount"].dump(),
              "4.0");
}

TEST(MatchReadyNotice, ReadFromTheFirstHubArgument) {
    const MatchReadyNotice none = MatchReadyNotice::fromHubArguments({});
    EXPECT_EQ(none.matchId(), "");
    EXPECT_EQ(none.playbackStartsAt(), "");
    const MatchReadyNotice notice = MatchReadyNotice::fromHubArguments(
        {Json::parse(R"({"matchId": "m1", "playbackStartsAt": "2026-01-01T20:00:00Z"})"), Json("ignored")});
    EXPECT_EQ(notice.matchId(), "m1");
    EXPECT_EQ(notice.playbackStartsAt(), "2026-01-01T20:00:00Z");
}

TEST(MatchLiveScore, WindowOfScoreFrames) {
    expectFields(
        "MatchLiveScore",
        R"({"matchId": "m", "isLive": true, "window": {"index": 2, "isLast": "no", "frames": [{"t": 1.5, "home": 2}]}})",
        R"({"window": {"index": 2, "startsAt": 0, "endsAt": 0, "isLast": false, "opening": null,
                                "frames": [{"t": 1.5, "period": 0, "clock": 0, "home": 2, "away": 0}]}})");
}

// A set-up of two sides; the away side comes first and carries a partial jersey.
MatchViewerSetup rosterSetup() {
    return MatchViewerSetup::fromJson(Json::parse(R"({
      "matchId": "m",
      "teams": [
        {"matchTeamId": "a", "isHome": false, "jersey": {"mainColor": "#00AA00"},
         "players": [{"playerId": "a1", "firstName": "Zoe", "lastName": "Ng", "jerseyNumber": 4, "isStarter": true}],
         "staff": [{"staffId": "s1", "type": "Manager", "lastName": "M"}, {"staffId": "s2", "type": "Scout", "lastName": "S"},
                   {"staffId": "s3", "type": "Coach", "lastName": "C", "avatar": {"skinColor": 2}}]},
        {"matchTeamId": "h", "isHome": true,
         "players": [
           {"playerId": "h1", "firstName": "Al", "lastName": "One", "isStarter": false},
           {"playerId": "h2", "firstName": "Bo", "lastName": "Two", "isStarter": true},
           {"playerId": "h3", "firstName": "Cy", "lastName": "Three", "isStarter": false},
           {"playerId": "h4", "firstName": "", "lastName": "Four", "isStarter": true},
           {"playerId": "h5", "firstName": "Ed", "lastName": "Five", "isStarter": false},
           {"playerId": "h6", "firstName": "Ém", "lastName": "Six", "isStarter": false},
           {"playerId": "h7", "firstName": "Fa", "lastName": "Seven", "isStarter": false}]}
      ]})"));
}

TEST(ViewerRosters, BuiltFromTheSetup) {
    const ViewerRosters rosters =
        buildViewerRosters(rosterSetup(), {.home = "#123456", .away = std::nullopt});
    const ViewerRosterTeam& home = rosters[ViewerSide::home];
    // Starters first, then the others in set-up order; the first five start.
    EXPECT_EQ(home.start(), (std::vector<std::string>{"h2", "h4", "h1", "h3", "h5"}));
    ASSERT_EQ(home.players().size(), 7u);
    EXPECT_EQ(home.players()[0].rosterPos(), 1);
    EXPECT_EQ(home.players()[1].name(), ". Four");
    EXPECT_EQ(home.players()[5].name(), "É. Six");
    EXPECT_EQ(home.players()[5].fullName(), "Ém Six");
    EXPECT_EQ(home.jersey().toJson().dump(),
              R"({"main":"#1C64E1","secondary":"#1B2A4A","tertiary":"#FFFFFF"})");

    const ViewerRosterTeam& away = rosters[ViewerSide::away];
    EXPECT_EQ(away.jersey().toJson().dump(),
              R"({"main":"#00AA00","secondary":"#3A1414","tertiary":"#FFFFFF"})");
    EXPECT_EQ(away.players()[0].kit().toJson().dump(), R"({"jersey":"#00AA00","shorts":"#3A1414"})");
    std::vector<std::string> staffOrder;
    for (const ViewerRosterStaff& s : away.staff()) staffOrder.push_back(s.type());
    EXPECT_EQ(staffOrder, (std::vector<std::string>{"Scout", "Coach", "Manager"}));

    const Json written = rosters.toJson();
    const Json& player = written["home"]["players"].at(0);
    EXPECT_EQ(player["team"].asString(), "home");
    EXPECT_EQ(written["teamOf"]["h2"].asString(), player["team"].asString());
    EXPECT_EQ(written["teamOf"]["a1"].asString(), "away");
    EXPECT_FALSE(player.contains("fullName"));
    EXPECT_EQ(
        player["face"].dump(),
        R"({"skinColor":1,"faceType":1,"eyebrowType":1,"eyeType":1,"mouthType":1,"noseType":1,"hairColor":1,"hairType":1})");
    EXPECT_EQ(
        written["away"]["staff"].at(1).dump(),
        R"({"id":"s3","type":"Coach","lastName":"C","face":{"skinColor":2,"faceType":0,"eyebrowType":0,)"
        R"("eyeType":0,"mouthType":0,"noseType":0,"hairColor":0,"hairType":0}})");
    EXPECT_EQ(written["sideColors"].dump(),
              R"({"home":["#123456","#1C64E1","#1B2A4A"],"away":[null,"#00AA00","#3A1414"]})");
}

TEST(ViewerRosters, SidesByListOrderWithoutTheFlag) {
    const ViewerRosters rosters = buildViewerRosters(MatchViewerSetup::fromJson(
        Json::parse(R"({"teams": [{"players": [{"playerId": "x"}]}, {"players": [{"playerId": "y"}]}]})")));
    EXPECT_EQ(rosters.home().players()[0].id(), "x");
    EXPECT_EQ(rosters.away().players()[0].id(), "y");
    const ViewerRosters empty = buildViewerRosters(MatchViewerSetup());
    EXPECT_TRUE(empty.home().players().empty());
    EXPECT_EQ(empty.toJson()["teamOf"].dump(), "{}");
}

TEST(ViewerRosters, HomeSideIdNamesTheHomeSideWithoutFlags) {
    const MatchViewerSetup setup = MatchViewerSetup::fromJson(
        Json::parse(R"({"teams": [{"matchTeamId": "t1", "players": [{"playerId": "x"}]},)"
                    R"( {"matchTeamId": "t2", "players": [{"playerId": "y"}]}]})"));
    struct Case {
        std::optional<std::string> homeSideId;
        const char* home;
        const char* away;
    } cases[] = {
        {"t2", "y", "x"}, {"t1", "x", "y"}, {"", "x", "y"}, {"t9", "x", "y"}, {std::nullopt, "x", "y"}};
    for (const Case& c : cases) {
        const ViewerRosters rosters = buildViewerRosters(setup, {}, c.homeSideId);
        EXPECT_EQ(rosters.home().players().at(0).id(), c.home) << c.homeSideId.value_or("none");
        EXPECT_EQ(rosters.away().players().at(0).id(), c.away) << c.homeSideId.value_or("none");
    }
    // The home flag wins over the id.
    const MatchViewerSetup flagged = MatchViewerSetup::fromJson(
        Json::parse(R"({"teams": [{"matchTeamId": "t1", "isHome": true, "players": [{"playerId": "x"}]},)"
                    R"( {"matchTeamId": "t2", "isHome": false, "players": [{"playerId": "y"}]}]})"));
    EXPECT_EQ(buildViewerRosters(flagged, {}, "t2").home().players().at(0).id(), "x");
}

HV_GOLDEN_TRANSFORM("ViewerRosters", [](const ui::Json& setup) {
    return buildViewerRosters(MatchViewerSetup::fromJson(setup), {.home = "#C8102E", .away = std::nullopt})
        .toJson();
});

}  // namespace
}  // namespace hv
