// List preferences: defensive parsing, changes that keep the value within its limits, and the league
// statistics mode saved through the site preferences.

#include "src/utils/list_preferences.h"

#include <gtest/gtest.h>

#include <map>

#include "src/utils/site_preference_texts.h"

namespace hv {
namespace {

std::string listsText(int count) {
    std::string text = "{";
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += ",";
        text += "\"list" + std::to_string(i) + "\":{\"pageSize\":5}";
    }
    return text + "}";
}

TEST(ListPreferences, ParsesOnlyValidListsAndSettings) {
    struct Case {
        const char* name;
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"explicit null sort", R"({"roster.managed":{"sort":null}})", R"({"roster.managed":{"sort":null}})"},
        {"settings in canonical order",
         R"({"a":{"mode":"perGame","pageSize":100,"sort":"desc:Ovr","extra":1}})",
         R"({"a":{"sort":"desc:Ovr","pageSize":100,"mode":"perGame"}})"},
        {"bad sorts dropped",
         R"({"a":{"sort":"sideways:Ovr"},"b":{"sort":"asc:"},"c":{"sort":"x-1.y_Z"},"d":{"sort":5}})",
         R"({"c":{"sort":"x-1.y_Z"}})"},
        {"sort keys up to 64",
         "{\"a\":{\"sort\":\"desc:" + std::string(64, 'k') + "\"},\"b\":{\"sort\":\"" + std::string(65, 'k') +
             "\"}}",
         "{\"a\":{\"sort\":\"desc:" + std::string(64, 'k') + "\"}}"},
        {"page sizes",
         R"({"a":{"pageSize":101},"b":{"pageSize":2.5},"c":{"pageSize":0},"d":{"pageSize":"5"},"e":{"pageSize":1}})",
         R"({"e":{"pageSize":1}})"},
        {"whole-number double is not an integer", R"({"a":{"pageSize":5.0}})", "{}"},
        {"modes", R"({"a":{"mode":"avg"},"b":{"mode":"totals"}})", R"({"b":{"mode":"totals"}})"},
        {"bad ids",
         "{\"Roster\":{\"mode\":\"totals\"},\"-x\":{\"mode\":\"totals\"},\"" + std::string(129, 'a') +
             "\":{\"mode\":\"totals\"},\"" + std::string(128, 'a') + "\":{\"mode\":\"totals\"}}",
         "{\"" + std::string(128, 'a') + "\":{\"mode\":\"totals\"}}"},
        {"entry not an object", R"({"a":["sort"],"b":"x"})", "{}"},
        {"not an object", R"([{"a":{"mode":"totals"}}])", "{}"},
        {"malformed", R"({"a":{"mode":"totals"})", "{}"},
        {"repeated key takes the last value", R"({"a":{"mode":"avg"},"a":{"mode":"totals"}})",
         R"({"a":{"mode":"totals"}})"},
        {"256 lists", listsText(256), listsText(256)},
        {"257 lists", listsText(257), "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListPreferences::parse(c.text).encode(), c.encoded);
    }
}

TEST(ListPreferences, ValidTextOverTheLengthLimitIsEmpty) {
    const std::string prefix = R"({"a":{"mode":"totals"},"b":")";
    std::string text = prefix + std::string(32768 - prefix.size() - 2, 'x') + "\"}";
    ASSERT_EQ(text.size(), 32768u);
    EXPECT_EQ(ListPreferences::parse(text).encode(), R"({"a":{"mode":"totals"}})");
    text.insert(prefix.size(), "x");
    EXPECT_EQ(ListPreferences::parse(text), ListPreferences::empty());
    // The limit counts UTF-16 units: 16385 characters of two units each are too many.
    std::string wide = prefix;
    for (int i = 0; i < 16385; ++i) wide += "😀";
    EXPECT_EQ(ListPreferences::parse(wide + "\"}"), ListPreferences::empty());
}

TEST(ListPreferences, SortLookups) {
    const auto prefs =
        ListPreferences::parse(R"({"roster.managed":{"sort":null},"market.players":{"sort":"asc:Age"}})");
    EXPECT_TRUE(prefs.hasSort("roster.managed"));
    EXPECT_EQ(prefs.sortOf("roster.managed", "desc:Ovr"), std::nullopt);
    EXPECT_EQ(prefs.sortOf("market.players", "desc:Ovr"), "asc:Age");
    EXPECT_FALSE(prefs.hasSort("tactics.picker"));
    EXPECT_EQ(prefs.sortOf("tactics.picker", "desc:Ovr"), "desc:Ovr");
    EXPECT_EQ(prefs.sortOf("tactics.picker"), std::nullopt);
}

TEST(ListPreferences, ChangesMoveTheListToTheEndAndKeepLimits) {
    auto prefs = ListPreferences::parse(R"({"a":{"sort":"x"},"b":{"mode":"totals"}})");
    prefs = prefs.setSort("a", "desc:y");
    EXPECT_EQ(prefs.encode(), R"({"b":{"mode":"totals"},"a":{"sort":"desc:y"}})");
    prefs = prefs.set("b", "pageSize", 20);
    EXPECT_EQ(prefs.encode(), R"({"a":{"sort":"desc:y"},"b":{"pageSize":20,"mode":"totals"}})");
    // Values parsing refuses disappear, and so does a list left empty.
    EXPECT_EQ(prefs.set("b", "pageSize", 0).encode(), R"({"a":{"sort":"desc:y"},"b":{"mode":"totals"}})");
    EXPECT_EQ(prefs.set("a", "sort", "bad sort").encode(), R"({"b":{"pageSize":20,"mode":"totals"}})");
    // Invalid ids change nothing.
    for (const std::string& id : std::vector<std::string>{"Roster", "-x", std::string(129, 'a')}) {
        EXPECT_EQ(prefs.set(id, "mode", "totals"), prefs) << id;
    }
    // The 257th list pushes out the list changed longest ago.
    auto full = ListPreferences::parse(listsText(256)).set("list0", "pageSize", 9);
    full = full.set("newest", "mode", "perGame");
    EXPECT_EQ(full.lists().size(), 256u);
    EXPECT_FALSE(full.lists().contains("list1"));
    EXPECT_TRUE(full.lists().contains("list0"));
    EXPECT_EQ(full.lists().members().back().first, "newest");
}

TEST(ListPreferences, ChangesDropOldListsToStayWithinTheTextLimit) {
    ListPreferences prefs = ListPreferences::empty();
    for (int i = 0; i < 250; ++i)
        prefs = prefs.setSort(std::string(100, 'a') + std::to_string(i), std::string(64, 's'));
    EXPECT_LE(prefs.encode().size(), ListPreferences::maxTextLength);
    EXPECT_LT(prefs.lists().size(), 250u);
    EXPECT_EQ(prefs.lists().members().back().first, std::string(100, 'a') + "249");
}

TEST(ListPreferences, TransactionsAndLeagueStatisticsDefaults) {
    const auto none = ListPreferences::empty();
    EXPECT_EQ(transactionsPageSize(none), 10);
    EXPECT_EQ(leagueStatisticsMode(none), "totals");
    EXPECT_EQ(transactionsPageSize(withTransactionsPageSize(none, 25)), 25);
    EXPECT_EQ(transactionsPageSize(withTransactionsPageSize(none, 500)), 10);
    EXPECT_TRUE(isLeagueStatsPerGame(R"({"league.statistics":{"mode":"perGame"}})"));
    EXPECT_FALSE(isLeagueStatsPerGame("not json"));
}

class MemoryPreferenceTexts final : public SitePreferenceTexts {
public:
    std::string preferenceText(std::string_view field) const override {
        const auto found = texts.find(std::string(field));
        return found == texts.end() ? "" : found->second;
    }
    void savePreference(std::string_view name, const std::string& value) override {
        saved.emplace_back(name, value);
        texts["listPreferences"] = value;
    }
    std::map<std::string, std::string> texts;
    std::vector<std::pair<std::string, std::string>> saved;
};

TEST(ListPreferences, ChoosingTheLeagueStatsModeSavesTheWholeValue) {
    MemoryPreferenceTexts prefs;
    prefs.texts["listPreferences"] =
        R"({"league.statistics":{"mode":"totals"},"roster.managed":{"sort":"desc:Ovr"}})";
    chooseLeagueStatsMode(prefs, true);
    ASSERT_EQ(prefs.saved.size(), 1u);
    EXPECT_EQ(prefs.saved[0].first, "ListPreferences");
    EXPECT_EQ(prefs.saved[0].second,
              R"({"roster.managed":{"sort":"desc:Ovr"},"league.statistics":{"mode":"perGame"}})");
    chooseLeagueStatsMode(prefs, false);
    EXPECT_FALSE(isLeagueStatsPerGame(prefs.texts["listPreferences"]));
}

}  // namespace
}  // namespace hv
