// The coach persona's flags (the server switch remembered on the device, checks on sign-in and on
// resume after five minutes, the preference, club projects) and the recent market searches (the same
// search in other words, the five most recent, per user, corrupt storage).

#include <gtest/gtest.h>

#include "src/api/errors.h"
#include "src/state/preferences_provider.h"
#include "src/state/preferences_store.h"
#include "src/state/stores/coach_flags.h"
#include "src/state/stores/recent_market_searches.h"
#include "tests/src/state/stores/store_test_support.h"
#include "toolkit/platform/app_lifecycle.h"

namespace hv::testing {
namespace {

class CoachFlagsTest : public ::testing::Test {
protected:
    void start() {
        h.start({coachOrloServiceStoreProvider.overrideWithValue(std::shared_ptr<KeyValueStore>(h.store)),
                 coachOrloServiceReaderProvider.overrideWithValue([this] { return checks.next(); }),
                 coachClubProjectReaderProvider.overrideWithValue([this] { return projects.next(); })});
        h.keep(coachOrloEnabledProvider);
        h.keep(coachClubProjectsAvailableProvider);
    }
    void resumeAfter(ui::Duration away) {
        ui::appLifecycle().setState(ui::AppLifecycleState::paused);
        h.clock.advance(away);
        ui::appLifecycle().setState(ui::AppLifecycleState::resumed);
        h.clock.flushMicrotasks();
    }
    bool offered() { return h.container->read(coachOrloOfferedProvider); }
    void setCoachPreference(bool on) {
        auto next = preferences.current();
        next.showCoachOrlo = on;
        preferences.update(next);
        h.clock.flushMicrotasks();
    }

    MemoryKeyValueStore preferenceStorage;
    PreferencesStore preferences{PreferencesStore::Options{&preferenceStorage, /*synchronous*/ true}};
    ScopedPreferencesStoreOverride usePreferences{preferences};
    StoreHarness h;
    PendingReads<bool> checks;
    PendingReads<bool> projects;
};

TEST_F(CoachFlagsTest, AFreshInstallOffersTheCoachOnceTheServerSaysSo) {
    ui::appLifecycle().setState(ui::AppLifecycleState::resumed);
    start();
    EXPECT_FALSE(offered());
    EXPECT_EQ(checks.calls, 0) << "nobody signed in";
    EXPECT_FALSE(h.container->read(coachClubProjectsAvailableProvider).value());
    h.signIn("A");
    ASSERT_EQ(checks.calls, 1);
    checks.answer(true);
    h.clock.flushMicrotasks();
    EXPECT_TRUE(offered());
    EXPECT_EQ(h.stored(kCoachOrloServiceKey), "on");
    EXPECT_EQ(projects.calls, 1) << "club projects are asked for once the coach is enabled";
    projects.answer(true);
    h.clock.flushMicrotasks();
    EXPECT_TRUE(h.container->read(coachClubProjectsAvailableProvider).value());

    h.signOut();
    EXPECT_TRUE(offered()) << "signing out does not change the switch";
    h.signIn("A");
    h.signIn("B");
    EXPECT_EQ(checks.calls, 3) << "each new signed-in user is checked";
    checks.fail(ApiNetworkError());  // A's check (stale by now)
    checks.answer(false);            // B's
    h.clock.flushMicrotasks();
    EXPECT_FALSE(offered());
    EXPECT_EQ(h.stored(kCoachOrloServiceKey), "off");
}

TEST_F(CoachFlagsTest, AStaleOrFailedCheckKeepsTheLastKnownSwitch) {
    h.store->values[kCoachOrloServiceKey] = "on";
    start();
    EXPECT_TRUE(offered()) << "the device remembers the last answer";
    h.signIn("A");
    h.signIn("B");
    checks.fail(ApiNetworkError());  // A's check, stale anyway
    h.clock.flushMicrotasks();
    checks.fail(ApiNetworkError());
    h.clock.flushMicrotasks();
    EXPECT_TRUE(offered());
    EXPECT_EQ(h.stored(kCoachOrloServiceKey), "on");
}

TEST_F(CoachFlagsTest, AResumeChecksAgainOnlyAfterFiveMinutes) {
    ui::appLifecycle().setState(ui::AppLifecycleState::resumed);
    start();
    h.signIn("A");
    checks.answer(true);
    h.clock.flushMicrotasks();
    projects.answer(false);
    h.clock.flushMicrotasks();
    resumeAfter(ui::seconds(4 * 60 + 59));
    EXPECT_EQ(checks.calls, 1);
    EXPECT_EQ(projects.calls, 1);
    resumeAfter(ui::seconds(1));
    EXPECT_EQ(checks.calls, 2);
    EXPECT_EQ(projects.calls, 2) << "club projects are asked again";
}

TEST_F(CoachFlagsTest, TheUsersPreferenceHidesTheCoachWithoutAskingTheServer) {
    h.store->values[kCoachOrloServiceKey] = "on";
    setCoachPreference(false);
    start();
    h.signIn("A");
    EXPECT_TRUE(offered());
    EXPECT_FALSE(h.container->read(coachOrloEnabledProvider));
    EXPECT_FALSE(h.container->read(coachClubProjectsAvailableProvider).value());
    EXPECT_EQ(projects.calls, 0);
    setCoachPreference(true);
    EXPECT_TRUE(h.container->read(coachOrloEnabledProvider));
    EXPECT_EQ(projects.calls, 1);
}

MarketPlayerFilter filter(const std::string& json) {
    return MarketPlayerFilter::fromJson(ui::Json::parse(json));
}

std::vector<std::string> countries(const std::vector<MarketPlayerFilter>& list) {
    std::vector<std::string> out;
    for (const auto& f : list) out.push_back(f.country().value_or("-"));
    return out;
}

class RecentSearchesTest : public ::testing::Test {
protected:
    void start() {
        h.start({recentMarketSearchesStoreProvider.overrideWithValue(std::shared_ptr<KeyValueStore>(h.store))});
        h.keep(recentMarketSearchesProvider);
    }
    std::vector<std::string> recent() { return countries(h.container->read(recentMarketSearchesProvider)); }
    void remember(const std::string& json) {
        h.container->read(recentMarketSearchesProvider.notifier())->remember(filter(json));
    }
    StoreHarness h;
};

TEST(RecentMarketSearchSignature, ClubPagingAndCriteriaOrderDoNotMakeAnotherSearch) {
    EXPECT_EQ(marketSearchSignature(canonicalMarketSearch(
                  filter(R"({"teamId":"T1","offset":20,"size":10,"firstBestPositions":["SF","PG","SF"]})"))),
              marketSearchSignature(canonicalMarketSearch(filter(R"({"firstBestPositions":["PG","SF"]})"))));
    EXPECT_EQ(canonicalMarketSearch(filter(R"({"firstBestPositions":["SF","PG","SF"]})")).firstBestPositions(),
              (std::vector<std::string>{"PG", "SF"}));
    const auto a = canonicalMarketSearch(
        filter(R"({"skills":[{"skill":"Passing","value":{"min":3}},{"skill":"Defense","value":{"min":1}}]})"));
    const auto b = canonicalMarketSearch(
        filter(R"({"skills":[{"skill":"Defense","value":{"min":1}},{"skill":"Passing","value":{"min":3}}]})"));
    EXPECT_EQ(marketSearchSignature(a), marketSearchSignature(b));
    EXPECT_NE(marketSearchSignature(canonicalMarketSearch(filter(R"({"country":"IT"})"))),
              marketSearchSignature(canonicalMarketSearch(filter(R"({"country":"FR"})"))));
}

TEST(RecentMarketSearchStorage, DecodesFiveDistinctObjectsAndNothingFromCorruptText) {
    EXPECT_EQ(countries(decodeRecentMarketSearches(
                  R"([{"country":"A"},{"country":"B"},"x",{"country":"A","offset":10},{"country":"C"},)"
                  R"({"country":"D"},{"country":"E"},{"country":"F"}])")),
              (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    for (const char* text : {"", "{", R"({"country":"A"})", "null"}) {
        EXPECT_TRUE(decodeRecentMarketSearches(std::string(text)).empty()) << text;
    }
    EXPECT_TRUE(decodeRecentMarketSearches(std::nullopt).empty());
}

TEST_F(RecentSearchesTest, TheMostRecentFiveDistinctSearchesFirst) {
    start();
    remember(R"({"country":"A"})");
    EXPECT_TRUE(recent().empty()) << "nobody signed in";
    h.signIn("U");
    for (const char* c : {"A", "B", "C", "D", "E"}) remember(std::string(R"({"country":")") + c + "\"}");
    EXPECT_EQ(recent(), (std::vector<std::string>{"E", "D", "C", "B", "A"}));
    remember(R"({"country":"D","offset":10,"size":50,"teamId":"T9"})");
    EXPECT_EQ(recent(), (std::vector<std::string>{"D", "E", "C", "B", "A"}));
    remember(R"({"country":"F"})");
    EXPECT_EQ(recent(), (std::vector<std::string>{"F", "D", "E", "C", "B"}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(countries(decodeRecentMarketSearches(h.stored(recentMarketSearchesKey("U")))),
              (std::vector<std::string>{"F", "D", "E", "C", "B"}))
        << "the last write wins";

    h.signIn("V");
    EXPECT_TRUE(recent().empty()) << "another user sees only their own list";
    h.signOut();
    EXPECT_TRUE(recent().empty());
    h.signIn("U");
    EXPECT_EQ(recent(), (std::vector<std::string>{"F", "D", "E", "C", "B"}));
}

TEST_F(RecentSearchesTest, CorruptStorageIsEmptyAndOverwrittenByTheNextSearch) {
    h.store->values[recentMarketSearchesKey("U")] = "[{not json";
    start();
    h.signIn("U");
    EXPECT_TRUE(recent().empty());
    h.store->failWrites = true;
    remember(R"({"country":"A"})");
    h.clock.flushMicrotasks();
    EXPECT_EQ(recent(), std::vector<std::string>{"A"}) << "a failed write changes nothing in memory";
    h.store->failWrites = false;
    remember(R"({"country":"B"})");
    h.clock.flushMicrotasks();
    EXPECT_EQ(countries(decodeRecentMarketSearches(h.stored(recentMarketSearchesKey("U")))),
              (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace hv::testing
