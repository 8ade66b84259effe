// The league statistics mode selector: two tabs, and choosing one stores the mode in the list preferences.
#include "src/components/league/league_stats_mode_selector.h"

#include <gtest/gtest.h>

#include <map>

#include "src/design_system/controls/tab_selector.h"
#include "src/utils/list_preferences.h"
#include "src/utils/site_preference_texts.h"
#include "toolkit/testing/view_tester.h"

namespace hv {
namespace {

class RecordedPreferences final : public SitePreferenceTexts {
public:
    std::string preferenceText(std::string_view field) const override {
        const auto found = texts.find(std::string(field));
        return found == texts.end() ? std::string() : found->second;
    }
    void savePreference(std::string_view name, const std::string& value) override {
        saved.emplace_back(std::string(name), value);
    }
    std::map<std::string, std::string> texts;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST(LeagueStatsModeSelector, ShowsTheFlagAndStoresTheChosenMode) {
    ui::ViewTester tester;
    auto preferences = std::make_shared<RecordedPreferences>();
    tester.pump(ui::make<LeagueStatsModeSelector>({.perGame = false, .preferences = preferences}));
    const HvTabSelector& tabs = tester.find(ui::byType<HvTabSelector>()).viewAs<HvTabSelector>();
    EXPECT_EQ(tabs.props().options, (std::vector<std::string>{"false", "true"}));
    EXPECT_EQ(tabs.props().selected, "false");
    EXPECT_EQ(tester.find(ui::byType<HvTabSelector>()).topLeft().dx, 0) << "aligned to the start of the line";

    tester.tap(ui::byText("TOTAL"));
    EXPECT_TRUE(preferences->saved.empty()) << "the selected tab changes nothing";

    tester.tap(ui::byText("Per game"));
    ASSERT_EQ(preferences->saved.size(), 1u);
    EXPECT_EQ(preferences->saved[0].first, "ListPreferences");
    EXPECT_EQ(leagueStatisticsMode(ListPreferences::parse(preferences->saved[0].second)), "perGame");
}

TEST(LeagueStatsModeSelector, KeepsTheOtherListPreferencesWhenSwitchingBackToTotals) {
    ui::ViewTester tester;
    auto preferences = std::make_shared<RecordedPreferences>();
    preferences->texts["listPreferences"] =
        ListPreferences::parse("").set("roster.managed", "sort", "asc:Age").set("league.statistics", "mode", "perGame").encode();
    tester.pump(ui::make<LeagueStatsModeSelector>({.perGame = true, .preferences = preferences}));
    tester.tap(ui::byText("TOTAL"));
    ASSERT_EQ(preferences->saved.size(), 1u);
    const ListPreferences saved = ListPreferences::parse(preferences->saved[0].second);
    EXPECT_EQ(leagueStatisticsMode(saved), "totals");
    EXPECT_EQ(saved.encode().find("asc:Age") != std::string::npos, true) << "other lists keep their settings";
}

}  // namespace
}  // namespace hv
