// Score protection's store: the hidden decision, reveals that count at once and are saved and
// synchronised, the server's confirmation, failures that never hide a revealed result again, and the
// values following the signed-in user.

#include "src/state/stores/match_result_reveals.h"

#include <gtest/gtest.h>

#include "src/api/errors.h"
#include "src/api/scores/hide_game_scores.h"
#include "tests/src/state/stores/store_test_support.h"
#include "toolkit/core/debug_log.h"

namespace hv::testing {
namespace {

struct SyncCall {
    std::vector<std::string> matches;
    std::optional<std::int64_t> since;
};

AccountReveals revealsOf(std::vector<std::string> keys, std::optional<std::int64_t> since = std::nullopt) {
    return AccountReveals{std::move(keys), since};
}

struct Reveals {
    void start() {
        h.start({revealStateApiProvider.overrideWithValue(
            [this](std::vector<std::string> matches, std::optional<std::int64_t> since) {
                calls.push_back({std::move(matches), since});
                return syncs.next();
            })});
        h.keep(matchResultsProvider);
    }
    bool hidden(const std::optional<std::string>& matchId, const std::optional<std::string>& time) {
        return h.container->read(matchResultHiddenProvider({matchId, time}));
    }
    std::set<std::string> revealed() { return *h.container->read(matchResultsProvider); }
    void reveal(const std::string& matchId) { h.container->read(matchResultsProvider.notifier())->reveal(matchId); }

    StoreHarness h;
    PendingReads<AccountReveals> syncs;
    std::vector<SyncCall> calls;
};

class RevealsTest : public ::testing::Test, public Reveals {};

TEST(Reveals, TheHiddenDecision) {
    struct Case {
        const char* name;
        std::optional<std::string> switchText;
        std::optional<std::string> boundary;  // the older boundary key
        std::optional<std::string> matchId;
        std::optional<std::string> time;
        bool signedIn;
        bool hidden;
    };
    const Case cases[] = {
        {"nothing stored: protection is on", std::nullopt, std::nullopt, "m1", "2026-01-02T10:00:00Z", true, true},
        {"after the boundary", std::nullopt, "1767225600000", "m1", "2026-01-02T10:00:00Z", true, true},
        {"\"FALSE\" in capitals still protects", "FALSE", std::nullopt, "m1", "2026-01-02T10:00:00Z", true, true},
        {"exactly \"false\" switches it off", "false", std::nullopt, "m1", "2026-01-02T10:00:00Z", true, false},
        {"an empty match id", std::nullopt, std::nullopt, "", "2026-01-02T10:00:00Z", true, false},
        {"no match id", std::nullopt, std::nullopt, std::nullopt, "2026-01-02T10:00:00Z", true, false},
        {"an unreadable time stays hidden", std::nullopt, "1767225600000", "m1", "soon", true, true},
        {"no time stays hidden", std::nullopt, "1767225600000", "m1", std::nullopt, true, true},
        {"one ms before the boundary is shown", std::nullopt, "1767225600000", "m1", "2025-12-31T23:59:59.999Z",
         true, false},
        {"exactly at the boundary is hidden", std::nullopt, "1767225600000", "m1", "2026-01-01T00:00:00.000Z", true,
         true},
        {"nobody signed in", std::nullopt, std::nullopt, "m1", "2026-01-02T10:00:00Z", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reveals t;
        if (c.switchText) t.h.store->values[hideGameScoresKey("U")] = *c.switchText;
        if (c.boundary) t.h.store->values[revealBoundaryKey("U")] = *c.boundary;
        t.start();
        if (c.signedIn) t.h.signIn("U", {"T"});
        EXPECT_EQ(t.hidden(c.matchId, c.time), c.hidden) << "before the sync answers";
        if (c.signedIn) {
            t.syncs.answer(revealsOf({}));
            t.h.clock.flushMicrotasks();
        }
        EXPECT_EQ(t.hidden(c.matchId, c.time), c.hidden);
    }
}

TEST_F(RevealsTest, ManagedTeamsOfAMatch) {
    start();
    h.signIn("U", {"T1", "T2"});
    using Ids = MatchTeamIds;
    const std::pair<Ids, bool> cases[] = {
        {{"T1", "X"}, true},        {{"X", "T2"}, true},         {{"X", "Y"}, false},
        {{std::nullopt, "T1"}, true}, {{std::nullopt, std::nullopt}, false}, {{"X", std::nullopt}, false},
    };
    for (const auto& [ids, expected] : cases) {
        EXPECT_EQ(h.container->read(matchHasManagedTeamProvider(ids)), expected)
            << ids.first.value_or("-") << " " << ids.second.value_or("-");
    }
    h.signOut();
    EXPECT_FALSE(h.container->read(matchHasManagedTeamProvider({"T1", "T2"})));
}

TEST_F(RevealsTest, ARevealShowsAtOnceThenIsSavedSynchronisedAndConfirmed) {
    h.store->values[pendingRevealsKey("U")] = R"(["m0"])";
    start();
    h.signIn("U", {"T"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].matches, (std::vector<std::string>{"m0"}));
    syncs.answer(revealsOf({}));
    h.clock.flushMicrotasks();
    const auto time = std::optional<std::string>("2026-01-02T10:00:00Z");
    h.keep(matchResultHiddenProvider({"m1", time}));
    h.keep(matchResultHiddenProvider({"m2", time}));
    ASSERT_TRUE(hidden("m1", time));

    reveal("m1");
    EXPECT_FALSE(hidden("m1", time)) << "at once, before the save";
    EXPECT_TRUE(hidden("m2", time)) << "nothing else";
    EXPECT_EQ(h.stored(pendingRevealsKey("U")), R"(["m0"])");
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.stored(pendingRevealsKey("U")), R"(["m0","m1"])");
    ASSERT_EQ(calls.size(), 2u) << "the save sends the pending reveals";
    EXPECT_EQ(calls[1].matches, (std::vector<std::string>{"m0", "m1"}));

    const auto before = revealed();
    syncs.answer(revealsOf({"match:m0", "match:m1", "training:t1"}, 1767225600000));
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.stored(pendingRevealsKey("U")), "[]");
    EXPECT_EQ(h.stored(accountRevealsKey("U")),
              R"({"entries":{"match:m0":true,"match:m1":true,"training:t1":true},"since":1767225600000})");
    EXPECT_EQ(revealed(), before) << "moving to the server's record changes nothing";
    EXPECT_EQ(h.container->read(matchResultsSinceProvider), 1767225600000);

    const int writes = h.store->writeCount;
    reveal("m1");
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.store->writeCount, writes) << "an already revealed match writes nothing";
    EXPECT_EQ(calls.size(), 2u);
    reveal("");
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.store->writeCount, writes) << "an empty id is never stored";
}

TEST_F(RevealsTest, FailuresNeverHideARevealedResultAgain) {
    h.store->values[accountRevealsKey("U")] = R"({"entries":{"match:a":true},"since":null})";
    h.store->values[pendingRevealsKey("U")] = R"(["p"])";
    start();
    h.signIn("U", {"T"});
    syncs.fail(ApiNetworkError());
    h.clock.flushMicrotasks();
    EXPECT_TRUE(h.container->read(accountRevealsProvider("U")).hasError());
    reveal("m");
    h.clock.flushMicrotasks();
    syncs.fail(ApiNetworkError());
    h.clock.flushMicrotasks();
    EXPECT_EQ(revealed(), (std::set<std::string>{"a", "m", "p"}));
    EXPECT_EQ(h.stored(pendingRevealsKey("U")), R"(["p","m"])") << "kept for the next synchronisation";

    ui::DebugLogCapture log;
    h.store->failWrites = true;
    reveal("n");
    h.clock.flushMicrotasks();
    EXPECT_TRUE(log.contains("Could not persist match visibility: ")) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(revealed().count("n")) << "the state keeps the reveal";
}

TEST_F(RevealsTest, ASupersededSynchronisationWritesNothing) {
    start();
    h.signIn("U", {"T"});
    reveal("m1");  // the save invalidates the first synchronisation while it runs
    h.clock.flushMicrotasks();
    ASSERT_EQ(calls.size(), 2u);
    syncs.answer(revealsOf({"match:old"}, 5));
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.stored(accountRevealsKey("U")), std::nullopt);
    EXPECT_EQ(h.stored(pendingRevealsKey("U")), R"(["m1"])");
    syncs.answer(revealsOf({"match:m1"}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.stored(accountRevealsKey("U")), R"({"entries":{"match:m1":true},"since":null})");
    EXPECT_EQ(h.stored(pendingRevealsKey("U")), "[]");
}

TEST_F(RevealsTest, TheValuesFollowTheSignedInUser) {
    h.store->values[hideGameScoresKey("B")] = "false";
    start();
    h.signIn("A", {"T"});
    syncs.answer(revealsOf({"match:a-server"}));
    h.clock.flushMicrotasks();
    reveal("a-local");
    EXPECT_EQ(revealed(), (std::set<std::string>{"a-local", "a-server"}));
    EXPECT_TRUE(h.container->read(hideGameScoresProvider));

    h.signOut();
    EXPECT_TRUE(revealed().empty());
    h.signIn("B", {"T"});
    EXPECT_TRUE(revealed().empty()) << "nothing of the previous user, also while B synchronises";
    EXPECT_FALSE(h.container->read(hideGameScoresProvider));
    EXPECT_EQ(calls.back().matches, std::vector<std::string>{});

    h.signIn("A", {"T"});
    EXPECT_EQ(revealed(), (std::set<std::string>{"a-local", "a-server"}));
}

TEST_F(RevealsTest, TheBoundaryPrefersTheServerThenTheLocalCopyThenTheOlderKey) {
    h.store->values[revealBoundaryKey("U")] = "300";
    h.store->values[revealBoundaryKey("V")] = "300";
    h.store->values[accountRevealsKey("U")] = R"({"entries":{},"since":200})";
    start();
    h.signIn("V", {"T"});
    syncs.answer(revealsOf({}));
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.container->read(matchResultsSinceProvider), 300);
    h.signIn("U", {"T"});
    EXPECT_EQ(h.container->read(matchResultsSinceProvider), 200) << "while the synchronisation runs";
    syncs.answer(revealsOf({}, 100));
    h.clock.flushMicrotasks();
    EXPECT_EQ(h.container->read(matchResultsSinceProvider), 100);
    h.signOut();
    EXPECT_EQ(h.container->read(matchResultsSinceProvider), std::nullopt);
}

TEST(RevealLocalCopies, AnythingUnreadableIsEmpty) {
    MemoryKeyValueStore store;
    for (const char* text : {"", "not json", "{}", R"(["a",1])", R"("a")", "null"}) {
        store.values[pendingRevealsKey("U")] = text;
        EXPECT_TRUE(storedPendingReveals(store, "U").empty()) << text;
    }
    for (const char* text : {"", "[1]", R"({"entries":[]})", R"({"entries":{},"since":"x"})"}) {
        store.values[accountRevealsKey("U")] = text;
        EXPECT_EQ(storedAccountReveals(store, "U"), AccountReveals{}) << text;
    }
    store.values[accountRevealsKey("U")] = R"({"entries":{"match:a":true,"match:b":false,"match:c":1}})";
    EXPECT_EQ(storedAccountReveals(store, "U").revealedMatchIds(), std::vector<std::string>{"a"});
    for (const char* text : {"", "12x", "1.5", " 7"}) {
        store.values[revealBoundaryKey("U")] = text;
        EXPECT_EQ(storedRevealBoundary(store, "U"), std::nullopt) << text;
    }
    store.values[revealBoundaryKey("U")] = "-7";
    EXPECT_EQ(storedRevealBoundary(store, "U"), -7);
}

}  // namespace
}  // namespace hv::testing
