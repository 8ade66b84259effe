#include "src/api/scores/hide_game_scores.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/state/match_results.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

// An in-memory store that remembers the writes it was asked for and can refuse them.
class RecordingStore : public MemoryKeyValueStore {
public:
    ui::Future<void> write(std::string key, std::string text) override {
        writes.push_back(key + "=" + text);
        if (refuse) return ui::Future<void>::error(std::runtime_error("disk full"));
        return MemoryKeyValueStore::write(std::move(key), std::move(text));
    }
    std::vector<std::string> writes;
    bool refuse = false;
};

class HideGameScoresTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    std::shared_ptr<RecordingStore> store = std::make_shared<RecordingStore>();

    std::unique_ptr<ui::ProviderContainer> containerFor(std::optional<std::string> userId) {
        return std::make_unique<ui::ProviderContainer>(std::vector<ui::ProviderOverride>{
            matchResultUserProvider.overrideWithValue(std::move(userId)),
            matchResultsStoreProvider.overrideWithValue(std::shared_ptr<KeyValueStore>(store))});
    }
    void stored(const std::string& userId, const std::string& text) {
        store->MemoryKeyValueStore::write(hideGameScoresKey(userId), text);
        store->writes.clear();
    }
};

TEST_F(HideGameScoresTest, ScoresAreHiddenUnlessTheUserStoredFalse) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        bool hidden;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, true},
        {"false", "false", false},
        {"true", "true", true},
        {"no", "no", true},
        {"empty", "", true},
        {"False", "False", true},
    };
    int user = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "U" + std::to_string(++user);
        if (c.stored) stored(id, *c.stored);
        auto container = containerFor(id);
        EXPECT_EQ(container->read(hideGameScoresProvider), c.hidden);
    }
}

TEST_F(HideGameScoresTest, SignedOutTheScoresStayHiddenAndNothingIsStored) {
    auto container = containerFor(std::nullopt);
    EXPECT_TRUE(container->read(hideGameScoresProvider));
    container->read(hideGameScoresProvider.notifier())->setEnabled(false);
    clock.flushMicrotasks();
    EXPECT_TRUE(container->read(hideGameScoresProvider));
    EXPECT_TRUE(store->writes.empty());
}

TEST_F(HideGameScoresTest, QuickSwitchesAreStoredInOrderAndOwnWritesDoNotFlipTheState) {
    auto container = containerFor("U1");
    std::vector<bool> seen;
    auto subscription = container->listen(hideGameScoresProvider,
                                          [&](const auto&, const bool& next) { seen.push_back(next); });
    auto notifier = container->read(hideGameScoresProvider.notifier());
    notifier->setEnabled(true);  // already on: nothing
    notifier->setEnabled(false);
    EXPECT_FALSE(container->read(hideGameScoresProvider));  // at once, before the store has it
    notifier->setEnabled(true);
    // Another writer's change while this notifier's writes are pending does not move the state.
    store->MemoryKeyValueStore::write(hideGameScoresKey("U1"), "false");
    EXPECT_TRUE(container->read(hideGameScoresProvider));
    clock.flushMicrotasks();
    EXPECT_EQ(store->writes,
              (std::vector<std::string>{"hv.hide-game-scores.U1=false", "hv.hide-game-scores.U1=true"}));
    EXPECT_EQ(store->read(hideGameScoresKey("U1")), std::optional<std::string>("true"));
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    // With nothing pending, a change of the key by someone else is followed.
    store->MemoryKeyValueStore::write(hideGameScoresKey("U1"), "false");
    EXPECT_FALSE(container->read(hideGameScoresProvider));
    store->MemoryKeyValueStore::write(hideGameScoresKey("U1"), "maybe");
    EXPECT_TRUE(container->read(hideGameScoresProvider));
}

TEST_F(HideGameScoresTest, AFailedWriteIsLoggedAndTheChoiceStays) {
    store->refuse = true;
    auto container = containerFor("U1");
    ui::DebugLogCapture log;
    container->read(hideGameScoresProvider.notifier())->setEnabled(false);
    clock.flushMicrotasks();
    EXPECT_FALSE(container->read(hideGameScoresProvider));
    EXPECT_TRUE(log.contains("Could not persist score protection: disk full"));
    EXPECT_EQ(store->read(hideGameScoresKey("U1")), std::nullopt);
}

TEST_F(HideGameScoresTest, TheWatchEndsWithTheNotifier) {
    stored("U1", "false");
    {
        auto container = containerFor("U1");
        EXPECT_FALSE(container->read(hideGameScoresProvider));
        EXPECT_EQ(store->watchedKeyCount(), 1u);
    }
    clock.flushMicrotasks();
    EXPECT_EQ(store->watchedKeyCount(), 0u);
}

TEST(MemoryKeyValueStore, ListenersHearChangesOfTheirKeyOnly) {
    ui::FakeClock clock;
    MemoryKeyValueStore store;
    int a = 0;
    int b = 0;
    ui::Remover stopA = store.watch("a", [&] { ++a; });
    ui::Remover stopB = store.watch("b", [&] { ++b; });
    store.write("a", "1");
    store.write("a", "1");  // unchanged: nobody is told
    store.write("a", "2");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    stopA();
    stopA();
    store.write("a", "3");
    EXPECT_EQ(a, 2);
    EXPECT_EQ(store.watchedKeyCount(), 1u);
    stopB();
    EXPECT_EQ(store.watchedKeyCount(), 0u);
    auto orphan = std::make_unique<MemoryKeyValueStore>();
    ui::Remover late = orphan->watch("k", [] {});
    orphan.reset();
    late();  // the store is gone: nothing happens
}

}  // namespace
}  // namespace hv
