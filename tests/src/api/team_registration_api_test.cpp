// A new manager's first steps: onboarding, team registration (waiting on fake time) and achievements.

#include "src/api/team_registration_api.h"

#include <gtest/gtest.h>

#include "src/api/achievement_api.h"
#include "src/api/onboarding_api.h"
#include "src/i18n/i18n.h"
#include "src/i18n/translate.h"
#include "src/realtime/request_once_id.h"
#include "src/utils/js_date.h"
#include "tests/src/api/endpoint_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class RegistrationTest : public EndpointFixture {
protected:
    MemoryKeyValueStore store;
    TeamRegistrationApi registration{store, [this] { return clock.nowMs(); }};

    // The server: each path answers with the reply set for it ("" leaves the request pending); every
    // request's path and time are noted.
    std::map<std::string, std::function<ui::HttpResponse()>> replies;
    std::vector<std::pair<std::string, std::int64_t>> seen;
    int offseasonCalls = 0;
    std::vector<std::optional<std::int64_t>> leagueNotices;
    RegistrationCallbacks callbacks{
        .onWaitingForOffseason = [this] { ++offseasonCalls; },
        .onLeagueStartsNextSeason = [this](std::optional<std::int64_t> at) { leagueNotices.push_back(at); }};

    void serve() {
        http->setResponder([this](const ui::HttpRequest& request) -> std::optional<ui::HttpResponse> {
            const std::string path = request.url.substr(std::string("https://api.test").size());
            seen.emplace_back(path, clock.nowMs());
            const auto found = replies.find(path);
            if (found == replies.end())
                return ui::HttpResponse{.status = 200, .bytes = R"({"response":null})"};
            return found->second();
        });
    }
    static std::function<ui::HttpResponse()> ok(std::string response) {
        return [response] {
            return ui::HttpResponse{.status = 200, .bytes = R"({"response":)" + response + "}"};
        };
    }
    static std::function<ui::HttpResponse()> refused(int status, std::string code) {
        return [status, code] {
            return ui::HttpResponse{.status = status, .bytes = R"({"error":{"code":")" + code + R"("}})"};
        };
    }
    std::vector<std::int64_t> pollTimes() const {
        std::vector<std::int64_t> times;
        for (const auto& [path, at] : seen) {
            if (path == "/teamregistration/GetStatus") times.push_back(at - startMs);
        }
        return times;
    }
    std::int64_t startMs = 0;

    RegistrationTest() {
        startMs = clock.nowMs();
        serve();
    }
};

TEST_F(RegistrationTest, PathsBodiesAndDroppedReads) {
    I18n::instance().selectLanguage("en");
    const OnboardingApi onboarding;
    const AchievementApi achievements;
    runCases({
        {"onboarding", [&] { return done(onboarding.getOnboarding()); }, "/onboarding/GetOnboarding",
         nullptr},
        {"close first steps", [&] { return done(onboarding.closeFirstSteps()); },
         "/onboarding/CloseFirstSteps", nullptr},
        {"tour step", [&] { return done(onboarding.saveCoachTourStep(4)); }, "/onboarding/SaveCoachTourStep",
         R"({"step":4})"},
        {"first practice", [&] { return done(onboarding.completeFirstPractice("t", "p")); },
         "/onboarding/CompleteFirstPractice", R"({"teamId":"t","playerId":"p"})"},
        {"scout offer", [&] { return done(onboarding.claimScoutOffer("t")); }, "/onboarding/ClaimScoutOffer",
         R"({"teamId":"t"})"},
        {"status", [&] { return done(registration.getStatus()); }, "/teamregistration/GetStatus", nullptr},
        {"countries", [&] { return done(registration.getRegistrableCountries()); },
         "/teamregistration/GetRegistrableCountries", nullptr},
        {"limits", [&] { return done(registration.getTeamLimits()); }, "/teamregistration/GetTeamLimits",
         nullptr},
        {"complete onboarding",
         [&] { return done(registration.completeOnboarding("t")); },
         "/teamregistration/CompleteOnboarding",
         R"({"teamId":"t"})",
         {"/team/GetMyTeams", "/teamregistration/GetStatus"}},
        {"unseen", [&] { return done(achievements.getUnseen()); }, "/achievement/GetUnseen", nullptr},
        {"unlocked", [&] { return done(achievements.getUnlocked("u")); }, "/achievement/GetUnlocked",
         R"({"userId":"u"})"},
        {"suggestion", [&] { return done(achievements.getSuggestion()); }, "/achievement/GetSuggestion",
         nullptr},
    });
}

TEST_F(RegistrationTest, SmallReplies) {
    replies["/teamregistration/GetRegistrableCountries"] =
        ok(R"({"countries":[{"id":"FR"},{"name":"x"},3]})");
    EXPECT_EQ(await(registration.getRegistrableCountries()), (std::vector<std::string>{"FR", "", ""}));

    const AchievementApi achievements;
    await(achievements.markSeen({"a1", "a2"}));
    const Json body = Json::parse(lastBody());
    EXPECT_EQ(body["userAchievementIds"], Json::array({"a1", "a2"}));
    const std::string onceId = body["originInstanceId"].asString();
    EXPECT_EQ(lastHeader("X-Request-Once-Id"), onceId);
    EXPECT_TRUE(takeRequestOnceId(std::string_view(onceId)));
}

TEST_F(RegistrationTest, PollsEverySecondForTenSecondsThenEveryThreeUntilItGivesUp) {
    replies["/teamregistration/GetStatus"] = ok(R"({"isAwaiting":true})");
    auto wait = registration.waitForRegistration(callbacks);
    flush();
    clock.advance(ui::seconds(200));
    const auto error = failureOf(wait);
    ASSERT_TRUE(hasApiErrorCode(error, "TeamRegistrationUnconfirmed"));
    EXPECT_EQ(errorAs<ApiError>(error)->message(),
              translate("shared.yourNewTeamIsNotConfirmedYetRefreshInAMomentToSeeWhetherItWasCreated"));
    const auto polls = pollTimes();
    ASSERT_GE(polls.size(), 12u);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(polls[i], i * 1000) << i;  // 9.999 s is still "fast"
    EXPECT_EQ(polls[11], 13'000);
    EXPECT_EQ(polls.back(), 178'000);  // the next turn, at 181 s, gives up
    EXPECT_EQ(polls.size(), 11u + 56u);
}

// While the server waits for the off-season every poll restarts the time limit: polling must then
// stay at the slow pace rather than go back to one request a second for as long as the wait lasts.
TEST_F(RegistrationTest, WaitingForTheOffseasonNeverTimesOutAndPollsSlowly) {
    replies["/teamregistration/GetStatus"] = ok(R"({"isAwaiting":true,"isWaitingForOffseason":true})");
    auto wait = registration.waitForRegistration(callbacks);
    flush();
    clock.advance(ui::seconds(600));
    EXPECT_FALSE(wait.isComplete());
    const auto polls = pollTimes();
    EXPECT_EQ(polls.size(), 201u);
    EXPECT_EQ(polls[1] - polls[0], 3000);
    EXPECT_EQ(offseasonCalls, 201);

    // once the off-season wait is over the count restarts from the last report, with fast polls
    replies["/teamregistration/GetStatus"] = ok(R"({"isAwaiting":true})");
    clock.advance(ui::seconds(3));
    const auto last = pollTimes().back();
    clock.advance(ui::seconds(2));
    EXPECT_EQ(pollTimes().back() - last, 2000);
    replies["/teamregistration/GetStatus"] = ok(R"({"isAwaiting":false,"teamId":"T9"})");
    clock.advance(ui::seconds(1));
    EXPECT_EQ(await(wait), "T9");
}

TEST_F(RegistrationTest, StatusFailures) {
    struct Case {
        const char* name;
        std::function<ui::HttpResponse()> firstReply;
        bool passedOn;
    };
    const std::vector<Case> cases{
        {"an error envelope", refused(400, "Nope"), true},
        {"unauthorised", [] { return ui::HttpResponse{.status = 401, .bytes = ""}; }, true},
        {"a server error counts as no status", [] { return ui::HttpResponse{.status = 500, .bytes = ""}; },
         false},
        {"an invalid reply counts as no status",
         [] { return ui::HttpResponse{.status = 200, .bytes = "<html>"}; }, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        int calls = 0;
        replies["/teamregistration/GetStatus"] = [&] {
            return ++calls == 1 ? row.firstReply() : ok(R"({"isAwaiting":false,"teamId":"T1"})")();
        };
        auto wait = registration.waitForRegistration(callbacks);
        flush();
        clock.advance(ui::seconds(1));
        if (row.passedOn) {
            EXPECT_NE(failureOf(wait), nullptr);
            EXPECT_EQ(calls, 1);
        } else {
            EXPECT_EQ(await(wait), "T1");
            EXPECT_EQ(calls, 2);
        }
    }
    replies["/teamregistration/GetStatus"] = ok(R"({"isAwaiting":false,"teamId":""})");
    EXPECT_TRUE(hasApiErrorCode(failureOf(registration.waitForRegistration(callbacks)),
                                "TeamRegistrationUnconfirmed"));
}

TEST_F(RegistrationTest, TheLeagueStartNoticeIsShownOncePerTeam) {
    replies["/teamregistration/GetStatus"] = ok(
        R"({"isAwaiting":false,"teamId":"T1","leagueStartsNextSeason":true,"nextSeasonExpectedAt":"2026-03-01T00:00:00Z"})");
    EXPECT_EQ(await(registration.waitForRegistration(callbacks)), "T1");
    EXPECT_EQ(await(registration.waitForRegistration(callbacks)), "T1");
    ASSERT_EQ(leagueNotices.size(), 1u);
    EXPECT_EQ(leagueNotices[0], parseJsDate("2026-03-01T00:00:00Z"));
    EXPECT_EQ(store.readSync("hv.team-registration-league-start-told"), "T1");

    // a store that fails shows the notice every time
    class BrokenStore : public MemoryKeyValueStore {
    public:
        ui::Future<std::optional<std::string>> read(const std::string&) override {
            return ui::Future<std::optional<std::string>>::error(std::runtime_error("disk"));
        }
        ui::Future<void> write(const std::string&, const std::string&) override {
            return ui::Future<void>::error(std::runtime_error("disk"));
        }
    } broken;
    const TeamRegistrationApi brokenRegistration(broken, [this] { return clock.nowMs(); });
    await(brokenRegistration.waitForRegistration(callbacks));
    await(brokenRegistration.waitForRegistration(callbacks));
    EXPECT_EQ(leagueNotices.size(), 3u);
}

class CreateTeamTest : public RegistrationTest {
protected:
    const CreateTeamRequest request{{.name = "Wolves", .arenaName = "Den", .countryId = "FR"}};

    void teams(const char* list) {
        replies["/team/GetMyTeams"] = ok(std::string(R"({"teams":)") + list + "}");
    }
    void status(const char* reply) { replies["/teamregistration/GetStatus"] = ok(reply); }

    // Runs createTeam to its end; the started key is gone afterwards, whatever the outcome.
    ui::Future<ManagedTeam> create(std::optional<std::vector<std::string>> earlier) {
        auto team = registration.createTeam(request, std::move(earlier), callbacks);
        flush();
        clock.advance(ui::seconds(200));
        EXPECT_FALSE(store.readSync("hv.team-registration-started").has_value());
        return team;
    }
};

TEST_F(CreateTeamTest, ARegisteredTeamIsFoundByTheConfirmedId) {
    std::vector<std::string> startedWrites;
    record(store.watch("hv.team-registration-started", [&] {
        startedWrites.push_back(store.readSync("hv.team-registration-started").value_or("-"));
    }));
    seedProbes();
    serve();
    status(R"({"isAwaiting":false,"teamId":"T2"})");
    teams(R"([{"id":"T1","name":"Old"},{"id":"T2","name":"Wolves"}])");
    EXPECT_EQ(await(create(std::nullopt)).name(), "Wolves");
    EXPECT_EQ(startedWrites, (std::vector<std::string>{std::to_string(startMs), "-"}));
    EXPECT_EQ(seen.front().first, "/teamregistration/CreateTeam");
    for (const auto& exchange : http->exchanges()) {
        if (!exchange->request().url.ends_with("/CreateTeam")) continue;
        EXPECT_EQ(std::get<std::string>(exchange->request().body),
                  R"({"name":"Wolves","arenaName":"Den","countryId":"FR","language":"en"})");
    }
    EXPECT_EQ(droppedProbes(), (std::vector<std::string>{"/team/GetMyTeams", "/teamregistration/GetStatus"}));
}

TEST_F(CreateTeamTest, OutcomesOfTheRegistration) {
    struct Case {
        const char* name;
        std::function<ui::HttpResponse()> post;
        const char* status;
        std::optional<std::vector<std::string>> earlier;
        const char* teams;
        const char* expectedTeam;  // nullptr: the call fails
        const char* expectedCode;  // the failure's code ("" for a failure without code)
        bool polled = true;
    };
    const auto lostConnection = [] { return ui::HttpResponse{.status = 502, .bytes = ""}; };
    const std::vector<Case> cases{
        {"accepted, confirmed", ok("null"), R"({"teamId":"T2"})", std::nullopt,
         R"([{"id":"T1"},{"id":"T2"}])", "T2", ""},
        {"accepted, unconfirmed, a new club among the teams", ok("null"), R"({})",
         std::vector<std::string>{"T1"},
         R"([{"id":"N1","teamType":"SeniorNationalTeam"},{"id":"T1"},{"id":"T3"}])", "T3", ""},
        {"accepted, unconfirmed, no earlier teams known", ok("null"), R"({})", std::nullopt,
         R"([{"id":"T1"}])", nullptr, "TeamRegistrationUnconfirmed"},
        {"lost connection, then the status names the team", lostConnection, R"({"teamId":"T2"})",
         std::vector<std::string>{"T1"}, R"([{"id":"T1"},{"id":"T2"}])", "T2", ""},
        {"name taken by a first attempt that created the team", refused(400, "TeamNameTaken"),
         R"({"teamId":"T2"})", std::vector<std::string>{"T1"}, R"([{"id":"T1"},{"id":"T2"}])", "T2", ""},
        {"name taken, no new team among the user's teams", refused(400, "TeamNameTaken"), R"({})",
         std::vector<std::string>{"T1"}, R"([{"id":"T1"}])", nullptr, "TeamNameTaken"},
        // The status confirms no team and the earlier teams are unknown: the user's old club must not
        // be taken for the new team.
        {"name taken, earlier teams unknown, the user has a club", refused(400, "TeamNameTaken"), R"({})",
         std::nullopt, R"([{"id":"T1","name":"Old club"}])", nullptr, "TeamNameTaken"},
        {"name taken, earlier teams unknown, the status names the team", refused(400, "TeamNameTaken"),
         R"({"teamId":"T2"})", std::nullopt, R"([{"id":"T1"},{"id":"T2"}])", "T2", ""},
        {"a refusal that cannot have created a team", refused(400, "BadRequest"), R"({"teamId":"T2"})",
         std::vector<std::string>{"T1"}, R"([{"id":"T2"}])", nullptr, "BadRequest", false},
        {"unauthorised", [] { return ui::HttpResponse{.status = 401, .bytes = ""}; }, R"({"teamId":"T2"})",
         std::vector<std::string>{}, R"([{"id":"T2"}])", nullptr, "", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        seen.clear();
        replies["/teamregistration/CreateTeam"] = row.post;
        status(row.status);
        teams(row.teams);
        auto team = create(row.earlier);
        if (row.expectedTeam != nullptr) {
            EXPECT_EQ(await(team).id(), row.expectedTeam);
        } else {
            const auto error = failureOf(team);
            if (*row.expectedCode != '\0') {
                EXPECT_TRUE(hasApiErrorCode(error, row.expectedCode)) << describeApiFailure(error);
            } else {
                EXPECT_EQ(errorAs<ApiHttpError>(error)->status(), 401);
            }
        }
        EXPECT_EQ(pollTimes().empty(), !row.polled);
    }
}

TEST_F(CreateTeamTest, ATeamsReadThatFailsDuringRecoveryCountsAsNoTeams) {
    replies["/teamregistration/CreateTeam"] = refused(400, "TeamNameTaken");
    status(R"({"teamId":"T2"})");
    replies["/team/GetMyTeams"] = [] { return ui::HttpResponse{.status = 500, .bytes = ""}; };
    EXPECT_TRUE(hasApiErrorCode(failureOf(create(std::vector<std::string>{"T1"})), "TeamNameTaken"));
}

}  // namespace
}  // namespace hv::testing
