// The preferences store over a storage whose reads the test releases: edits made during the load,
// write order and failures, the older dashboard entry, and the synchronous form.

#include "src/state/preferences_store.h"

#include <gtest/gtest.h>

#include "src/state/home_dashboard_text.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

// A storage whose reads wait until the test opens the gate, and whose writes can fail one by one.
class GatedStore final : public KeyValueStore {
public:
    ui::Future<std::optional<std::string>> read(const std::string& key) override {
        return gate_.future().then([this, key] { return memory.readSync(key); });
    }
    std::optional<std::string> readSync(const std::string& key) override { return memory.readSync(key); }
    ui::Future<void> write(const std::string& key, const std::string& value) override {
        writes.emplace_back(key, value);
        if (failNextWrites > 0) {
            --failNextWrites;
            return ui::Future<void>::error(std::runtime_error("disk full"));
        }
        return memory.write(key, value);
    }
    ui::Future<void> remove(const std::string& key) override {
        removals.push_back(key);
        return memory.remove(key);
    }
    ui::Future<void> warmUp() override { return gate_.future(); }

    void open() { gate_.complete(); }

    MemoryKeyValueStore memory;
    std::vector<std::pair<std::string, std::string>> writes;
    std::vector<std::string> removals;
    int failNextWrites = 0;

private:
    ui::Completer<void> gate_;
};

class PreferencesStoreTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    GatedStore storage;
    std::vector<SitePreferences> heard;

    std::unique_ptr<PreferencesStore> makeStore(bool synchronous = false) {
        auto store = std::make_unique<PreferencesStore>(PreferencesStore::Options{&storage, synchronous});
        remove_ = store->addListener([this](const SitePreferences& p) { heard.push_back(p); });
        return store;
    }
    SitePreferences stored() {
        return SitePreferences::fromJson(ui::Json::parse(*storage.memory.readSync(kPreferencesKey)));
    }

private:
    ui::Remover remove_;
};

TEST_F(PreferencesStoreTest, AnEditDuringTheLoadSurvivesItAndIsWrittenOnce) {
    storage.memory.values[kPreferencesKey] = R"({"language":"de","skin":"red","cardSize":"small"})";
    auto store = makeStore();
    auto next = store->current();
    next.skin = "light";
    store->update(next);
    EXPECT_EQ(store->current().skin, "light");  // visible at once
    clock.flushMicrotasks();
    EXPECT_TRUE(storage.writes.empty());  // nothing is written before the load

    storage.open();
    clock.flushMicrotasks();
    EXPECT_TRUE(store->ready().hasValue());
    EXPECT_EQ(store->current().skin, "light");     // the edit wins over the stored member
    EXPECT_EQ(store->current().language, "de");    // the other members come from storage
    EXPECT_EQ(store->current().cardSize, "small");
    ASSERT_EQ(storage.writes.size(), 1u);
    EXPECT_EQ(stored(), store->current());
    EXPECT_EQ(heard.size(), 2u);  // the update, then the load
    EXPECT_EQ(heard.back(), store->current());
}

TEST_F(PreferencesStoreTest, ALoadWithoutEditsWritesNothingAndUnreadableTextGivesDefaults) {
    for (const char* text : {"[]", "42", "{oops", ""}) {
        SCOPED_TRACE(text);
        GatedStore gated;
        gated.memory.values[kPreferencesKey] = text;
        PreferencesStore store(PreferencesStore::Options{&gated});
        gated.open();
        clock.flushMicrotasks();
        EXPECT_TRUE(store.loaded());
        EXPECT_EQ(store.current(), SitePreferences{});
        EXPECT_TRUE(gated.writes.empty());
    }
}

TEST_F(PreferencesStoreTest, WritesGoOutInOrderAndAFailedOneDoesNotStopTheNext) {
    auto store = makeStore();
    storage.open();
    clock.flushMicrotasks();
    storage.failNextWrites = 1;
    for (const char* language : {"it", "fr", "es"}) {
        auto next = store->current();
        next.language = language;
        store->update(next);
    }
    clock.flushMicrotasks();
    ASSERT_EQ(storage.writes.size(), 3u);
    EXPECT_NE(storage.writes[0].second.find(R"("language":"it")"), std::string::npos);
    EXPECT_NE(storage.writes[1].second.find(R"("language":"fr")"), std::string::npos);
    EXPECT_NE(storage.writes[2].second.find(R"("language":"es")"), std::string::npos);
    EXPECT_EQ(stored().language, "es");
    EXPECT_TRUE(store->pendingWrites().hasValue());
}

TEST_F(PreferencesStoreTest, TheOlderDashboardEntryIsMigratedOnlyWhenThePreferencesLackOne) {
    const std::string legacy = R"({"order":["season"],"backdrop":true})";
    struct Case {
        const char* name;
        std::optional<std::string> preferences;
        std::string expectedDashboard;
    };
    const Case cases[] = {
        {"no preferences", std::nullopt, normalizeHomeDashboardText(legacy)},
        {"preferences without the member", R"({"language":"it"})", normalizeHomeDashboardText(legacy)},
        {"member present but empty", R"({"homeDashboard":""})", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GatedStore gated;
        if (c.preferences) gated.memory.values[kPreferencesKey] = *c.preferences;
        gated.memory.values[kLegacyHomeDashboardKey] = legacy;
        PreferencesStore store(PreferencesStore::Options{&gated});
        gated.open();
        clock.flushMicrotasks();
        EXPECT_EQ(store.current().homeDashboard, c.expectedDashboard);
        EXPECT_TRUE(gated.writes.empty());  // the migrated value goes out with the next write
    }
}

TEST_F(PreferencesStoreTest, ResettingTheDashboardRemovesTheOlderEntryOnlyWhenOneIsSet) {
    auto store = makeStore();
    storage.open();
    clock.flushMicrotasks();
    store->resetHomeDashboard();
    clock.flushMicrotasks();
    EXPECT_TRUE(storage.removals.empty());
    EXPECT_TRUE(storage.writes.empty());

    auto next = store->current();
    next.homeDashboard = normalizeHomeDashboardText("{}");
    store->update(next);
    store->resetHomeDashboard();
    clock.flushMicrotasks();
    EXPECT_EQ(storage.removals, std::vector<std::string>{kLegacyHomeDashboardKey});
    EXPECT_TRUE(store->current().homeDashboard.empty());
    EXPECT_TRUE(stored().homeDashboard.empty());
}

TEST_F(PreferencesStoreTest, TheSynchronousStoreIsLoadedAtOnceAndTellsNoOneAboutTheLoad) {
    storage.memory.values[kPreferencesKey] = R"({"skin":"beige"})";
    auto store = makeStore(true);
    EXPECT_TRUE(store->loaded());
    EXPECT_TRUE(store->ready().isComplete());
    EXPECT_EQ(store->current().skin, "beige");
    EXPECT_TRUE(heard.empty());
    auto next = store->current();
    next.showOnLiveMap = false;
    store->update(next);
    EXPECT_FALSE(stored().showOnLiveMap);  // written without waiting
}

TEST_F(PreferencesStoreTest, ARemovedListenerIsNotCalledAndAThrowingOneDoesNotStopOthers) {
    auto store = makeStore();
    auto remove = store->addListener([](const SitePreferences&) { throw std::runtime_error("listener"); });
    int later = 0;
    auto removeLater = store->addListener([&later](const SitePreferences&) { ++later; });
    store->update(store->current());
    EXPECT_EQ(later, 1);
    removeLater();
    store->update(store->current());
    EXPECT_EQ(later, 1);
    EXPECT_EQ(heard.size(), 2u);
    remove();
}

}  // namespace
}  // namespace hv
