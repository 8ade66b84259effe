// The site preferences record: defaults, each member's limits, the look-key rule, the sidebar and
// home dashboard normalisation, the page tab memory and the interface scale.

#include "src/state/site_preferences.h"

#include <gtest/gtest.h>

#include <cmath>

#include "src/config/key_value_store.h"
#include "src/state/home_dashboard_text.h"
#include "src/state/page_tab_memory.h"
#include "src/state/sidebar_order.h"
#include "src/state/ui_scale.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/state/providers.h"

namespace hv {
namespace {

using ui::Json;

SitePreferences read(const char* json) {
    return SitePreferences::fromJson(Json::parse(json));
}

std::vector<std::string> ids(std::initializer_list<const char*> list) {
    return std::vector<std::string>(list.begin(), list.end());
}

TEST(SitePreferences, EmptyOrNonObjectInputGivesTheDefaults) {
    for (const char* input : {"{}", "[]", "3", "null", "\"x\""}) {
        SCOPED_TRACE(input);
        const SitePreferences p = read(input);
        EXPECT_EQ(p, SitePreferences{});
        EXPECT_EQ(p.interfaceLayout, "classic");
        EXPECT_EQ(p.interfaceLevel, "allstar");
        EXPECT_EQ(p.listPreferences, "{}");
        EXPECT_TRUE(p.homeDashboard.empty());
        EXPECT_EQ(p.sidebarOrder, ids({"pinned", "home", "calendar", "manage-club", "competitions",
                                       "national-basketball", "community"}));
        EXPECT_TRUE(p.sidebarItems.empty());
    }
}

TEST(SitePreferences, EachMemberFallsBackOnItsOwn) {
    struct Case {
        const char* name;
        const char* json;
        std::function<bool(const SitePreferences&)> check;
    };
    const Case cases[] = {
        {"volume 0", R"({"matchViewerVolume":0})", [](auto& p) { return p.matchViewerVolume == 1; }},
        {"volume -3", R"({"matchViewerVolume":-3})", [](auto& p) { return p.matchViewerVolume == 1; }},
        {"volume 55.5", R"({"matchViewerVolume":55.5})", [](auto& p) { return p.matchViewerVolume == 56; }},
        {"volume 100.4", R"({"matchViewerVolume":100.4})",
         [](auto& p) { return p.matchViewerVolume == 100; }},
        {"volume text", R"({"matchViewerVolume":"50"})", [](auto& p) { return p.matchViewerVolume == 100; }},
        {"volume 1e400", R"({"matchViewerVolume":1e400})",
         [](auto& p) { return p.matchViewerVolume == 100; }},
        {"capital Modern", R"({"portraitStyle":"Modern"})",
         [](auto& p) { return p.portraitStyle == "classic"; }},
        {"autosave text", R"({"tacticAutosave":"true"})", [](auto& p) { return !p.tacticAutosave; }},
        {"autosave false", R"({"tacticAutosave":false})", [](auto& p) { return p.tacticAutosave == false; }},
        {"unknown language", R"({"language":"xx"})", [](auto& p) { return p.language == "en"; }},
        {"regional language", R"({"language":"pt-PT"})", [](auto& p) { return p.language == "pt-PT"; }},
        {"height unit", R"({"heightUnit":"cubits"})", [](auto& p) { return p.heightUnit == "auto"; }},
        {"card size", R"({"cardSize":"large"})", [](auto& p) { return p.cardSize == "large"; }},
        {"sound off", R"({"soundEffectsEnabled":false})", [](auto& p) { return !p.soundEffectsEnabled; }},
        {"sound as number", R"({"soundEffectsEnabled":0})", [](auto& p) { return p.soundEffectsEnabled; }},
        {"hidden events", R"({"matchViewerHiddenEventTypes":["Foul",3,"Timeout"]})",
         [](auto& p) {
             return p.matchViewerHiddenEventTypes == ids({"Foul", "Timeout"});
         }},
        {"list prefs number", R"({"listPreferences":7})", [](auto& p) { return p.listPreferences == "{}"; }},
        {"empty dashboard stays empty", R"({"homeDashboard":""})",
         [](auto& p) { return p.homeDashboard.empty(); }},
        {"dashboard {} is normalised", R"({"homeDashboard":"{}"})",
         [](auto& p) { return p.homeDashboard == normalizeHomeDashboardText(std::nullopt); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.check(read(c.json)));
    }
}

TEST(SitePreferences, ALookMemberMeansAnOlderRecordWithModernLayoutAndVeteranLevel) {
    const SitePreferences invalidSkin = read(R"({"skin":"purple"})");
    EXPECT_EQ(invalidSkin.skin, "dark");
    EXPECT_EQ(invalidSkin.interfaceLayout, "modern");
    EXPECT_EQ(invalidSkin.interfaceLevel, "veteran");
    const SitePreferences explicitLevel = read(R"({"uiCustomization":"","interfaceLevel":"rookie"})");
    EXPECT_EQ(explicitLevel.interfaceLevel, "rookie");
    EXPECT_EQ(explicitLevel.interfaceLayout, "modern");
}

TEST(SitePreferences, JsonFormHas29MembersInOrderAndRoundTrips) {
    SitePreferences p;
    p.language = "it";
    p.tacticAutosave = true;
    p.homeDashboard = normalizeHomeDashboardText(R"({"backdrop":true})");
    const Json sidebar = Json::parse(R"({"sections":["home"],"items":{"home":["page:roster"]}})");
    p.sidebarOrder = parseSidebarOrder(sidebar);
    p.sidebarItems = parseSidebarItems(sidebar);
    const Json json = p.toJson();
    ASSERT_EQ(json.size(), 29u);
    std::size_t i = 0;
    for (const auto& [key, value] : json.asObject()) EXPECT_EQ(key, SitePreferences::memberNames()[i++]);
    EXPECT_TRUE(json["homeDashboard"].isString());
    EXPECT_TRUE(json["sidebarOrder"].isObject());
    EXPECT_TRUE(SitePreferences{}.toJson()["tacticAutosave"].isNull());
    EXPECT_EQ(SitePreferences::fromJson(Json::parse(json.dump())), p);
}

TEST(SidebarOrder, SectionsAreCompletedInCanonicalOrder) {
    struct Case {
        const char* stored;
        std::vector<std::string> sections;
    };
    const auto canonical = ids(
        {"pinned", "home", "calendar", "manage-club", "competitions", "national-basketball", "community"});
    const Case cases[] = {
        {"null", canonical},
        {"7", canonical},
        {"[]", canonical},
        {R"(["home","chat","pinned"])", ids({"home", "community", "pinned", "calendar", "manage-club",
                                             "competitions", "national-basketball"})},
        {R"(["home","chat"])", ids({"pinned", "home", "community", "calendar", "manage-club", "competitions",
                                    "national-basketball"})},
        {R"(["community","home","home",4,"bogus"])",
         ids({"pinned", "community", "home", "calendar", "manage-club", "competitions",
              "national-basketball"})},
        {R"({"sections":["calendar"]})", ids({"pinned", "calendar", "home", "manage-club", "competitions",
                                              "national-basketball", "community"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const Json stored = Json::parse(c.stored);
        EXPECT_EQ(parseSidebarOrder(stored), c.sections);
        EXPECT_TRUE(parseSidebarItems(stored).empty());
        EXPECT_TRUE(sidebarOrderToJson(parseSidebarOrder(stored), {}).isArray());
    }
}

TEST(SidebarOrder, EntriesAreFilteredDeduplicatedAndCapped) {
    ui::JsonArray many;
    for (int i = 0; i < 105; ++i) many.emplace_back("page:p" + std::to_string(i));
    const std::string longest = "page:" + std::string(79, 'a');  // 84 characters
    ui::JsonObject items;
    items.set("home", Json::array({"page:roster", "pin:Player.Page@team_1", "page:Roster", "pin:", "pin:x@",
                                   Json(longest + "a"), Json(longest), 5}));
    items.set("community", Json::array({"page:roster", "pin:Chat"}));
    items.set("calendar", Json(std::move(many)));
    items.set("unknown", Json::array({"page:lost"}));
    const Json stored =
        Json::object({{"sections", Json::array({"home"})}, {"items", Json(std::move(items))}});

    const SidebarItems parsed = parseSidebarItems(stored);
    // Only the sections the value lists, in canonical order.
    ASSERT_EQ(parsed.size(), 3u);
    EXPECT_EQ(parsed[0].first, "home");
    EXPECT_EQ(parsed[0].second, ids({"page:roster", "pin:Player.Page@team_1", longest.c_str()}));
    EXPECT_EQ(parsed[1].first, "calendar");
    EXPECT_EQ(parsed[1].second.size(), 97u);  // 100 in all
    EXPECT_EQ(parsed[2].first, "community");
    EXPECT_EQ(parsed[2].second, ids({}));  // the repeat and the 101st key dropped

    const Json written = sidebarOrderToJson(parseSidebarOrder(stored), parsed);
    ASSERT_TRUE(written.isObject());
    EXPECT_EQ(written["items"].size(), 3u);
    EXPECT_EQ(parseSidebarItems(written), parsed);

    // A listed section keeps the object form even without entries.
    const Json emptyList = Json::parse(R"({"sections":["home"],"items":{"home":[]}})");
    EXPECT_EQ(parseSidebarItems(emptyList), (SidebarItems{{"home", {}}}));
    EXPECT_TRUE(sidebarOrderToJson(parseSidebarOrder(emptyList), parseSidebarItems(emptyList)).isObject());
}

TEST(SitePreferences, ValuesByClientKeyAndValidatedChanges) {
    SitePreferences p =
        read(R"({"sidebarOrder":{"sections":["community","home"],"items":{"home":["page:x"]}}})");
    EXPECT_EQ(p.valueOf("sidebarOrder"), Json::array({"pinned", "community", "home", "calendar",
                                                      "manage-club", "competitions", "national-basketball"}));
    EXPECT_EQ(p["language"], Json("en"));
    EXPECT_TRUE(p.valueOf("noSuchKey").isNull());
    EXPECT_TRUE(p["tacticAutosave"].isNull());

    // Changed through the JSON form: validated like stored data.
    EXPECT_EQ(applyPreferenceValue(p, "cardSize", Json("large")).cardSize, "large");
    EXPECT_EQ(applyPreferenceValue(p, "cardSize", Json("huge")).cardSize, "medium");
    EXPECT_EQ(applyPreferenceValue(p, "matchViewerVolume", Json(0)).matchViewerVolume, 1);
    EXPECT_EQ(applyPreferenceValue(p, "bogus", Json(1)), p);
    const SitePreferences cleared = applyPreferenceValue(p, "sidebarOrder", Json::array({"home"}));
    EXPECT_TRUE(cleared.sidebarItems.empty());
    EXPECT_EQ(cleared.sidebarOrder.front(), "pinned");

    p.tacticAutosave = true;
    SitePreferences copy = p;
    copy.tacticAutosave.reset();  // an explicit null clears
    EXPECT_FALSE(copy == p);
    EXPECT_EQ(p.hash(), SitePreferences(p).hash());
    EXPECT_EQ(p.toString().rfind("SitePreferences({\"language\":\"en\"", 0), 0u);
}

TEST(HomeDashboardText, NormalisesAnyStoredText) {
    const std::string defaults =
        R"({"order":["headlines","mobile-headlines","latest-result","match","bids","week","shortcuts","calendar",)"
        R"("training","economy","project","city","season"],"shortcutExtras":[],"hidden":["mobile-headlines"],)"
        R"("backdrop":false,"showClubHeader":true})";
    struct Case {
        std::optional<std::string_view> stored;
        std::string expected;
    };
    const Case cases[] = {
        {std::nullopt, defaults},
        {"", defaults},
        {"{}", defaults},
        {"not json", defaults},
        {"[1]", defaults},
        {R"({"order":["week","match","headlines"]})",
         R"({"order":["week","shortcuts","latest-result","match","headlines","mobile-headlines","bids","calendar",)"
         R"("training","economy","project","city","season"],"shortcutExtras":[],"hidden":["mobile-headlines"],)"
         R"("backdrop":false,"showClubHeader":true})"},
        {R"({"order":["season","headlines","bogus","season"],"hidden":["city","nope"],"shortcutExtras":["tactics","tactics","finance"],"backdrop":"true","showClubHeader":null})",
         R"({"order":["season","headlines","mobile-headlines","latest-result","match","bids","week","shortcuts",)"
         R"("calendar","training","economy","project","city"],"shortcutExtras":["tactics"],)"
         R"("hidden":["mobile-headlines","city"],"backdrop":false,"showClubHeader":true})"},
        {R"({"order":["mobile-headlines","shortcuts","latest-result"],"backdrop":true,"showClubHeader":false})",
         R"({"order":["mobile-headlines","shortcuts","latest-result","headlines","match","bids","week","calendar",)"
         R"("training","economy","project","city","season"],"shortcutExtras":[],"hidden":[],)"
         R"("backdrop":true,"showClubHeader":false})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        EXPECT_EQ(normalizeHomeDashboardText(c.stored), c.expected);
    }
}

TEST(PageTabMemory, FillsFromStorageOnlyWhenEnabledIsTheBooleanTrue) {
    struct Case {
        const char* stored;
        bool enabled;
        std::map<std::string, std::string> tabs;
    };
    const Case cases[] = {
        {R"({"enabled":false,"tabs":{"a:sub":"b"}})", false, {}},
        {R"({"enabled":"true","tabs":{"a:sub":"b"}})", false, {}},
        {R"({"enabled":true,"tabs":{"a:sub":1,"b:sub":"c"}})", true, {{"b:sub", "c"}}},
        {R"({"enabled":true,"tabs":[]})", true, {}},
        {"{broken", false, {}},
        {"[]", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        MemoryKeyValueStore store;
        store.values[PageTabMemory::kKey] = c.stored;
        PageTabMemory memory(store);
        EXPECT_EQ(memory.enabled(), c.enabled);
        EXPECT_EQ(memory.tabs(), c.tabs);
    }
    MemoryKeyValueStore empty;
    EXPECT_FALSE(PageTabMemory(empty).enabled());
}

TEST(PageTabMemory, RemembersPerScreenAndParameterWhileEnabled) {
    ui::FakeClock clock;
    MemoryKeyValueStore store;
    PageTabMemory memory(store);
    const std::vector<std::string> tabs = {"overview", "stats", "bio"};
    memory.remember("Roster", "sub", "stats");
    EXPECT_EQ(memory.remembered("Roster", "sub", tabs), std::nullopt);  // off: nothing remembered
    int notices = 0;
    auto remove = memory.addListener([&] { ++notices; });
    memory.setEnabled(true);
    memory.remember("Roster", "sub", "stats");
    clock.flushMicrotasks();
    EXPECT_EQ(store.values[PageTabMemory::kKey], R"({"enabled":true,"tabs":{"Roster:sub":"stats"}})");
    EXPECT_EQ(PageTabMemory(store).remembered("Roster", "sub", tabs), "stats");
    EXPECT_EQ(memory.remembered("Roster", "view", tabs), std::nullopt);
    // A tab the screen no longer offers opens the default one.
    EXPECT_EQ(memory.remembered("Roster", "sub", {"overview"}), std::nullopt);

    store.failWrites = true;  // a failed write is dropped and the next one still goes out
    memory.remember("Roster", "sub", "bio");
    store.failWrites = false;
    memory.remember("Draft", "view", "board");
    clock.flushMicrotasks();
    EXPECT_EQ(store.values[PageTabMemory::kKey],
              R"({"enabled":true,"tabs":{"Draft:view":"board","Roster:sub":"bio"}})");

    memory.setEnabled(false);
    clock.flushMicrotasks();
    EXPECT_EQ(store.values[PageTabMemory::kKey], R"({"enabled":false,"tabs":{}})");
    EXPECT_TRUE(memory.tabs().empty());
    EXPECT_EQ(notices, 2);
    remove();
}

TEST(UiScale, RoundsToFivesWithinLimits) {
    struct Case {
        std::optional<std::string> stored;
        int percent;
    };
    const Case cases[] = {{std::nullopt, 100}, {"", 100},    {"big", 100}, {"110", 110},  {"112", 110},
                          {"113", 115},        {"50", 80},   {"77", 80},   {"87.4", 85},  {"102.5", 105},
                          {"200", 130},        {"400", 130}, {" 95 ", 95}, {"97.5", 100}, {"12abc", 100},
                          {"inf", 100},        {"nan", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        EXPECT_EQ(uiScaleFromStored(c.stored), c.percent);
    }
}

TEST(UiScale, SetPercentNormalisesAndWritesOnlyChanges) {
    ui::FakeClock clock;
    auto store = std::make_shared<MemoryKeyValueStore>();
    store->values[kUiScaleKey] = "102.5";
    ui::ProviderContainer container({uiScaleStoreProvider.overrideWithValue(store)});
    EXPECT_EQ(container.read(uiScaleProvider), 105);
    auto notifier = container.read(uiScaleProvider.notifier());
    notifier->setPercent(87.4);
    EXPECT_EQ(container.read(uiScaleProvider), 85);
    notifier->setPercent(103);
    notifier->setPercent(104);  // still 105: nothing written
    clock.flushMicrotasks();
    EXPECT_EQ(store->values[kUiScaleKey], "105");
    EXPECT_EQ(store->writeCount, 2);
    notifier->setPercent(std::nan(""));
    EXPECT_EQ(container.read(uiScaleProvider), 100);
}

}  // namespace
}  // namespace hv
