// The account providers: the team balance following the current team (national teams, quick
// switches, foreign events, staleness), the remembered match viewer settings, the e-mail
// verification and the national staff posts.

#include "src/state/account_providers.h"

#include <gtest/gtest.h>

#include "src/api/economy_changes.h"
#include "src/api/errors.h"
#include "src/state/current_team.h"
#include "tests/src/state/auth_test_support.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/state/providers.h"

namespace hv::testing {
namespace {

EconomySummary summaryWith(std::int64_t money) {
    EconomySummary summary;
    summary.balance = JsNum(money);
    return summary;
}

class TeamBalanceTest : public ::testing::Test {
protected:
    TeamBalanceTest() {
        session.tokens.stored = "token";
        container = std::make_unique<ui::ProviderContainer>(std::vector<ui::ProviderOverride>{
            authServicesProvider.overrideWithValue(session.services()),
            stateConnectionLinkProvider.overrideWithValue(std::shared_ptr<StateConnectionLink>(session.link)),
            teamSelectionPersistenceProvider.overrideWithValue(
                std::make_shared<TeamSelectionPersistence>(store)),
            economySummaryReaderProvider.overrideWithValue([this](const std::string& teamId, bool force) {
                requests.emplace_back(teamId, force);
                reads.emplace_back();
                return reads.back().future();
            })});
        listening = container->listen(teamBalanceProvider, [](const auto&, const auto&) {});
        clock.flushMicrotasks();
        session.answer(makeUser("A"),
                       {makeTeam("club"), makeTeam("club2"), makeTeam("nation", "", "SeniorNationalTeam")});
        clock.flushMicrotasks();
    }
    ~TeamBalanceTest() override {
        for (auto& read : reads) {
            if (!read.isCompleted()) read.completeError(ApiHttpError(500, "test over"));
        }
        clock.flushMicrotasks();
    }
    TeamBalanceState balance() { return container->read(teamBalanceProvider); }
    void select(const std::string& teamId) {
        container->read(currentTeamProvider.notifier())->selectTeam(teamId);
        clock.flushMicrotasks();
    }

    ui::FakeClock clock;
    ui::DebugLogCapture log;
    MemoryKeyValueStore store;
    FakeSession session;
    std::unique_ptr<ui::ProviderContainer> container;
    ui::ProviderSubscription listening;
    std::vector<std::pair<std::string, bool>> requests;
    std::vector<ui::Completer<EconomySummary>> reads;
};

TEST_F(TeamBalanceTest, FollowsTheCurrentTeamAndDropsAnswersForTheOldOne) {
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (std::pair<std::string, bool>{"club", false}));
    ASSERT_NE(session.link->latest, nullptr);
    EXPECT_EQ(session.link->latest->eventNames, std::vector<std::string>{"UpdateTeamEconomy"});
    reads[0].complete(summaryWith(500));
    clock.flushMicrotasks();
    EXPECT_EQ(balance().balance, JsNum(500));

    select("club2");
    EXPECT_EQ(balance().balance, JsNum(500));  // kept until the new team's read answers
    select("club");
    ASSERT_EQ(requests.size(), 3u);
    reads[2].complete(summaryWith(700));
    reads[1].complete(summaryWith(999));  // club2's answer arrives late
    clock.flushMicrotasks();
    EXPECT_EQ(balance().balance, JsNum(700));

    select("nation");  // national teams have no club balance
    EXPECT_EQ(requests.size(), 3u);
    EXPECT_EQ(balance(), TeamBalanceState{});
    EXPECT_TRUE(session.link->latest->eventNames.empty());
}

TEST_F(TeamBalanceTest, EventsChangesAndStaleness) {
    reads[0].complete(summaryWith(100));
    clock.flushMicrotasks();
    FakeBinding& binding = *session.link->latest;
    binding.onEvent("UpdateTeamEconomy", ui::Json::object({{"teamId", "someone-else"}}));
    EXPECT_EQ(requests.size(), 1u);
    binding.onEvent("UpdateTeamEconomy", ui::Json::object({{"teamId", "club"}}));
    binding.onResync();
    notifyEconomyChanged();
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_TRUE(requests[1].second && requests[2].second && requests[3].second);  // forced
    reads[3].completeError(ApiHttpError(503, "down"));
    clock.flushMicrotasks();
    EXPECT_EQ(balance().balance, JsNum(100));  // the last balance stays next to the error
    EXPECT_TRUE(balance().error.has_value());
    EXPECT_TRUE(log.contains("[read] balance failed"));

    auto notifier = container->read(teamBalanceProvider.notifier());
    notifier->refreshIfStale();  // right after a failure
    EXPECT_EQ(requests.size(), 5u);
    reads[4].complete(summaryWith(120));
    clock.flushMicrotasks();
    clock.advance(ui::seconds(29));
    notifier->refreshIfStale();
    EXPECT_EQ(requests.size(), 5u);
    clock.advance(ui::seconds(2));
    notifier->refreshIfStale();
    EXPECT_EQ(requests.size(), 6u);
}

TEST(MatchViewerSettings, ReadsMemberByMemberAndForgetsWhenNotRemembered) {
    struct Case {
        std::optional<std::string> stored;
        MatchViewerSettings expected;
    };
    MatchViewerSettings hidden;
    hidden.playerNames = MatchPlayerNames::hidden;
    MatchViewerSettings dots;
    dots.playerAspect = MatchPlayerAspect::dots;
    dots.showTimeline = false;
    dots.crowdAtmosphere = MatchCrowdAtmosphere::off;
    dots.chatTextSize = MatchChatTextSize::xxxl;
    const Case cases[] = {
        {std::nullopt, {}},
        {"[1,2]", {}},
        {"not json", {}},
        {R"({"playerNames":"hidden","chatTextSize":"gigantic","showTimeline":"no"})", hidden},
        {R"({"playerAspect":"dots","showTimeline":false,"crowdAtmosphere":"off","chatTextSize":"xxxl"})",
         dots},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        EXPECT_EQ(MatchViewerSettings::fromStoredText(c.stored), c.expected);
    }
    EXPECT_DOUBLE_EQ(textScaleOf(MatchChatTextSize::xxl), 1.8);

    ui::FakeClock clock;
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->values[kMatchViewerAppearanceKey] = R"({"playerNames":"always"})";
    ui::ProviderContainer container({matchViewerSettingsStoreProvider.overrideWithValue(store)});
    auto notifier = container.read(matchViewerSettingsProvider.notifier());
    EXPECT_EQ(container.read(matchViewerSettingsProvider).playerNames, MatchPlayerNames::always);
    notifier->update(container.read(matchViewerSettingsProvider).copyWith({.remember = false}));
    clock.flushMicrotasks();
    EXPECT_EQ(store->values.count(kMatchViewerAppearanceKey), 0u);
    EXPECT_EQ(container.read(matchViewerSettingsProvider).playerNames,
              MatchPlayerNames::always);  // kept this run
    notifier->update(container.read(matchViewerSettingsProvider)
                         .copyWith({.chatTextSize = MatchChatTextSize::large, .remember = true}));
    clock.flushMicrotasks();
    EXPECT_EQ(store->values[kMatchViewerAppearanceKey],
              R"({"playerAspect":"compact","playerNames":"always","crowdAtmosphere":"subtle",)"
              R"("showTimeline":true,"chatTextSize":"large"})");
}

TEST(AccountProviders, EmailVerificationAndStaffPostsFollowTheSignedInUser) {
    ui::FakeClock clock;
    FakeSession session;
    std::vector<ui::Completer<std::vector<NationalStaffPost>>> postReads;
    ui::ProviderContainer container({authServicesProvider.overrideWithValue(session.services()),
                                     nationalStaffPostsReaderProvider.overrideWithValue([&] {
                                         postReads.emplace_back();
                                         return postReads.back().future();
                                     })});
    auto email = container.listen(emailVerificationProvider, [](const auto&, const auto&) {});
    auto posts = container.listen(nationalStaffPostsProvider, [](const auto&, const auto&) {});
    clock.flushMicrotasks();
    const auto signedOut = container.read(emailVerificationProvider);
    ASSERT_TRUE(signedOut.hasValue());
    EXPECT_FALSE(signedOut.value().has_value());
    EXPECT_EQ(session.identity->verificationReads, 0);  // signed out: no request
    EXPECT_TRUE(postReads.empty());

    auto login = container.read(authProvider.notifier())->login("ann", "pw");
    clock.flushMicrotasks();
    session.answer(makeUser("ann"), {});
    clock.flushMicrotasks();
    EXPECT_EQ(session.identity->verificationReads, 1);
    const auto verified = container.read(emailVerificationProvider).valueOrNull();
    ASSERT_TRUE(verified && *verified);
    EXPECT_TRUE((*verified)->verified);

    ASSERT_EQ(postReads.size(), 1u);
    postReads[0].complete({NationalStaffPost::fromJson(ui::Json::object({{"countryId", "IT"}}))});
    clock.flushMicrotasks();
    EXPECT_EQ(container.read(nationalStaffPostsProvider).size(), 1u);
}

}  // namespace
}  // namespace hv::testing
