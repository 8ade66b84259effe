// The server preferences: the value conversions both ways, the serial write queue (local at once,
// failures never blocking, cut off by a session change), the merge after sign-in and the session
// reset, over a local store in memory and a server whose answers the test controls.

#include "src/state/preference_sync.h"

#include <gtest/gtest.h>

#include <deque>

#include "src/api/errors.h"
#include "src/state/preferences_store.h"
#include "src/state/ui_selections.h"
#include "src/utils/home_dashboard_settings.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using ui::Json;

// A server whose writes complete at once unless the test holds them, and whose read waits for the
// test.
class FakeServer final : public PreferenceServer {
public:
    ui::Future<AllPreferences> getAllPreferences() override {
        ++reads;
        return read.future();
    }
    ui::Future<void> setPreference(const SetPreferenceRequest& request) override {
        sent.push_back(request);
        if (!held.empty()) {
            auto completer = held.front();
            held.pop_front();
            return completer.future();
        }
        if (failNext > 0) {
            --failNext;
            return ui::Future<void>::error(ApiError("InternalServerError", "down", 500));
        }
        return ui::Future<void>::value();
    }

    void answer(
        std::vector<std::pair<std::string, std::pair<std::string, std::optional<std::string>>>> settings) {
        std::vector<UserPreference> list;
        for (auto& [key, value] : settings) {
            list.emplace_back(UserPreference::Fields{key, value.first, value.second});
        }
        read.complete(AllPreferences(AllPreferences::Fields{std::move(list)}));
    }
    std::vector<std::string> sentKeys() const {
        std::vector<std::string> keys;
        for (const auto& request : sent) keys.push_back(request.key());
        return keys;
    }
    const SetPreferenceRequest* sentFor(const std::string& key) const {
        for (const auto& request : sent) {
            if (request.key() == key) return &request;
        }
        return nullptr;
    }

    ui::Completer<AllPreferences> read;
    int reads = 0;
    std::vector<SetPreferenceRequest> sent;
    std::deque<ui::Completer<void>> held;
    int failNext = 0;
};

class PreferenceSyncTest : public ::testing::Test {
protected:
    PreferenceSyncTest() { resetPreferenceSyncForTesting(); }
    ~PreferenceSyncTest() override { resetPreferenceSyncForTesting(); }

    SitePreferences local() const { return store.current(); }
    void setLocal(const std::function<void(SitePreferences&)>& change) {
        SitePreferences next = store.current();
        change(next);
        store.update(next);
    }

    ui::FakeClock clock;
    MemoryKeyValueStore storage;
    PreferencesStore store{PreferencesStore::Options{&storage, /*synchronous*/ true}};
    ScopedPreferencesStoreOverride useStore{store};
    FakeServer server;
};

const PreferenceDefinition& definition(const char* key) {
    return *preferenceDefinition(key);
}

TEST(PreferenceTable, ConvertsClientValuesForTheServer) {
    struct Case {
        const char* key;
        Json value;
        ServerPreferenceValue expected;
    };
    const std::string dashboardDefaults = HomeDashboardSettings::defaults(false).encode();
    const Case cases[] = {
        {"ShowActiveBids", Json(false), {std::nullopt, "Disabled"}},
        {"ShowActiveBids", Json(true), {std::nullopt, "Enabled"}},
        {"TacticAutosave", Json(), {std::nullopt, "Disabled"}},
        {"SiteSkin", Json("red"), {std::nullopt, "Red"}},
        {"CardSize", Json("huge"), {std::nullopt, ""}},
        {"DefaultLanguage", Json("pt-PT"), {std::nullopt, "EuropeanPortuguese"}},
        {"InterfaceLevel", Json("allstar"), {std::nullopt, "AllStar"}},
        {"UiCustomization", Json(R"({"theme":"x"})"), {R"({"theme":"x"})", "Text"}},
        {"HomeDashboard", Json("{}"), {dashboardDefaults, "Text"}},
        {"ListPreferences", Json("not json"), {"{}", "Text"}},
        {"SidebarOrder",
         Json::array({"home"}),
         {R"(["pinned","home","calendar","manage-club","competitions","national-basketball","community"])",
          "Text"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(toServerPreference(definition(c.key), c.value), c.expected);
    }
    EXPECT_EQ(preferenceDefinitions().size(), 24u);
    EXPECT_EQ(clientLanguageByServer("Bostonian"), "en-x-hv");
}

TEST_F(PreferenceSyncTest, ReadsServerValuesIntoClientValues) {
    setLocal([](SitePreferences& p) { p.language = "de"; });
    struct Case {
        const char* key;
        const char* value;
        std::optional<std::string> additional;
        Json expected;
    };
    const Case cases[] = {
        {"ShowCoachOrlo", "Enabled", std::nullopt, Json(true)},
        {"ShowCoachOrlo", "enabled", std::nullopt, Json(false)},
        {"SiteSkin", "Beige", std::nullopt, Json("beige")},
        {"DefaultLanguage", "Klingon", std::nullopt, Json("de")},  // the local language stays
        {"InterfaceLayout", "Weird", std::nullopt, Json("modern")},
        {"ListPreferences", "Text", std::nullopt, Json("{}")},
        {"HomeDashboard", "Text", std::nullopt, Json(HomeDashboardSettings::defaults(false).encode())},
        {"UiCustomization", "Text", std::nullopt, Json("")},
        {"SidebarOrder", "Text", "not json",
         Json::array({"pinned", "home", "calendar", "manage-club", "competitions", "national-basketball",
                      "community"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.value);
        const UserPreference preference(UserPreference::Fields{c.key, c.value, c.additional});
        EXPECT_EQ(fromServerPreference(definition(c.key), preference), c.expected);
    }
}

TEST_F(PreferenceSyncTest, ASaveAppliesLocallyAtOnceAndWritesInOrder) {
    ui::Completer<void> first;
    server.held.push_back(first);
    auto firstWrite = saveServerPreference("SiteSkin", Json("red"), &server);
    auto secondWrite = saveServerPreference("SiteSkin", Json("blue"), &server);
    EXPECT_EQ(local().skin, "blue");  // visible and stored before any network work
    EXPECT_NE(storage.values[kPreferencesKey].find(R"("skin":"blue")"), std::string::npos);
    clock.flushMicrotasks();
    ASSERT_EQ(server.sent.size(), 1u);  // the second waits for the first
    EXPECT_EQ(server.sent[0].value(), "Red");
    EXPECT_TRUE(isPreferencePending("SiteSkin"));

    first.completeError(ApiError("InternalServerError", "down", 500));
    clock.flushMicrotasks();
    EXPECT_TRUE(firstWrite.hasError());  // the caller of the save sees its failure
    ASSERT_EQ(server.sent.size(), 2u);   // and the next write still goes out
    EXPECT_EQ(server.sent[1].value(), "Blue");
    EXPECT_EQ(server.sent[1].additionalText(), std::nullopt);
    EXPECT_TRUE(secondWrite.hasValue());
    EXPECT_FALSE(isPreferencePending("SiteSkin"));
    EXPECT_EQ(local().skin, "blue");  // no rollback

    const std::string before = storage.values[kPreferencesKey];
    auto unknown = saveServerPreference("NoSuchKey", Json(true), &server);
    clock.flushMicrotasks();
    EXPECT_TRUE(unknown.hasValue());
    EXPECT_EQ(storage.values[kPreferencesKey], before);
    EXPECT_EQ(server.sent.size(), 2u);
}

TEST_F(PreferenceSyncTest, ASessionChangeCutsOffQueuedWrites) {
    ui::Completer<void> first;
    server.held.push_back(first);
    savePreference("ShowActiveBids", Json(false), &server);
    savePreference("CardSize", Json("large"), &server);
    clock.flushMicrotasks();
    ASSERT_EQ(server.sent.size(), 1u);
    resetSitePreferencesForSession();  // sign-out while a write is out and another queued
    first.complete();
    clock.flushMicrotasks();
    EXPECT_EQ(server.sentKeys(), std::vector<std::string>{"ShowActiveBids"});
    EXPECT_FALSE(isPreferencePending("CardSize"));
}

TEST_F(PreferenceSyncTest, TheResetPutsThePerSessionFieldsBack) {
    setLocal([](SitePreferences& p) {
        p.listPreferences = R"({"roster.managed":{"pageSize":20}})";
        p.uiCustomization = R"({"theme":"modern-red"})";
        p.homeDashboard = HomeDashboardSettings::defaults(true).encode();
        p.interfaceLayout = "modern";
        p.interfaceLevel = "rookie";
        p.skin = "red";
    });
    storage.values[kLegacyHomeDashboardKey] = "{}";
    resetSitePreferencesForSession();
    clock.flushMicrotasks();
    EXPECT_EQ(local().listPreferences, "{}");
    EXPECT_EQ(local().uiCustomization, "");
    EXPECT_EQ(local().homeDashboard, "");
    EXPECT_EQ(storage.values.count(kLegacyHomeDashboardKey), 0u);
    EXPECT_EQ(local().interfaceLayout, "classic");
    EXPECT_EQ(local().interfaceLevel, "allstar");
    EXPECT_EQ(local().skin, "red");  // until the next merge
}

TEST_F(PreferenceSyncTest, AMergeTakesTheServerValuesAndResetsOrWritesWhatItLacks) {
    setLocal([](SitePreferences& p) {
        p.listPreferences = R"({"roster.managed":{"pageSize":20}})";
        p.showCoachOrlo = false;
        p.language = "it";
        p.tacticAutosave = true;
    });
    auto merged = hydrateSitePreferences(&server);
    clock.flushMicrotasks();
    server.answer({{"SiteSkin", {"Red", std::nullopt}},
                   {"DefaultLanguage", {"Klingon", std::nullopt}},
                   {"ShowActiveBids", {"Disabled", std::nullopt}}});
    clock.flushMicrotasks();
    EXPECT_TRUE(merged.hasValue());

    EXPECT_EQ(local().skin, "red");
    EXPECT_FALSE(local().showActiveBids);
    EXPECT_EQ(local().language, "it");         // a server name outside the table keeps the local one
    EXPECT_EQ(local().listPreferences, "{}");  // reset without a write
    EXPECT_EQ(local().tacticAutosave, std::nullopt);
    EXPECT_EQ(local().interfaceLevel, "veteran");  // a look preference held: the baseline of older accounts
    EXPECT_EQ(local().interfaceLayout, "modern");
    EXPECT_EQ(server.sentFor("ListPreferences"), nullptr);
    EXPECT_EQ(server.sentFor("TacticAutosave"), nullptr);
    EXPECT_EQ(server.sentFor("InterfaceLayout"), nullptr);
    EXPECT_EQ(server.sentFor("SiteSkin"), nullptr);
    ASSERT_NE(server.sentFor("ShowCoachOrlo"), nullptr);  // the local switch goes to the server
    EXPECT_EQ(server.sentFor("ShowCoachOrlo")->value(), "Disabled");
    ASSERT_NE(server.sentFor("InterfaceLevel"), nullptr);
    EXPECT_EQ(server.sentFor("InterfaceLevel")->value(), "Veteran");
    // Selections are built from the look the account chose before they existed.
    ASSERT_NE(server.sentFor("UiCustomization"), nullptr);
    EXPECT_EQ(*server.sentFor("UiCustomization")->additionalText(), local().uiCustomization);
    EXPECT_EQ(effectiveThemeId(local()), "legacy-modern-classic-red");
    EXPECT_EQ(effectiveInterfaceLevel(local()), "veteran");
}

TEST_F(PreferenceSyncTest, AMergeAgainstAnEmptyServerWritesTheFourLookDefaults) {
    setLocal([](SitePreferences& p) {
        p.skin = "green";
        p.portraitStyle = "modern";
        p.interfaceLayout = "modern";
        p.interfaceLevel = "rookie";
    });
    auto merged = hydrateSitePreferences(&server);
    clock.flushMicrotasks();
    server.answer({});
    clock.flushMicrotasks();
    EXPECT_EQ(local().skin, "dark");
    EXPECT_EQ(local().portraitStyle, "classic");
    EXPECT_EQ(local().interfaceLayout, "classic");
    EXPECT_EQ(local().interfaceLevel, "allstar");
    for (const char* key : {"SiteSkin", "PortraitStyle", "InterfaceLayout", "InterfaceLevel"}) {
        ASSERT_NE(server.sentFor(key), nullptr) << key;
    }
    EXPECT_EQ(server.sentFor("SiteSkin")->value(), "Dark");
    EXPECT_EQ(server.sentFor("InterfaceLayout")->value(), "Classic");
    EXPECT_EQ(server.sentFor("UiCustomization"), nullptr);
    EXPECT_EQ(server.sentFor("HomeDashboard"), nullptr);  // an empty local dashboard is not sent
}

TEST_F(PreferenceSyncTest, AnEditDuringTheReadWinsOverTheServer) {
    auto merged = hydrateSitePreferences(&server);
    clock.flushMicrotasks();
    const std::string mine = HomeDashboardSettings::defaults(true).encode();
    savePreference("HomeDashboard", Json(mine), &server);
    clock.flushMicrotasks();
    server.answer(
        {{"HomeDashboard", {"Text", R"({"backdrop":true})"}}, {"CardSize", {"Large", std::nullopt}}});
    clock.flushMicrotasks();
    EXPECT_EQ(local().homeDashboard, mine);
    EXPECT_EQ(local().cardSize, "large");
    const std::vector<std::string> keys = server.sentKeys();
    EXPECT_EQ(keys.front(), "HomeDashboard");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), "HomeDashboard"), 1);
    EXPECT_TRUE(merged.hasValue());
}

TEST_F(PreferenceSyncTest, AFailedReadChangesNothingAndANewSessionDropsTheMerge) {
    setLocal([](SitePreferences& p) { p.skin = "red"; });
    const SitePreferences before = local();
    auto failed = hydrateSitePreferences(&server);
    clock.flushMicrotasks();
    server.read.completeError(ApiError("InternalServerError", "down", 500));
    clock.flushMicrotasks();
    EXPECT_TRUE(failed.hasValue());  // never fails
    EXPECT_EQ(local(), before);
    EXPECT_TRUE(server.sent.empty());

    FakeServer later;
    auto dropped = hydrateSitePreferences(&later);
    clock.flushMicrotasks();
    resetSitePreferencesForSession();
    const SitePreferences afterReset = local();
    later.answer({{"SiteSkin", {"Blue", std::nullopt}}});
    clock.flushMicrotasks();
    EXPECT_TRUE(dropped.hasValue());
    EXPECT_EQ(local(), afterReset);
    EXPECT_TRUE(later.sent.empty());
}

// A storage whose asynchronous reads wait for the test.
class SlowStorage final : public MemoryKeyValueStore {
public:
    ui::Future<std::optional<std::string>> read(const std::string& key) override {
        return gate.future().then([this, key] { return readSync(key); });
    }
    ui::Completer<void> gate;
};

TEST(PreferenceSessionReset, AResetBeforeTheLoadKeepsTheStoredSessionFieldsFromComingBack) {
    ui::FakeClock clock;
    resetPreferenceSyncForTesting();
    SlowStorage storage;
    storage.values[kPreferencesKey] =
        R"({"listPreferences":"{\"a.b\":{\"pageSize\":5}}","uiCustomization":"{}","interfaceLayout":"modern",)"
        R"("interfaceLevel":"rookie","cardSize":"small"})";
    PreferencesStore store(PreferencesStore::Options{&storage});
    ScopedPreferencesStoreOverride useStore(store);
    resetSitePreferencesForSession();  // a sign-in while the stored record is still loading
    FakeServer server;
    savePreference("InterfaceLevel", Json("veteran"), &server);  // an edit of the new session
    storage.gate.complete();
    clock.flushMicrotasks();
    EXPECT_TRUE(store.loaded());
    EXPECT_EQ(store.current().listPreferences, "{}");
    EXPECT_EQ(store.current().uiCustomization, "");
    EXPECT_EQ(store.current().interfaceLayout, "classic");
    EXPECT_EQ(store.current().interfaceLevel, "veteran");  // edited in the new session: kept
    EXPECT_EQ(store.current().cardSize, "small");          // not a per-session field
    resetPreferenceSyncForTesting();
}

}  // namespace
}  // namespace hv
