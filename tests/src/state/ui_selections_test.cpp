// The UI selections and the theme and level choices: effective theme and level from the selections
// or the older members, club themes, encoding new selections, applying a theme locally, the two
// select operations with the preferences they save, and the providers screens are themed with.

#include "src/state/ui_selections.h"

#include <gtest/gtest.h>

#include "src/state/current_team.h"
#include "src/state/preference_sync.h"
#include "src/state/preferences_store.h"
#include "src/state/site_theme.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/state/providers.h"

namespace hv {
namespace {

using ui::Json;

constexpr const char* kTeam = "3f2a1b4c-5d6e-4f70-8a9b-0c1d2e3f4a5b";

SitePreferences record(const std::string& layout, const std::string& portrait, const std::string& skin,
                       const std::string& selections = "") {
    SitePreferences p;
    p.interfaceLayout = layout;
    p.portraitStyle = portrait;
    p.skin = skin;
    p.uiCustomization = selections;
    return p;
}

TEST(UiSelections, EffectiveThemeAndLevelComeFromSelectionsThatNameSomething) {
    EXPECT_EQ(effectiveThemeId(record("modern", "classic", "beige")), "legacy-modern-classic-beige");
    EXPECT_EQ(effectiveThemeId(record("modern", "modern", "beige")), "modern-beige");
    EXPECT_EQ(effectiveThemeId(record("modern", "modern", "beige", R"({"theme":"classic-red"})")),
              "classic-red");
    EXPECT_EQ(effectiveThemeId(record("classic", "classic", "red", R"({"theme":"neon"})")), "classic-red");
    EXPECT_EQ(effectiveThemeId(record("classic", "classic", "red", "not json")), "classic-red");

    SitePreferences expert = record("classic", "classic", "dark", R"({"complexity":"expert"})");
    EXPECT_EQ(effectiveInterfaceLevel(expert), "allstar");
    expert.interfaceLayout = "modern";
    expert.interfaceLevel = "rookie";
    EXPECT_EQ(effectiveInterfaceLevel(expert), "rookie");
    expert.uiCustomization = R"({"complexity":"veteran"})";
    EXPECT_EQ(effectiveInterfaceLevel(expert), "veteran");

    EXPECT_TRUE(isFlatSiteTheme(record("classic", "classic", "dark")));
    EXPECT_FALSE(isFlatSiteTheme(record("modern", "modern", "dark")));
}

TEST(UiSelections, OnlyValidClubThemesAreRead) {
    const std::string selections = std::string(R"({"teamThemes":{)") +
                                   R"("00000000-0000-0000-0000-000000000000":"modern-red",)"
                                   R"("3f2a1b4c-5d6e-4f70-8a9b-0c1d2e3f4a5":"modern-red",)"
                                   R"("3f2a1b4c-5d6e-4f70-8a9b-0c1d2e3f4a5c":"-modern",)"
                                   R"("3f2a1b4c-5d6e-4f70-8a9b-0c1d2e3f4a5d":7,)" +
                                   "\"" + kTeam + R"(":"classic-blue"}})";
    const auto themes = teamThemesOf(record("modern", "modern", "dark", selections));
    EXPECT_EQ(themes, (std::vector<std::pair<std::string, std::string>>{{kTeam, "classic-blue"}}));
}

TEST(UiSelections, EncodingLaysChangesOverTheStoredSelections) {
    const SitePreferences p = record(
        "modern", "modern", "red",
        R"({"theme":"modern-red","complexity":"veteran","controls":{"sliders":true,"scrollbars":false},"showSidebarScrollbar":true})");
    EXPECT_TRUE(readPreferenceControl(p, "sliders"));
    EXPECT_FALSE(readPreferenceControl(p, "scrollbars", true));
    EXPECT_FALSE(readPreferenceControl(p, "numericInputs", false));  // absent: the caller's fallback
    EXPECT_TRUE(showSidebarScrollbar(p));

    EXPECT_EQ(
        encodeUiSelections(p, {.controls = std::map<std::string, bool>{{"sliders", false}}}),
        R"({"theme":"modern-red","complexity":"veteran","controls":{"sliders":false,"scrollbars":false},)"
        R"("showSidebarScrollbar":true})");
    EXPECT_EQ(encodeUiSelections(record("classic", "classic", "dark"), {.complexity = "rookie"}),
              R"({"theme":"classic-dark","complexity":"rookie"})");

    // A club's theme leaves the site's theme as it is; a null theme removes the club's entry.
    const std::string withClub =
        encodeUiSelections(p, {.teamId = kTeam, .theme = std::string("classic-blue")});
    SitePreferences club = p;
    club.uiCustomization = withClub;
    EXPECT_EQ(effectiveThemeId(club), "modern-red");
    EXPECT_EQ(teamThemesOf(club).size(), 1u);
    club.uiCustomization = encodeUiSelections(club, {.teamId = kTeam, .theme = std::optional<std::string>()});
    EXPECT_TRUE(teamThemesOf(club).empty());
}

TEST(UiSelections, DecodedOncePerRecordAndAgainWhenTheTextChanges) {
    SitePreferences p = record("modern", "modern", "red", R"({"theme":"modern-red"})");
    const ui::JsonObject* decoded = &uiSelectionsOf(p);
    EXPECT_EQ(&uiSelectionsOf(p), decoded);
    const SitePreferences copy = p;  // a copy shares the decoded selections
    EXPECT_EQ(&uiSelectionsOf(copy), decoded);
    p.uiCustomization = R"({"theme":"classic-blue"})";
    EXPECT_EQ(uiSelectionsOf(p)["theme"], Json("classic-blue"));
    EXPECT_EQ(uiSelectionsOf(copy)["theme"], Json("modern-red"));
}

TEST(UiSelections, ApplyingAThemeLocallySetsTheOlderMembersToo) {
    const SitePreferences p = record("modern", "modern", "dark");
    const SitePreferences red = withSiteTheme(p, "classic-red");
    EXPECT_EQ(red.skin, "red");
    EXPECT_EQ(red.interfaceLayout, "classic");
    EXPECT_EQ(red.portraitStyle, "classic");
    EXPECT_EQ(effectiveThemeId(red), "classic-red");
    EXPECT_EQ(withSiteTheme(p, "no-such-theme"), p);
    EXPECT_EQ(withSiteTheme(p, "modern-dark"), p);
    for (auto [palette, skin] : {std::pair{"siteRed", "red"},
                                 {"gray", "gray"},
                                 {"light", "light"},
                                 {"dark", "dark"},
                                 {"siteNeon", "dark"}}) {
        EXPECT_EQ(plainColorName(palette), skin) << palette;
    }
}

class FakeServer final : public PreferenceServer {
public:
    ui::Future<AllPreferences> getAllPreferences() override { return ui::Future<AllPreferences>(); }
    ui::Future<void> setPreference(const SetPreferenceRequest& request) override {
        keys.push_back(request.key());
        return ui::Future<void>::value();
    }
    std::vector<std::string> keys;
};

class SiteThemeTest : public ::testing::Test {
protected:
    SiteThemeTest() { resetPreferenceSyncForTesting(); }
    ~SiteThemeTest() override { resetPreferenceSyncForTesting(); }

    ui::FakeClock clock;
    MemoryKeyValueStore storage;
    PreferencesStore store{PreferencesStore::Options{&storage, /*synchronous*/ true}};
    ScopedPreferencesStoreOverride useStore{store};
    FakeServer server;
};

TEST_F(SiteThemeTest, ChoosingALevelSavesTheSelectionsTheLevelAndTheNumbering) {
    selectUiComplexity("rookie", &server);
    clock.flushMicrotasks();
    EXPECT_EQ(server.keys, (std::vector<std::string>{"UiCustomization", "InterfaceLevel", "NumberedLevels"}));
    EXPECT_FALSE(store.current().numberedSkillLevels);
    EXPECT_EQ(store.current().interfaceLevel, "rookie");

    server.keys.clear();
    SitePreferences numbered = store.current();
    numbered.numberedSkillLevels = true;
    store.update(numbered);
    selectUiComplexity("veteran", &server);
    selectUiComplexity("expert", &server);  // no such level
    clock.flushMicrotasks();
    EXPECT_EQ(server.keys, (std::vector<std::string>{"UiCustomization", "InterfaceLevel"}));
    EXPECT_EQ(effectiveInterfaceLevel(store.current()), "veteran");
}

TEST_F(SiteThemeTest, ChoosingAThemeForTheSiteOrForOneClub) {
    selectSiteTheme("classic-green", {.server = &server});
    clock.flushMicrotasks();
    EXPECT_EQ(server.keys,
              (std::vector<std::string>{"UiCustomization", "SiteSkin", "InterfaceLayout", "PortraitStyle"}));
    EXPECT_EQ(store.current().skin, "green");
    EXPECT_EQ(store.current().interfaceLayout, "classic");

    server.keys.clear();
    selectSiteTheme("modern-blue", {.teamId = kTeam, .server = &server});
    selectSiteTheme("modern-blue", {.teamId = "not-a-uuid", .server = &server});
    selectSiteTheme("no-such-theme", {.server = &server});
    clock.flushMicrotasks();
    EXPECT_EQ(server.keys, std::vector<std::string>{"UiCustomization"});
    EXPECT_EQ(effectiveThemeId(store.current()), "classic-green");
    EXPECT_EQ(teamThemesOf(store.current()).size(), 1u);

    // The selected club's theme is what the interface is themed with.
    ui::ProviderContainer club(
        {selectedThemeTeamIdProvider.overrideWithValue(std::optional<std::string>(kTeam))});
    EXPECT_EQ(effectiveThemeId(club.read(teamThemePreferencesProvider)), "modern-blue");
    EXPECT_FALSE(club.read(classicLayoutProvider));
    ui::ProviderContainer other(
        {selectedThemeTeamIdProvider.overrideWithValue(std::optional<std::string>("x"))});
    EXPECT_EQ(effectiveThemeId(other.read(teamThemePreferencesProvider)), "classic-green");
    EXPECT_TRUE(other.read(classicLayoutProvider));
}

TEST_F(SiteThemeTest, TheOnboardingChoiceChangesTheThemeOnlyForAnotherFlatness) {
    selectInterfaceChoice("classic", "allstar", &server);  // the default record is already flat
    clock.flushMicrotasks();
    EXPECT_EQ(server.keys, (std::vector<std::string>{"UiCustomization", "InterfaceLevel"}));
    server.keys.clear();
    selectInterfaceChoice("modern", "veteran", &server);
    clock.flushMicrotasks();
    EXPECT_EQ(server.keys, (std::vector<std::string>{"UiCustomization", "SiteSkin", "InterfaceLayout",
                                                     "PortraitStyle", "UiCustomization", "InterfaceLevel"}));
    EXPECT_EQ(effectiveThemeId(store.current()), "legacy-modern-classic-dark");
    EXPECT_EQ(effectiveInterfaceLevel(store.current()), "veteran");
}

TEST_F(SiteThemeTest, TheLevelProvidersFollowTheRecord) {
    ui::ProviderContainer container;
    EXPECT_EQ(container.read(interfaceLevelProvider), InterfaceLevel::allstar);
    auto subscription = container.listen(interfaceLevelProvider, [](const auto&, const auto&) {});
    SitePreferences next = store.current();
    next.interfaceLayout = "modern";
    next.uiCustomization = R"({"complexity":"rookie"})";
    store.update(next);
    EXPECT_EQ(container.read(uiComplexityProvider).id, "rookie");
    EXPECT_EQ(container.read(interfaceLevelProvider), InterfaceLevel::rookie);
}

}  // namespace
}  // namespace hv
