// The site preferences record: defaults, each member's limits, the look-key rule, the sidebar and
// home dashboard normalisation, the page tab memory and the interface scale.

#include "src/state/site_preferences.h"

#include <gtest/gtest.h>

#include "src/config/key_value_store.h"
#include "src/state/home_dashboard_text.h"
#include "src/state/page_tab_memory.h"
#include "src/state/sidebar_order.h"
#include "src/state/ui_scale.h"
#include "toolkit/core/fake_clock.h"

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
        EXPECT_EQ(p.sidebar.sections, ids({"pinned", "home", "calendar", "manage-club", "competitions",
                                           "national-basketball", "community"}));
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
        {"volume 100.4", R"({"matchViewerVolume":100.4})", [](auto& p) { return p.matchViewerVolume == 100; }},
        {"volume text", R"({"matchViewerVolume":"50"})", [](auto& p) { return p.matchViewerVolume == 100; }},
        {"volume 1e400", R"({"matchViewerVolume":1e400})", [](auto& p) { return p.matchViewerVolume == 100; }},
        {"capital Modern", R"({"portraitStyle":"Modern"})", [](auto& p) { return p.portraitStyle == "classic"; }},
        {"autosave text", R"({"tacticAutosave":"true"})", [](auto& p) { return !p.tacticAutosave; }},
        {"autosave false", R"({"tacticAutosave":false})", [](auto& p) { return p.tacticAutosave == false; }},
        {"unknown language", R"({"language":"xx"})", [](auto& p) { return p.language == "en"; }},
        {"regional language", R"({"language":"pt-PT"})", [](auto& p) { return p.language == "pt-PT"; }},
        {"height unit", R"({"heightUnit":"cubits"})", [](auto& p) { return p.heightUnit == "auto"; }},
        {"card size", R"({"cardSize":"large"})", [](auto& p) { return p.cardSize == "large"; }},
        {"sound off", R"({"soundEffectsEnabled":false})", [](auto& p) { return !p.soundEffectsEnabled; }},
        {"sound as number", R"({"soundEffectsEnabled":0})", [](auto& p) { return p.soundEffectsEnabled; }},
        {"hidden events", R"({"matchViewerHiddenEventTypes":["Foul",3,"Timeout"]})",
         [](auto& p) { return p.matchViewerHiddenEventTypes == ids({"Foul", "Timeout"}); }},
        {"list prefs number", R"({"listPreferences":7})", [](auto& p) { return p.listPreferences == "{}"; }},
        {"empty dashboard stays empty", R"({"homeDashboard":""})", [](auto& p) { return p.homeDashboard.empty(); }},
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
    p.sidebar = normalizeSidebarOrder(Json::parse(R"({"sections":["home"],"items":{"home":["page:roster"]}})"));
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
    const Case cases[] = {
        {"null", ids({"pinned", "home", "calendar", "manage-club", "competitions", "national-basketball", "community"})},
        {"7", ids({"pinned", "home", "calendar", "manage-club", "competitions", "national-basketball", "community"})},
        {R"(["home","chat","pinned"])",
         ids({"home", "community", "pinned", "calendar", "manage-club", "competitions", "national-basketball"})},
        {R"(["home","chat"])",
         ids({"pinned", "home", "community", "calendar", "manage-club", "competitions", "national-basketball"})},
        {R"(["community","home","home",4,"bogus"])",
         ids({"pinned", "community", "home", "calendar", "manage-club", "competitions", "national-basketball"})},
        {R"({"sections":["calendar"]})",
         ids({"pinned", "calendar", "home", "manage-club", "competitions", "national-basketball", "community"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const SidebarOrder order = normalizeSidebarOrder(Json::parse(c.stored));
        EXPECT_EQ(order.sections, c.sections);
        EXPECT_TRUE(order.items.empty());
        EXPECT_TRUE(order.toJson().isArray());
    }
}

TEST(SidebarOrder, PinnedItemsAreFilteredDeduplicatedAndCapped) {
    ui::JsonArray many;
    for (int i = 0; i < 105; ++i) many.emplace_back("page:p" + std::to_string(i));
    ui::JsonObject items;
    items.set("home", Json::array({"page:roster", "pin:Player.Page@team_1", "page:Roster", "pin:", "pin:x@",
                                   Json(std::string("page:") + std::string(165, 'a')),
                                   Json(std::string("page:") + std::string(164, 'a')), 5}));
    items.set("community", Json::array({"page:roster", "pin:Chat"}));
    items.set("calendar", Json(std::move(many)));
    items.set("unknown", Json::array({"page:lost"}));
    const Json stored = Json::object({{"sections", Json::array({"home"})}, {"items", Json(std::move(items))}});

    const SidebarOrder order = normalizeSidebarOrder(stored);
    ASSERT_EQ(order.items.size(), 7u);  // every known section gets a list
    EXPECT_EQ(order.items[0].first, "pinned");
    EXPECT_TRUE(order.items[0].second.empty());
    EXPECT_EQ(order.items[1].second,
              ids({"page:roster", "pin:Player.Page@team_1", (std::string("page:") + std::string(164, 'a')).c_str()}));
    EXPECT_EQ(order.items[2].first, "calendar");
    EXPECT_EQ(order.items[2].second.size(), 97u);  // 100 in all
    EXPECT_EQ(order.items[6].second, ids({}));     // community: the repeat and the 101st key dropped
    EXPECT_EQ(order.pinnedCount(), 100u);
    const Json written = order.toJson();
    ASSERT_TRUE(written.isObject());
    EXPECT_EQ(written["items"].size(), 7u);
    EXPECT_EQ(normalizeSidebarOrder(written), order);

    const SidebarOrder emptyItems =
        normalizeSidebarOrder(Json::parse(R"({"sections":["home"],"items":{"home":[]}})"));
    EXPECT_TRUE(emptyItems.items.empty());
    EXPECT_TRUE(emptyItems.toJson().isArray());  // no pinned entry: the plain list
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
        {R"({"enabled":"true","tabs":{"a":"b"}})", false, {}},
        {R"({"enabled":true,"tabs":{"a":1,"b":"c"}})", true, {{"b", "c"}}},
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

TEST(PageTabMemory, RemembersWhileEnabledAndWritesEachChange) {
    ui::FakeClock clock;
    MemoryKeyValueStore store;
    PageTabMemory memory(store);
    memory.remember("Roster", "stats");
    EXPECT_EQ(memory.tabOf("Roster"), std::nullopt);  // disabled: nothing remembered
    memory.setEnabled(true);
    memory.remember("Roster", "stats");
    clock.flushMicrotasks();
    EXPECT_EQ(store.values[PageTabMemory::kKey], R"({"enabled":true,"tabs":{"Roster":"stats"}})");
    EXPECT_EQ(PageTabMemory(store).tabOf("Roster"), "stats");

    store.failWrites = true;  // a failed write is dropped and the next one still goes out
    memory.remember("Roster", "bio");
    store.failWrites = false;
    memory.remember("Draft", "board");
    clock.flushMicrotasks();
    EXPECT_EQ(store.values[PageTabMemory::kKey], R"({"enabled":true,"tabs":{"Draft":"board","Roster":"bio"}})");
}

TEST(UiScale, RoundsToFivesWithinLimits) {
    struct Case {
        std::optional<std::string> stored;
        int percent;
    };
    const Case cases[] = {{std::nullopt, 100}, {"", 100},     {"big", 100},   {"110", 110}, {"112", 110},
                          {"113", 115},         {"50", 80},    {"400", 130},   {" 95 ", 95}, {"97.5", 100},
                          {"12abc", 100},       {"inf", 100},  {"nan", 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<absent>"));
        EXPECT_EQ(uiScaleFromStored(c.stored), c.percent);
    }
}

}  // namespace
}  // namespace hv
