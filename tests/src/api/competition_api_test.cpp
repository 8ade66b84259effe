#include "src/api/competition_api.h"

#include <gtest/gtest.h>

#include "src/api/competition_branding.h"
#include "src/api/read_failures.h"
#include "src/utils/js_date.h"
#include "tests/src/api/endpoint_table_fixture.h"
#include "toolkit/core/debug_log.h"

namespace hv::testing {
namespace {

using ui::Json;

class CompetitionApiTest : public EndpointTableFixture {
protected:
    CompetitionApi api{*client};

    // Answers "/competition/GetMatches" from a stage of `total` matches ("m0", "m1", ...), page by the
    // offset of the request; `pageOf` may change which matches a page holds.
    void stageOf(int total, std::function<std::vector<int>(int offset)> pageOf = {}) {
        http->setResponder([=, this](const ui::HttpRequest& request) -> std::optional<ui::HttpResponse> {
            if (pathOf(request) != "/competition/GetMatches") {
                return ui::HttpResponse{.status = 200, .bytes = R"({"response":{}})"};
            }
            const Json body = Json::parse(std::get<std::string>(request.body));
            offsets.push_back(static_cast<int>(body["offset"].asInt()));
            std::vector<int> ids;
            if (pageOf) {
                ids = pageOf(offsets.back());
            } else {
                for (int i = offsets.back(); i < std::min(total, offsets.back() + 30); ++i) ids.push_back(i);
            }
            ui::JsonArray matches;
            for (int id : ids) {
                // Kickoffs run backwards, so that the result must be sorted.
                matches.push_back(
                    Json::object({{"id", "m" + std::to_string(id)},
                                  {"scheduledAt", formatIsoUtc(1'767'225'600'000 - id * 60'000)}}));
            }
            return ui::HttpResponse{
                .status = 200,
                .bytes = R"({"response":{"matches":)" + Json(std::move(matches)).dump() + "}}"};
        });
    }
    std::vector<int> offsets;
};

TEST_F(CompetitionApiTest, ReadsSendTheirPathAndBody) {
    struct Case {
        const char* name;
        EndpointCall<CompetitionApi> call;
        const char* path;
        const char* body;
    };
    const Case cases[] = {
        {"edition with neither id sends an empty object",
         [](const CompetitionApi& a) {
             return discard(a.getCompetitionEdition(GetCompetitionEditionRequest({.competitionId = "C1"})));
         },
         "/competition/GetCompetitionEdition", "{}"},
        {"edition for a team",
         [](const CompetitionApi& a) {
             return discard(a.getCompetitionEdition(GetCompetitionEditionRequest(
                 {.competitionEditionId = "E1", .seasonId = "S1", .teamId = "T1"})));
         },
         "/competition/GetCompetitionEdition", R"({"competitionEditionId":"E1","teamId":"T1"})"},
        {"cups of no country and no level",
         [](const CompetitionApi& a) {
             return discard(
                 a.getCompetitions(CompetitionFilter({.type = "Cup", .nullKeys = {"countryId", "level"}})));
         },
         "/competition/GetCompetitions", R"({"type":"Cup","countryId":null,"level":null})"},
        {"competitions in pages",
         [](const CompetitionApi& a) {
             return discard(a.getCompetitions(CompetitionFilter(
                 {.type = "League", .countryId = "IT", .level = 0, .offset = 0, .size = 2})));
         },
         "/competition/GetCompetitions",
         R"({"type":"League","countryId":"IT","level":0,"offset":0,"size":2})"},
        {"current team competitions",
         [](const CompetitionApi& a) { return discard(a.getCurrentTeamCompetitions("T1")); },
         "/competition/GetCurrentTeamCompetitions", R"({"teamId":"T1"})"},
        {"national team competitions",
         [](const CompetitionApi& a) { return discard(a.getNationalTeamCompetitions("N1")); },
         "/competition/GetNationalTeamCompetitions", R"({"teamId":"N1"})"},
        {"standings without a tier",
         [](const CompetitionApi& a) {
             return discard(a.getStandings(GetStandingsRequest({.competitionStageId = "G1"})));
         },
         "/competition/GetStandings", R"({"competitionStageId":"G1","tier":null})"},
        {"bracket of a tier",
         [](const CompetitionApi& a) {
             return discard(a.getBracket(GetBracketRequest({.competitionStageId = "G1", .tier = 2})));
         },
         "/competition/GetBracket", R"({"competitionStageId":"G1","tier":2})"},
        {"byes with an empty search",
         [](const CompetitionApi& a) {
             return discard(a.getStageByes(
                 GetStageByesFilter({.competitionStageId = "G1", .search = "", .offset = 12, .size = 12})));
         },
         "/competition/GetStageByes",
         R"({"competitionStageId":"G1","tier":null,"search":null,"offset":12,"size":12})"},
        {"matches: no team, default sort and offset, at most 30",
         [](const CompetitionApi& a) {
             return discard(a.getMatches(GetMatchesFilter({.competitionStageId = "G1", .size = 100})));
         },
         "/competition/GetMatches",
         R"({"competitionStageId":"G1","phase":null,"roundNumber":null,"sortType":"Asc","offset":0,"size":30})"},
        {"matches of a team and round",
         [](const CompetitionApi& a) {
             return discard(a.getMatches(GetMatchesFilter({.competitionStageId = "G1",
                                                           .phase = "Playoff",
                                                           .roundNumber = 2,
                                                           .sortType = "Desc",
                                                           .offset = 30}),
                                         "T1"));
         },
         "/competition/GetMatches",
         R"({"competitionStageId":"G1","teamId":"T1","phase":"Playoff","roundNumber":2,"sortType":"Desc","offset":30,"size":30})"},
        {"an empty team id is left out",
         [](const CompetitionApi& a) {
             return discard(a.getMatches(GetMatchesFilter({.competitionStageId = "G1"}), ""));
         },
         "/competition/GetMatches",
         R"({"competitionStageId":"G1","phase":null,"roundNumber":null,"sortType":"Asc","offset":0,"size":30})"},
        {"top players at most 50",
         [](const CompetitionApi& a) {
             return discard(a.getTopPlayers(
                 GetTopPlayersRequest({.competitionEditionId = "E1", .offset = 0, .size = 200})));
         },
         "/competition/GetTopPlayers", R"({"competitionEditionId":"E1","offset":0,"size":50})"},
        {"team statistics at most 30",
         [](const CompetitionApi& a) {
             return discard(
                 a.getTeamStats(GetTeamStatsFilter({.competitionStageId = "G1", .offset = 0, .size = 100})));
         },
         "/competition/GetTeamStats", R"({"competitionStageId":"G1","offset":0,"size":30})"},
        {"managers without a search",
         [](const CompetitionApi& a) {
             return discard(
                 a.getCompetitionManagers(GetCompetitionManagersFilter({.competitionEditionId = "E1"})));
         },
         "/competition/GetCompetitionManagers",
         R"({"competitionEditionId":"E1","search":null,"offset":0,"size":30})"},
        {"league days", [](const CompetitionApi& a) { return discard(a.getLeagueDays("E1")); },
         "/competition/GetLeagueDays", R"({"competitionEditionId":"E1"})"},
        {"salary statistics", [](const CompetitionApi& a) { return discard(a.getSalaryStats("G1")); },
         "/competition/GetSalaryStats", R"({"competitionStageId":"G1"})"},
        {"private leagues have no body",
         [](const CompetitionApi& a) { return discard(a.getMyPrivateLeagues()); },
         "/competition/GetMyPrivateLeagues", "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = mark();
        await(c.call(api));
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
    }
}

TEST_F(CompetitionApiTest, ScheduleMatchesAreReshaped) {
    struct Case {
        const char* name;
        const char* match;
        const char* status;
        std::optional<JsNum> firstScore;
    };
    const Case cases[] = {
        {"finished wins over live",
         R"({"finishedAt":"2026-01-01T20:00:00Z","isLive":true,"matchTeams":[{"periodsScore":[20,null,18]}]})",
         "Finished", JsNum(38)},
        {"live", R"({"finishedAt":null,"isLive":true,"matchTeams":[{"periodsScore":[20,"x",18]}]})",
         "InProgress", JsNum(38)},
        {"scheduled: a sent score without periods is dropped", R"({"matchTeams":[{"score":99}]})",
         "Scheduled", std::nullopt},
        {"numeric texts and real numbers", R"({"finishedAt":0,"matchTeams":[{"periodsScore":["12",1.5]}]})",
         "Finished", JsNum(13.5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScheduleMatch match = readScheduleMatch(Json::parse(c.match), "G7");
        EXPECT_EQ(match.status(), c.status);
        EXPECT_EQ(match.competitionStageId(), std::optional<std::string>("G7"));
        EXPECT_EQ(match.competitionEditionId(), std::nullopt);
        ASSERT_EQ(match.matchTeams().size(), 1u);
        EXPECT_EQ(match.matchTeams()[0].score(), c.firstScore);
    }
    reply("/competition/GetMatches", R"({"matches":"none"})");
    EXPECT_TRUE(await(api.getMatches(GetMatchesFilter({.competitionStageId = "G1"}))).matches().empty());
}

TEST_F(CompetitionApiTest, CompetitionsPassTheNormaliser) {
    reply("/competition/GetCompetition", R"({"id":"C1","type":"Cup","appearance":{"logo":"custom-logo"}})");
    EXPECT_EQ(await(api.getCompetition("C1")).logo(), std::optional<std::string>("custom-logo"));
    reply("/competition/GetCompetitions",
          R"({"competitions":[{"id":"C1","type":"Cup","appearance":{"banner":"custom-banner"}}]})");
    EXPECT_EQ(await(api.getCompetitions(CompetitionFilter({.type = "Cup"}))).competitions().at(0).banner(),
              std::optional<std::string>("custom-banner"));
    reply("/competition/GetCompetitionEdition", R"({"competitionId":"C1"})");
    EXPECT_EQ(await(api.getEditionCompetitionId("E1")), "C1");
    reply("/competition/GetCompetitionEdition", R"({"competitionId":""})");
    const std::exception_ptr failure = failureOf(api.getEditionCompetitionId("E2"));
    const auto* missing = errorAs<ui::StateError>(failure);
    ASSERT_NE(missing, nullptr);
    EXPECT_STREQ(missing->what(), "Missing edition competition identity");
}

// A stage is read in pages of 30: page 0 alone, then four pages at a time, until a page is short or
// brings nothing new.
TEST_F(CompetitionApiTest, StageMatchesArePagedFourAtATime) {
    struct Case {
        const char* name;
        int total;
        std::function<std::vector<int>(int)> pageOf;
        std::vector<int> offsets;
        std::size_t matches;
    };
    auto range = [](int from, int to) {
        std::vector<int> ids;
        for (int i = from; i < to; ++i) ids.push_back(i);
        return ids;
    };
    const std::vector<Case> cases = {
        {"a short first page", 10, {}, {0}, 10},
        {"exactly 30", 30, {}, {0, 30, 60, 90, 120}, 30},
        {"75", 75, {}, {0, 30, 60, 90, 120}, 75},
        {"a second batch", 200, {}, {0, 30, 60, 90, 120, 150, 180, 210, 240}, 200},
        {"a server that repeats page 0", 0, [&](int) { return range(0, 30); }, {0, 30, 60, 90, 120}, 30},
        {"repeats across pages are taken once",
         0,
         [&](int offset) {
             return offset == 30 ? range(15, 45) : offset == 0 ? range(0, 30) : std::vector<int>{};
         },
         {0, 30, 60, 90, 120},
         45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offsets.clear();
        stageOf(c.total, c.pageOf);
        const auto matches = await(api.getAllStageMatches("G1"));
        EXPECT_EQ(offsets, c.offsets);
        ASSERT_EQ(matches.size(), c.matches);
        for (std::size_t i = 1; i < matches.size(); ++i) {
            ASSERT_LE(*parseJsDate(matches[i - 1].scheduledAt()), *parseJsDate(matches[i].scheduledAt()));
        }
    }
}

TEST_F(CompetitionApiTest, FourPagesAreInFlightAtOnce) {
    stageOf(300);
    auto matches = api.getAllStageMatches("G1", std::string("T1"));
    flush();
    EXPECT_EQ(offsets, (std::vector<int>{0, 30, 60, 90, 120, 150, 180, 210, 240, 270, 300, 330, 360}));
    EXPECT_EQ(await(matches).size(), 300u);
    const std::string body = lastBody();
    EXPECT_NE(body.find(R"("teamId":"T1")"), std::string::npos);  // the team goes with every page

    // Held requests: after page 0, exactly the next four are asked for together.
    hold();
    auto pending = api.getAllStageMatches("G2");
    flush();
    ASSERT_EQ(http->pending().size(), 1u);
    ui::JsonArray full;
    for (int i = 0; i < 30; ++i) full.push_back(Json::object({{"id", "x" + std::to_string(i)}}));
    http->pending()[0]->reply(200, R"({"response":{"matches":)" + Json(full).dump() + "}}");
    flush();
    EXPECT_EQ(http->pending().size(), 4u);
    for (const auto& exchange : http->pending()) exchange->reply(200, R"({"response":{"matches":[]}})");
    EXPECT_EQ(await(pending).size(), 30u);
}

// A server that ignores the offset and invents new matches for ever cannot keep the load going, and
// the part read is no schedule: the load fails.
TEST_F(CompetitionApiTest, AStageLoadFailsAtItsPageCap) {
    int page = 0;
    stageOf(0, [&](int) {
        std::vector<int> ids;
        for (int i = 0; i < 30; ++i) ids.push_back(page * 30 + i);
        ++page;
        return ids;
    });
    const std::exception_ptr failure = failureOf(api.getAllStageMatches("G1"));
    EXPECT_EQ(offsets.size(), 101u);  // page 0 and 25 batches of four
    try {
        std::rethrow_exception(failure);
    } catch (const HvError& error) {
        EXPECT_EQ(error.message(), "The matches of stage G1 run past 100 pages");
    } catch (...) {
        ADD_FAILURE() << "not an application error";
    }
}

TEST_F(CompetitionApiTest, MatchesAreOrderedByKickoffThenId) {
    std::vector<ScheduleMatch> matches;
    for (const char* json :
         {R"({"id":"b","scheduledAt":"2026-01-02T00:00:00Z"})", R"({"id":"c","scheduledAt":"soon"})",
          R"({"id":"a","scheduledAt":"2026-01-02T00:00:00Z"})",
          R"({"id":"d","scheduledAt":"2026-01-01T00:00:00Z"})"}) {
        matches.push_back(ScheduleMatch::fromJson(Json::parse(json)));
    }
    sortByKickoff(matches);
    std::vector<std::string> ids;
    for (const auto& match : matches) ids.push_back(match.id());
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "d", "a", "b"}));
}

TEST_F(CompetitionApiTest, EditionMatchesCarryTheEditionAndComeInKickoffOrder) {
    hold();
    auto matches = api.getEditionMatches("E1");
    flush();
    ASSERT_EQ(http->pending().size(), 1u);
    http->pending()[0]->reply(
        200, R"({"response":{"stages":[{"id":"G5"},{"id":"G4"},{"id":"G3"},{"id":"G2"},{"id":"G1"}]}})");
    flush();
    // Four stages at a time.
    ASSERT_EQ(http->pending().size(), 4u);
    for (const auto& exchange : http->pending()) {
        const std::string stage =
            Json::parse(std::get<std::string>(exchange->request().body))["competitionStageId"].asString();
        exchange->reply(200, R"({"response":{"matches":[{"id":")" + stage + R"(","scheduledAt":"2026-01-0)" +
                                 stage.substr(1) + R"(T00:00:00Z"}]}})");
    }
    flush();
    ASSERT_EQ(http->pending().size(), 1u);
    http->pending()[0]->reply(
        200, R"({"response":{"matches":[{"id":"G1","scheduledAt":"2026-01-01T00:00:00Z"}]}})");
    const auto all = await(matches);
    std::vector<std::string> ids;
    for (const auto& match : all) {
        ids.push_back(match.id());
        EXPECT_EQ(match.competitionEditionId(), std::optional<std::string>("E1"));
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"G1", "G2", "G3", "G4", "G5"}));
}

// --- branding

class CompetitionBrandingTest : public EndpointTableFixture {
protected:
    CompetitionBranding branding(const char* json) {
        return CompetitionBranding::fromJson(Json::parse(json));
    }
};

TEST_F(CompetitionBrandingTest, ALeagueTakesItsOwnLogoAndBannerWhenSet) {
    reply("/competition/GetCompetition", R"({"id":"L1","type":"League","logo":"","banner":"league-banner"})");
    const auto resolved = await(resolveCompetitionBranding(
        std::nullopt, branding(R"({"id":"L1","type":"League","logo":"old-logo","banner":"old-banner"})"),
        *client));
    ASSERT_TRUE(resolved.branding.has_value());
    EXPECT_EQ(resolved.branding->logo(), std::optional<std::string>("old-logo"));
    EXPECT_EQ(resolved.branding->banner(), std::optional<std::string>("league-banner"));
    EXPECT_TRUE(std::holds_alternative<Competition>(resolved.competition));

    reply("/competition/GetCompetition", R"({"id":"C1","type":"Cup","logo":"cup-logo"})");
    const auto cup =
        await(resolveCompetitionBranding("Cup", branding(R"({"id":"C1","type":"Cup","logo":"x"})"), *client));
    EXPECT_EQ(cup.branding->logo(), std::optional<std::string>("x"));
}

TEST_F(CompetitionBrandingTest, AFailedReadIsLoggedAndKeepsTheBranding) {
    std::vector<std::string> logged;
    auto previous = setReadFailureLogger(
        [&](const std::string& message, const std::exception_ptr&) { logged.push_back(message); });
    replyError("/competition/GetCompetition", "CompetitionNotFound", 404);
    const auto resolved = await(resolveCompetitionBranding(
        std::nullopt, branding(R"({"id":"L1","type":"League","logo":"a"})"), *client));
    setReadFailureLogger(previous);
    EXPECT_EQ(resolved.branding->logo(), std::optional<std::string>("a"));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(resolved.competition));
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("[read] getCompetition failed: ", 0), 0u) << logged[0];
}

TEST_F(CompetitionBrandingTest, ATypeResolvesOnlyToItsOneCompetition) {
    reply("/competition/GetCompetitions",
          R"({"competitions":[{"id":"C1","type":"Cup"},{"id":"C2","type":"Cup"}]})");
    const std::size_t from = mark();
    EXPECT_EQ(await(resolveCompetitionBranding("Cup", branding(R"({"id":"","type":"Cup"})"), *client)),
              ResolvedCompetitionBranding{});
    EXPECT_EQ(bodyOf(from), R"({"type":"Cup","offset":0,"size":2})");
    reply("/competition/GetCompetitions",
          R"({"competitions":[{"id":"C1","type":"Cup","name":"Grand Cup","logo":"g"}]})");
    const auto one = await(resolveCompetitionBranding("Cup", std::nullopt, *client));
    ASSERT_TRUE(one.branding.has_value());
    EXPECT_EQ(one.branding->id(), "C1");
    EXPECT_EQ(one.branding->name(), std::optional<std::string>("Grand Cup"));
    EXPECT_TRUE(std::holds_alternative<CompetitionSummary>(one.competition));

    const std::size_t quiet = mark();
    EXPECT_EQ(await(resolveCompetitionBranding(std::nullopt, std::nullopt, *client)),
              ResolvedCompetitionBranding{});
    EXPECT_EQ(await(resolveCompetitionBranding("Friendly", std::nullopt, *client)),
              ResolvedCompetitionBranding{});
    EXPECT_TRUE(pathsSince(quiet).empty());
}

}  // namespace
}  // namespace hv::testing
