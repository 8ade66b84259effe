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
    ui::Future<void> write(const std::string& key, const std::string& text) override {
        writes.push_back(key + "=" + text);
        if (refuse) return ui::Future<void>::error(std::runtime_error("disk full"));
        return MemoryKeyValueStore::write(key, text);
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
    EXPECT_EQ(store->readSync(hideGameScoresKey("U1")), std::optional<std::string>("true"));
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
    EXPECT_EQ(store->readSync(hideGameScoresKey("U1")), std::nullopt);
}

// The user of the shown results, switchable in a test.
class UserNotifier : public ui::Notifier<std::optional<std::string>> {
public:
    std::optional<std::string> build() override { return "U1"; }
    void set(std::optional<std::string> user) { setState(std::move(user)); }
};
inline const ui::NotifierProvider<UserNotifier> testUserProvider{{.name = "testUserProvider"}};

TEST_F(HideGameScoresTest, ANewUserStartsFromHisOwnSwitchAndTheOldKeyIsNoLongerWatched) {
    stored("U1", "false");
    ui::ProviderContainer container({
        matchResultUserProvider.overrideWith([](ui::Ref& ref) { return ref.watch(testUserProvider); }),
        matchResultsStoreProvider.overrideWithValue(std::shared_ptr<KeyValueStore>(store)),
    });
    auto subscription = container.listen(hideGameScoresProvider, [](const auto&, const bool&) {});
    EXPECT_FALSE(container.read(hideGameScoresProvider));
    container.read(testUserProvider.notifier())->set("U2");
    EXPECT_TRUE(container.read(hideGameScoresProvider));
    // A change of the first user's switch no longer reaches the state.
    store->MemoryKeyValueStore::write(hideGameScoresKey("U1"), "true");
    store->MemoryKeyValueStore::write(hideGameScoresKey("U1"), "false");
    EXPECT_TRUE(container.read(hideGameScoresProvider));
    store->MemoryKeyValueStore::write(hideGameScoresKey("U2"), "false");
    EXPECT_FALSE(container.read(hideGameScoresProvider));
    container.read(testUserProvider.notifier())->set(std::nullopt);
    EXPECT_TRUE(container.read(hideGameScoresProvider));
}

}  // namespace
}  // namespace hv
