#include "src/api/team_api.h"

#include <gtest/gtest.h>

#include "tests/src/api/endpoint_table_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class TeamApiTest : public EndpointTableFixture {
protected:
    TeamApi api{*client};
};

// Reads that drops nothing: the request each one sends.
TEST_F(TeamApiTest, ReadsSendTheirPathAndBody) {
    struct Case {
        const char* name;
        EndpointCall<TeamApi> call;
        const char* path;
        const char* body;
    };
    const Case cases[] = {
        {"my teams", [](const TeamApi& a) { return discard(a.getMyTeams()); }, "/team/GetMyTeams", "<none>"},
        {"identity (with the id alias)", [](const TeamApi& a) { return discard(a.getTeamIdentity("T1")); },
         "/team/GetTeamIdentity", R"({"teamId":"T1","id":"T1"})"},
        {"card", [](const TeamApi& a) { return discard(a.getTeamCard("T1")); }, "/team/GetTeamCard",
         R"({"teamId":"T1"})"},
        {"managed team sends the id twice", [](const TeamApi& a) { return discard(a.getManagedTeam("T1")); },
         "/team/GetManagedTeam", R"({"id":"T1","teamId":"T1"})"},
        {"seasons", [](const TeamApi& a) { return discard(a.getSeasons()); }, "/season/GetSeasons",
         R"({"offset":0,"size":100})"},
        {"schedule without pagination", [](const TeamApi& a) { return discard(a.getSchedule("T1", "S1")); },
         "/team/GetSchedule", R"({"teamId":"T1","seasonId":"S1","offset":0,"size":50})"},
        {"schedule page",
         [](const TeamApi& a) {
             return discard(a.getSchedule("T1", "S1", TeamSchedulePagination({.offset = 50, .size = 25})));
         },
         "/team/GetSchedule", R"({"teamId":"T1","seasonId":"S1","offset":50,"size":25})"},
        {"leaderboard",
         [](const TeamApi& a) {
             return discard(a.getPlayerLeaderboard("T1", {"Points", "Assists"}));
         },
         "/team/GetPlayerLeaderboard", R"({"teamId":"T1","type":["Points","Assists"]})"},
        {"scout roster history pages one week",
         [](const TeamApi& a) { return discard(a.getScoutRosterHistory("T1", 3)); },
         "/team/GetScoutRosterHistory", R"({"teamId":"T1","offset":3,"size":1})"},
        {"rivalry breakdown",
         [](const TeamApi& a) { return discard(a.getRivalryBreakdown("T1", "T2", 10, 5)); },
         "/team/GetRivalryBreakdown", R"({"teamId":"T1","rivalTeamId":"T2","offset":10,"size":5})"},
        {"head to head", [](const TeamApi& a) { return discard(a.getHeadToHead("T1", "T2")); },
         "/team/GetHeadToHead", R"({"teamId":"T1","opponentTeamId":"T2"})"},
        {"transfer history",
         [](const TeamApi& a) { return discard(a.getTransferHistory("T1", true, 20, 10)); },
         "/team/GetTransferHistory", R"({"teamId":"T1","offset":20,"size":10,"marketOnly":true})"},
        {"hall of fame national matches",
         [](const TeamApi& a) { return discard(a.getHallOfFameNationalMatches("T1", "P1", "S1")); },
         "/team/GetHallOfFameNationalMatches", R"({"teamId":"T1","playerId":"P1","seasonId":"S1"})"},
        {"national team advert of a side",
         [](const TeamApi& a) { return discard(a.getNationalTeamAd("N1")); }, "/team/GetNationalTeamAdBySide",
         R"({"nationalTeamId":"N1"})"},
        {"roster adverts", [](const TeamApi& a) { return discard(a.getRosterNationalTeamAds()); },
         "/team/GetNationalTeamAd", "<none>"},
        {"advert reach sends each rule in order",
         [](const TeamApi& a) {
             return discard(a.previewNationalTeamAdReach("N1", {NationalTeamAdRule({.enabled = true,
                                                                                    .minAge = 18,
                                                                                    .maxAge = 23,
                                                                                    .minPotential = "Great",
                                                                                    .minSalary = 0,
                                                                                    .maxSalary = 5000.5})}));
         },
         "/team/PreviewNationalTeamAdReach",
         R"({"nationalTeamId":"N1","rules":[{"enabled":true,"minAge":18,"maxAge":23,"minPotential":"Great","minSalary":0,"maxSalary":5000.5}]})"},
        {"team ranking without team ids", [](const TeamApi& a) { return discard(a.getTeamRanking("IT")); },
         "/country/GetTeamRanking", R"({"countryId":"IT","id":"IT"})"},
        {"team ranking of some teams",
         [](const TeamApi& a) { return discard(a.getTeamRanking("IT", std::vector<std::string>{"T1"})); },
         "/country/GetTeamRanking", R"({"countryId":"IT","requestedTeamIds":["T1"],"id":"IT"})"},
        {"team players through the player list",
         [](const TeamApi& a) { return discard(a.getTeamPlayers("T1")); }, "/player/GetPlayers",
         R"({"teamId":"T1","sort":"Default","offset":0,"size":30})"},
        {"arena price history", [](const TeamApi& a) { return discard(a.getArenaPriceHistory("T1")); },
         "/sportcity/GetArenaPriceHistory", R"({"teamId":"T1","offset":0,"size":10})"},
        {"arena attendance", [](const TeamApi& a) { return discard(a.getArenaAttendance("T1", 0, 20)); },
         "/sportcity/GetArenaAttendance", R"({"teamId":"T1","offset":0,"size":20})"},
        {"expansion quote",
         [](const TeamApi& a) {
             return discard(a.getArenaExpansionQuote(
                 "T1", ArenaSeats({.bleachers = 100, .lowerTier = 0, .courtside = 0, .luxuryBoxes = 2})));
         },
         "/sportcity/GetArenaExpansionQuote",
         R"({"teamId":"T1","bleachersSeats":100,"lowerTierSeats":0,"courtsideSeats":0,"luxuryBoxesSeats":2})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = mark();
        await(c.call(api));
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
    }
}

// Writes: the request, the cached reads dropped afterwards and the notices raised, in order.
TEST_F(TeamApiTest, WritesDropTheirReadsAndRaiseTheirNotices) {
    const std::vector<std::string> probes = {
        "/team/GetTeamIdentity",     "/team/GetTeamCard",     "/team/GetManagedTeam",
        "/team/GetMyTeams",          "/team/GetNationalTeam", "/team/GetTeamNameHistory",
        "/team/GetHallOfFame",       "/team/GetSchedule",     "/team/GetNationalTeamAdBySide",
        "/player/GetNationalTeamAd", "/player/GetPlayer",     "/market/Search",
        "/tactic/GetTeamTactics",    "/economy/GetSummary",   "/sportcity/GetArena",
        "/sportcity/GetArenaHistory"};
    // "/team/GetNationalTeam" is a prefix: the advert of a side goes with it.
    const std::vector<std::string> identity = {"/team/GetTeamIdentity", "/team/GetTeamCard",
                                               "/team/GetManagedTeam",  "/team/GetMyTeams",
                                               "/team/GetNationalTeam", "/team/GetNationalTeamAdBySide"};
    auto identityAnd = [&](std::vector<std::string> more) {
        std::vector<std::string> all = identity;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    const ArenaSeats seats({.bleachers = 10, .lowerTier = 0, .courtside = 0, .luxuryBoxes = 0});
    struct Case {
        const char* name;
        EndpointCall<TeamApi> call;
        const char* path;
        const char* body;
        std::vector<std::string> dropped;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"team name: identity, name history, then the economy",
         [](const TeamApi& a) { return a.updateTeamName("T1", "Falcons"); },
         "/team/UpdateTeamName",
         R"({"teamId":"T1","name":"Falcons"})",
         identityAnd({"/team/GetTeamNameHistory", "/economy/GetSummary"}),
         {"economy"}},
        {"team",
         [](const TeamApi& a) {
             return a.updateTeam(
                 "T1", UpdateTeamData({.initials = "FAL",
                                       .homeAvatar = 3,
                                       .court = TeamCourtColors(
                                           {.linesColor = "#FFFFFF", .awayShotColor = "#000000"})}));
         },
         "/team/UpdateTeam",
         R"({"teamId":"T1","initials":"FAL","homeAvatar":3,"awayAvatar":null,"court":{"linesColor":"#FFFFFF","homeShotColor":null,"awayShotColor":"#000000"}})",
         identity,
         {}},
        {"colours",
         [](const TeamApi& a) {
             return a.updateTeamColors("T1", ApiTeamColors({.primaryColor = "#112233"}));
         },
         "/team/UpdateTeamColors",
         R"({"teamId":"T1","colors":{"primaryColor":"#112233","secondaryColor":null,"tertiaryColor":null}})",
         identity,
         {}},
        {"delete logo",
         [](const TeamApi& a) { return a.deleteLogo("T1"); },
         "/team/DeleteLogo",
         R"({"teamId":"T1"})",
         identity,
         {}},
        {"delete banner",
         [](const TeamApi& a) { return a.deleteBanner("T1"); },
         "/team/DeleteBanner",
         R"({"teamId":"T1"})",
         identity,
         {}},
        {"delete court",
         [](const TeamApi& a) { return a.deleteCourtBackground("T1"); },
         "/team/DeleteCourt",
         R"({"teamId":"T1"})",
         identity,
         {}},
        {"delete jersey logo bumps the jersey",
         [](const TeamApi& a) { return a.deleteJerseyLogo("T1"); },
         "/team/DeleteJerseyLogo",
         R"({"teamId":"T1"})",
         identity,
         {"jersey"}},
        {"hall of fame election",
         [](const TeamApi& a) { return a.addHallOfFamePlayer("T1", "P1"); },
         "/team/AddHallOfFamePlayer",
         R"({"teamId":"T1","playerId":"P1"})",
         {"/team/GetHallOfFame"},
         {}},
        {"call-up drops every team read",
         [](const TeamApi& a) { return a.callUpNationalTeamPlayer("N1", "P1"); },
         "/team/CallUpPlayer",
         R"({"nationalTeamId":"N1","playerId":"P1"})",
         {"/team/GetTeamIdentity", "/team/GetTeamCard", "/team/GetManagedTeam", "/team/GetMyTeams",
          "/team/GetNationalTeam", "/team/GetTeamNameHistory", "/team/GetHallOfFame", "/team/GetSchedule",
          "/team/GetNationalTeamAdBySide", "/player/GetNationalTeamAd", "/player/GetPlayer", "/market/Search",
          "/tactic/GetTeamTactics"},
         {"player:P1:updated"}},
        {"dismissal",
         [](const TeamApi& a) { return a.dismissNationalTeamPlayer("N1", "P1"); },
         "/team/DismissPlayer",
         R"({"nationalTeamId":"N1","playerId":"P1"})",
         {"/team/GetTeamIdentity", "/team/GetTeamCard", "/team/GetManagedTeam", "/team/GetMyTeams",
          "/team/GetNationalTeam", "/team/GetTeamNameHistory", "/team/GetHallOfFame", "/team/GetSchedule",
          "/team/GetNationalTeamAdBySide", "/player/GetNationalTeamAd", "/player/GetPlayer", "/market/Search",
          "/tactic/GetTeamTactics"},
         {"player:P1:updated"}},
        {"manager vote",
         [](const TeamApi& a) { return a.voteManager("N1", false); },
         "/team/VoteManager",
         R"({"nationalTeamId":"N1","isApproved":false})",
         {"/team/GetNationalTeam", "/team/GetNationalTeamAdBySide"},
         {}},
        {"national team advert",
         [](const TeamApi& a) {
             return a.updateNationalTeamAd("N1", UpdateNationalTeamAdRequest({.message = "Join us"}));
         },
         "/team/UpdateNationalTeamAd",
         R"({"nationalTeamId":"N1","message":"Join us","rules":[]})",
         {"/team/GetNationalTeamAdBySide", "/player/GetNationalTeamAd"},
         {"nationalTeamAd"}},
        {"arena expansion signals the economy",
         [seats](const TeamApi& a) { return a.confirmArenaExpansion("T1", seats); },
         "/sportcity/ConfirmArenaExpansion",
         R"({"teamId":"T1","bleachersSeats":10,"lowerTierSeats":0,"courtsideSeats":0,"luxuryBoxesSeats":0})",
         {"/economy/GetSummary", "/sportcity/GetArena", "/sportcity/GetArenaHistory"},
         {"economy"}},
        {"arena contraction",
         [seats](const TeamApi& a) { return a.confirmArenaContraction("T1", seats); },
         "/sportcity/ConfirmArenaContraction",
         R"({"teamId":"T1","bleachersSeats":10,"lowerTierSeats":0,"courtsideSeats":0,"luxuryBoxesSeats":0})",
         {"/sportcity/GetArena", "/sportcity/GetArenaHistory"},
         {}},
        {"cancel contraction",
         [](const TeamApi& a) { return a.cancelArenaContraction("T1"); },
         "/sportcity/CancelArenaContraction",
         R"({"teamId":"T1"})",
         {"/sportcity/GetArena", "/sportcity/GetArenaHistory"},
         {}},
        {"ticket prices do not touch the economy",
         [](const TeamApi& a) {
             return a.updateArenaPrices(
                 "T1", ArenaPrices({.bleachers = 10, .lowerTier = 20, .courtside = 30, .luxuryBoxes = 40}));
         },
         "/sportcity/UpdateArenaPrices",
         R"({"teamId":"T1","bleachersPrice":10,"lowTierPrice":20,"seatsPrice":30,"luxuryBoxPrice":40})",
         {"/sportcity/GetArena", "/sportcity/GetArenaHistory"},
         {}},
        {"arena name",
         [](const TeamApi& a) { return a.updateArenaName("T1", "The Nest"); },
         "/sportcity/UpdateArenaName",
         R"({"teamId":"T1","name":"The Nest"})",
         {"/economy/GetSummary", "/sportcity/GetArena", "/sportcity/GetArenaHistory"},
         {"economy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdReads(probes);
        events.clear();
        const std::size_t from = mark();
        await(c.call(api));
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
        std::vector<std::string> expected = c.dropped;
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> dropped = droppedOf(probes);
        std::sort(dropped.begin(), dropped.end());
        EXPECT_EQ(dropped, expected);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(TeamApiTest, AFailedWriteDropsNothingAndTellsNobody) {
    const std::vector<std::string> probes = {"/team/GetTeamIdentity", "/team/GetTeamNameHistory",
                                             "/economy/GetSummary", "/sportcity/GetArena"};
    holdReads(probes);
    replyError("/team/UpdateTeamName", "NameTaken");
    replyError("/team/UpdateLogo", "TooLarge");
    replyError("/sportcity/UpdateArenaName", "NameTaken");
    EXPECT_EQ(errorAs<ApiError>(failureOf(api.updateTeamName("T1", "X")))->code(), "NameTaken");
    EXPECT_NE(errorAs<ApiError>(failureOf(api.updateLogo("T1", ApiMultipartFile{.bytes = "png"}))), nullptr);
    EXPECT_NE(errorAs<ApiError>(failureOf(api.updateArenaName("T1", "X"))), nullptr);
    EXPECT_TRUE(droppedOf(probes).empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(TeamApiTest, TheNameChangeDropsItsReadsBeforeTheEconomyHearsOfIt) {
    holdReads({"/team/GetTeamCard", "/team/GetTeamNameHistory"});
    std::vector<std::string> stillHeld;
    auto listener = listenEconomyChanges([&] {
        for (const char* path : {"/team/GetTeamCard", "/team/GetTeamNameHistory"}) {
            if (reads().isHeld(path)) stillHeld.push_back(path);
        }
    });
    await(api.updateTeamName("T1", "Falcons"));
    listener();
    EXPECT_TRUE(stillHeld.empty());
}

// Uploads: the team id as the form field "TeamId", the image always as the file part "File".
TEST_F(TeamApiTest, ImageUploadsAreMultipartWithOneFilePart) {
    reply("/team/UpdateLogo", R"({"url":"https://img/logo.png"})");
    reply("/team/UpdateBanner", R"({"url":"https://img/banner.png"})");
    reply("/team/UpdateCourt", "{}");
    holdReads({"/team/GetTeamIdentity"});
    const ApiMultipartFile image{
        .field = "image", .bytes = "\x89PNG", .fileName = "logo.png", .contentType = "image/png"};

    struct Case {
        const char* name;
        std::function<ui::Future<std::string>()> call;
        const char* path;
        const char* url;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"logo bumps the jersey",
         [&] { return api.updateLogo("T1", image); },
         "/team/UpdateLogo",
         "https://img/logo.png",
         {"jersey"}},
        {"banner",
         [&] { return api.updateBanner("T1", image); },
         "/team/UpdateBanner",
         "https://img/banner.png",
         {}},
        {"court without a url",
         [&] { return api.updateCourtBackground("T1", image); },
         "/team/UpdateCourt",
         "",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        holdReads({"/team/GetTeamIdentity"});
        events.clear();
        EXPECT_EQ(await(c.call()), c.url);
        const auto& request = http->last()->request();
        EXPECT_EQ(pathOf(request), c.path);
        const auto* form = std::get_if<ui::HttpMultipartBody>(&request.body);
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(form->fields.size(), 1u);
        EXPECT_EQ(form->fields[0].name, "TeamId");
        EXPECT_EQ(form->fields[0].value, "T1");
        ASSERT_TRUE(form->file.has_value());
        EXPECT_EQ(form->file->fieldName, "File");
        EXPECT_EQ(form->file->fileName, "logo.png");
        EXPECT_EQ(form->file->bytes, "\x89PNG");
        EXPECT_FALSE(reads().isHeld("/team/GetTeamIdentity"));
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(TeamApiTest, JerseyLogoSendsOnlyWhatIsGiven) {
    struct Case {
        const char* name;
        std::optional<double> posX;
        std::optional<double> posY;
        bool withFile;
        std::vector<std::pair<std::string, std::string>> fields;
    };
    const Case cases[] = {
        {"nothing but the team", std::nullopt, std::nullopt, false, {{"TeamId", "T1"}}},
        {"whole numbers lose their fraction",
         3.0,
         12.5,
         false,
         {{"TeamId", "T1"}, {"PosX", "3"}, {"PosY", "12.5"}}},
        {"negative zero and a file", -0.0, std::nullopt, true, {{"TeamId", "T1"}, {"PosX", "0"}}},
        {"not a number",
         std::numeric_limits<double>::quiet_NaN(),
         -std::numeric_limits<double>::infinity(),
         false,
         {{"TeamId", "T1"}, {"PosX", "NaN"}, {"PosY", "-Infinity"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ApiMultipartFile> file;
        if (c.withFile) file = ApiMultipartFile{.bytes = "img", .fileName = "j.png"};
        events.clear();
        EXPECT_EQ(await(api.updateJerseyLogo("T1", c.posX, c.posY, file)), std::nullopt);
        const auto* form = std::get_if<ui::HttpMultipartBody>(&http->last()->request().body);
        ASSERT_NE(form, nullptr);
        std::vector<std::pair<std::string, std::string>> fields;
        for (const auto& field : form->fields) fields.emplace_back(field.name, field.value);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(form->file.has_value(), c.withFile);
        if (c.withFile) {
            EXPECT_EQ(form->file->fieldName, "File");
        }
        EXPECT_EQ(events, std::vector<std::string>{"jersey"});
    }
    reply("/team/UpdateJerseyLogo", R"({"url":"https://img/j.png"})");
    EXPECT_EQ(await(api.updateJerseyLogo("T1", 1.0, 2.0)), std::optional<std::string>("https://img/j.png"));
}

TEST_F(TeamApiTest, JerseyBodyNamesItsFontAndFlattensTheColours) {
    const UpdateJerseyData data(
        {.design = 2,
         .awayDesign = 5,
         .number = 23,
         .hasLogo = true,
         .textFont = 15,
         .textSize = 1.5,
         .textColor = "#FFFFFF",
         .awayTextColor = "#000000",
         .frontText = JerseyTextBlock({.textValue = "HV", .posX = 0.5, .posY = 0.25, .size = 12}),
         .backText = JerseyTextBlock({.textValue = "ROSSI"})});
    const JerseySideColors colors({.home = JerseyBodyColors({.main = "#111111", .secondary = "#222222"}),
                                   .away = JerseyBodyColors({.main = "#333333", .tertiary = "#444444"})});
    await(api.updateJersey("T1", data, colors));
    EXPECT_EQ(
        lastBody(),
        R"({"teamId":"T1","design":2,"awayDesign":5,"number":23,"textFont":"Impact","textSize":1.5,)"
        R"("textColor":"#FFFFFF","textBorderColor":null,"homeMainColor":"#111111","homeSecondaryColor":"#222222",)"
        R"("homeTertiaryColor":null,"awayMainColor":"#333333","awaySecondaryColor":null,"awayTertiaryColor":"#444444",)"
        R"("frontText":{"textValue":"HV","posX":0.5,"posY":0.25,"size":12},)"
        R"("backText":{"textValue":"ROSSI","posX":null,"posY":null,"size":null}})");
    EXPECT_EQ(events, std::vector<std::string>{"jersey"});

    EXPECT_EQ(jerseyFontName(0), std::optional<std::string>("Arial"));
    EXPECT_EQ(jerseyFontName(16), std::nullopt);
    EXPECT_EQ(jerseyFontName(-1), std::nullopt);
}

// --- the reshaping of the replies

TEST_F(TeamApiTest, ListRepliesAndOptionalObjects) {
    reply("/team/GetMyTeams", R"([{"id":"T1","name":"Falcons"}])");
    EXPECT_EQ(await(api.getMyTeams()).at(0).name(), "Falcons");
    reply("/team/GetMyTeams", R"({"teams":null})");
    EXPECT_TRUE(await(api.getMyTeams()).empty());
    reply("/team/GetUsedJerseyNumbers", R"({"jerseyNumbers":[7,null,"x",12]})");
    EXPECT_EQ(await(api.getUsedJerseyNumbers("T1")), (std::vector<JsNum>{7, 0, 0, 12}));
    reply("/team/GetNextMatch", "null");
    EXPECT_EQ(await(api.getNextMatch("T1")), std::nullopt);
    reply("/team/GetNationalTeamAdBySide", "null");
    EXPECT_EQ(await(api.getNationalTeamAd("N1")), std::nullopt);
    reply("/team/GetNationalTeamRecords", "[]");
    EXPECT_TRUE(await(api.getNationalTeamRecords("T1")).empty());
    // The national-match lists come only from an object.
    reply("/team/GetHallOfFameNationalMatchesSeasons", R"(["S1"])");
    EXPECT_TRUE(await(api.getHallOfFameNationalMatchesSeasons("T1", "P1")).empty());
    reply("/team/GetHallOfFameNationalMatchesSeasons", R"({"seasons":["S1",2]})");
    EXPECT_EQ(await(api.getHallOfFameNationalMatchesSeasons("T1", "P1")),
              (std::vector<std::string>{"S1", "2"}));
}

TEST_F(TeamApiTest, TheNextMatchIsRetriedOnceAfterATransientFailure) {
    int calls = 0;
    http->setResponder([&](const ui::HttpRequest&) -> std::optional<ui::HttpResponse> {
        if (++calls == 1) return ui::HttpResponse{.status = 503, .bytes = "down"};
        return ui::HttpResponse{
            .status = 200,
            .bytes = R"({"response":{"id":"M1","isHome":"yes","competition":{"id":"C1","type":"Cup"}}})"};
    });
    auto next = api.getNextMatch("T1");
    flush();
    clock.advance(ui::milliseconds(750));
    const auto match = await(next);
    ASSERT_TRUE(match.has_value());
    EXPECT_EQ(match->id(), "M1");
    EXPECT_EQ(match->isHome(), std::nullopt);
    ASSERT_TRUE(match->competition().has_value());
    EXPECT_EQ(match->competition()->type(), "Cup");
    EXPECT_EQ(calls, 2);
}

TEST_F(TeamApiTest, StatisticsFallBackOnlyWhenTheyAreNotAvailable) {
    replyError("/team/GetStats", "StatsUnavailable");
    replyError("/team/GetPlayerLeaderboard", "StatsUnavailable");
    replyError("/country/GetTeamRanking", "StatsUnavailable");
    EXPECT_EQ(await(api.getPlayersStats("T1", "S1")), TeamPlayersStats());
    EXPECT_TRUE(await(api.getPlayerLeaderboard("T1", {"Points"})).empty());
    EXPECT_TRUE(await(api.getTeamRanking("IT")).empty());
    replyError("/team/GetStats", "TeamNotFound", 404);
    EXPECT_EQ(errorAs<ApiError>(failureOf(api.getPlayersStats("T1", "S1")))->code(), "TeamNotFound");
    reply("/team/GetPlayerLeaderboard", R"({"Points":{},"Assists":{}})");
    EXPECT_EQ(await(api.getPlayerLeaderboard("T1", {"Points"})).size(), 2u);
}

TEST_F(TeamApiTest, TeamCardMovesTheRatingToOverall) {
    reply(
        "/team/GetTeamCard",
        R"({"id":"T1","overall":12,"hoopValeRating":77,"topPlayers":[{"id":"P1","hoopValeRating":81},{"id":"P2"},null]})");
    const TeamCardData card = await(api.getTeamCard("T1"));
    EXPECT_EQ(card.overall(), std::optional<JsNum>(77));
    ASSERT_EQ(card.topPlayers().size(), 3u);
    EXPECT_EQ(card.topPlayers()[0].overall(), JsNum(81));
    EXPECT_EQ(card.topPlayers()[1].overall(), JsNum(0));
    EXPECT_EQ(card.topPlayers()[2].id(), "");
    reply("/team/GetTeamCard", R"({"overall":12,"topPlayers":"none"})");
    const TeamCardData plain = await(api.getTeamCard("T2"));
    EXPECT_EQ(plain.overall(), std::nullopt);
    EXPECT_TRUE(plain.topPlayers().empty());
}

TEST_F(TeamApiTest, HallOfFameIsRebuiltFromThePlayerObjects) {
    reply("/team/GetHallOfFame", R"({"canElect":true,"gamesRequired":"40",
        "hallOfFamers":[{"player":{"id":"P1","firstName":"Ada","lastName":"Rossi","skinColor":3,"hairType":2,"number":9},
                          "joinedTeamDate":"2020-01-01","leftTeamDate":"2024-01-01"},{}],
        "eligiblePlayers":[{"id":"P2","firstName":"Bo","bestPosition":"Center","gamesPlayed":55,"onRoster":true,"eyeType":4}]})");
    const HallOfFameInfo hall = await(api.getHallOfFame("T1"));
    EXPECT_TRUE(hall.canElect());
    EXPECT_EQ(hall.gamesRequired(), std::optional<std::int64_t>(40));
    ASSERT_EQ(hall.players().size(), 2u);
    const HallOfFamePlayer& famer = hall.players()[0];
    EXPECT_EQ(famer.playerId(), "P1");
    EXPECT_EQ(famer.lastName(), "Rossi");
    EXPECT_EQ(famer.number(), std::nullopt);  // never taken from the player
    EXPECT_EQ(famer.skinColor(), JsNum(3));
    EXPECT_EQ(famer.hairType(), JsNum(2));
    EXPECT_EQ(famer.careerStartDate(), "2020-01-01");
    EXPECT_EQ(hall.players()[1].playerId(), "");
    ASSERT_EQ(hall.eligiblePlayers().size(), 1u);
    EXPECT_EQ(hall.eligiblePlayers()[0].playerId(), "P2");
    EXPECT_EQ(hall.eligiblePlayers()[0].eyeType(), JsNum(4));
}

TEST_F(TeamApiTest, TrophiesTakeTheirSeasonNumberFromTheSeasonList) {
    reply("/season/GetSeasons", R"({"seasons":[{"id":"S1","number":7,"endDate":"2020-01-01"}]})");
    reply(
        "/team/GetTrophies?id=T%201%2F%C3%A9",
        R"({"trophies":[{"seasonId":"S1"},{"seasonId":"S9"},{"seasonId":""},{"season":3,"seasonId":"S1"}]})");
    const auto trophies = await(api.getTrophies("T 1/é"));
    ASSERT_EQ(trophies.size(), 4u);
    EXPECT_EQ(trophies[0].season(), std::optional<JsNum>(7));
    EXPECT_EQ(trophies[1].season(), std::nullopt);
    EXPECT_EQ(trophies[2].season(), std::nullopt);
    EXPECT_EQ(trophies[3].season(), std::optional<JsNum>(3));
    replyError("/season/GetSeasons", "SeasonsUnavailable", 500);
    EXPECT_NE(errorAs<ApiError>(failureOf(api.getTrophies("T2"))), nullptr);
}

TEST_F(TeamApiTest, TransferHistoryRowsKnowWhoBought) {
    reply("/team/GetTransferHistory", R"({"entries":[
        {"player":{"id":"P1","firstName":"Ada","lastName":"Rossi","hairType":2},"transferredAt":"2025-05-01",
         "teamFrom":{"id":"T9","name":"Owls","logo":"owl"},"teamTo":{"id":"T1","name":"Falcons"},"sellPrice":900,
         "transferReason":"Market"},
        {"player":{"id":"P2"},"transferredAt":"2025-06-01","teamFrom":{"id":"T1"}},
        7]})");
    const auto rows = await(api.getTransferHistory("T1", false, 40, 30));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].key(), "P1-2025-05-01-40");
    EXPECT_TRUE(rows[0].isBought());
    EXPECT_EQ(rows[0].otherTeamName(), std::optional<std::string>("Owls"));
    EXPECT_EQ(rows[0].playerName(), "Ada Rossi");
    EXPECT_EQ(rows[0].price(), JsNum(900));
    EXPECT_EQ(rows[0].hairType(), JsNum(2));
    EXPECT_FALSE(rows[1].isBought());
    EXPECT_EQ(rows[1].key(), "P2-2025-06-01-41");
    EXPECT_EQ(rows[1].otherTeamId(), std::nullopt);  // sold to nobody named
    EXPECT_EQ(rows[2].key(), "--42");
}

TEST_F(TeamApiTest, WeeklyStatisticsAreFlattenedAndChecked) {
    auto position = [](int minutes) {
        return R"({"minutes":)" + std::to_string(minutes) + R"(,"trainingPerformance":"Good"})";
    };
    auto breakdown = [&](const std::string& id, int total, int center) {
        return R"({"player":{"id":")" + id + R"(","firstName":"F","avatar":{"hairType":3}},"totalMinutes":)" +
               std::to_string(total) + R"(,"pointGuardStats":)" + position(10) + R"(,"shootingGuardStats":)" +
               position(10) + R"(,"smallForwardStats":)" + position(0) + R"(,"powerForwardStats":)" +
               position(0) + R"(,"centerStats":)" + position(center) + "}";
    };
    auto stat = [](const std::string& id, int minutes) {
        return R"({"player":{"id":")" + id + R"("},"minutes":)" + std::to_string(minutes) + "}";
    };
    auto week = [](const std::string& stats, const std::string& breakdowns) {
        return R"({"weekStart":"2026-01-05","stats":[)" + stats + R"(],"matchBreakdown":[)" + breakdowns +
               R"(],"breakdown":[]})";
    };
    struct Case {
        const char* name;
        std::string reply;
        const char* error;  // nullptr: accepted
    };
    const Case cases[] = {
        {"consistent",
         week(stat("A", 25) + "," + stat("B", 20), breakdown("A", 25, 5) + "," + breakdown("B", 20, 0)),
         nullptr},
        {"both lists empty", week("", ""), nullptr},
        {"positions one minute short", week(stat("A", 25), breakdown("A", 25, 4)),
         "Weekly box score and position minutes differ"},
        {"box score minutes differ", week(stat("A", 24), breakdown("A", 25, 5)),
         "Weekly box score and position minutes differ"},
        {"different players, minutes add up", week(stat("A", 25), breakdown("B", 25, 5)),
         "Weekly box score and position minutes differ"},
        {"a player twice", week(stat("A", 25) + "," + stat("A", 25), breakdown("A", 25, 5)),
         "Weekly box score and position minutes differ"},
        {"a breakdown without the box score", week("", breakdown("A", 25, 5)),
         "Weekly box score and position minutes differ"},
        {"no position data", R"({"stats":[],"matchBreakdown":null})",
         "Weekly match position data is missing"},
        {"a row without its player", week(R"({"minutes":0,"player":null})", ""),
         "GetWeeklyStats: a row without its player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reply("/team/GetWeeklyStats", c.reply);
        auto read = api.getWeeklyStats("T1");
        if (c.error == nullptr) {
            const WeeklyStats stats = await(read);
            EXPECT_EQ(stats.weekStart(), "2026-01-05");
            if (!stats.matchBreakdown().empty()) {
                EXPECT_EQ(stats.matchBreakdown()[0].hairType(), std::optional<JsNum>(3));  // from the avatar
                EXPECT_EQ(stats.matchBreakdown()[0].firstName(), "F");
            }
        } else {
            const auto* error = errorAs<ApiFormatError>(failureOf(read));
            ASSERT_NE(error, nullptr);
            EXPECT_STREQ(error->what(), c.error);
        }
    }
}

}  // namespace
}  // namespace hv::testing
