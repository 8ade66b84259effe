// Home dashboard settings: stored layouts read leniently, new cards placed where they belong, moves
// among shown cards.

#include "src/utils/home_dashboard_settings.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

using Ids = std::vector<std::string>;

TEST(HomeDashboardSettings, DefaultsPerLayout) {
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", "null"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(HomeDashboardSettings::parse(text), HomeDashboardSettings::defaults(false));
        EXPECT_EQ(HomeDashboardSettings::parse(text, true), HomeDashboardSettings::defaults(true));
    }
    const auto mobile = HomeDashboardSettings::defaults(true);
    EXPECT_EQ(mobile.order, HomeDashboardSettings::knownCards());
    EXPECT_EQ(mobile.hidden,
              (Ids{"training", "economy", "city", "shortcuts", "project", "season", "calendar", "week"}));
    EXPECT_TRUE(mobile.showClubHeader);
    EXPECT_FALSE(mobile.backdrop);
    EXPECT_EQ(HomeDashboardSettings::defaults(false).hidden, Ids{"mobile-headlines"});
}

TEST(HomeDashboardSettings, StoredOrderKeepsKnownCardsAndPlacesNewOnes) {
    const auto settings =
        HomeDashboardSettings::parse(R"({"order":["season","headlines","bogus","season",7]})");
    EXPECT_EQ(settings.order,
              (Ids{"season", "headlines", "mobile-headlines", "latest-result", "match", "bids", "week",
                   "shortcuts", "calendar", "training", "economy", "project", "city"}));
    EXPECT_EQ(settings.hidden, Ids{"mobile-headlines"});

    // A layout stored before the shortcuts card existed: it follows the week, wherever that went.
    const auto older = HomeDashboardSettings::parse(
        R"({"order":["week","headlines","mobile-headlines","match","latest-result","bids","calendar","training","economy","project","city","season"],"hidden":["city","nope","city"]})");
    EXPECT_EQ(older.order,
              (Ids{"week", "shortcuts", "headlines", "mobile-headlines", "match", "latest-result", "bids",
                   "calendar", "training", "economy", "project", "city", "season"}));
    EXPECT_EQ(older.hidden, Ids{"city"});

    // Latest result goes just before the match when the stored order lacks it.
    const auto noResult =
        HomeDashboardSettings::parse(R"({"order":["match","headlines","mobile-headlines","shortcuts"]})");
    EXPECT_EQ(Ids(noResult.order.begin(), noResult.order.begin() + 3),
              (Ids{"latest-result", "match", "headlines"}));
    EXPECT_TRUE(noResult.hidden.empty());

    // An object without an order places every new card as well.
    const auto empty = HomeDashboardSettings::parse(R"({})", true);
    EXPECT_EQ(empty.order, HomeDashboardSettings::knownCards());
    EXPECT_EQ(empty.hidden, Ids{"mobile-headlines"});
}

TEST(HomeDashboardSettings, FlagsAndExtrasOnlyFromTheRightTypes) {
    const auto settings = HomeDashboardSettings::parse(
        R"({"showClubHeader":"no","backdrop":1,"shortcutExtras":["tactics","tactics","finance",3],"hidden":"city"})");
    EXPECT_TRUE(settings.showClubHeader);
    EXPECT_FALSE(settings.backdrop);
    EXPECT_EQ(settings.shortcutExtras, Ids{"tactics"});
    EXPECT_EQ(settings.hidden, Ids{"mobile-headlines"});
    const auto flags = HomeDashboardSettings::parse(R"({"showClubHeader":false,"backdrop":true})");
    EXPECT_FALSE(flags.showClubHeader);
    EXPECT_TRUE(flags.backdrop);
}

TEST(HomeDashboardSettings, EncodesInFieldOrderAndReadsBack) {
    auto settings = HomeDashboardSettings::defaults(false).copyWith(
        {.backdrop = true, .shortcutExtras = Ids{"roster", "calendar"}});
    settings = settings.setCardShown("economy", false).setCardShown("mobile-headlines", true);
    const std::string text = settings.encode();
    EXPECT_EQ(text.substr(0, 22), R"({"order":["headlines",)");
    EXPECT_NE(
        text.find(
            R"("shortcutExtras":["roster","calendar"],"hidden":["economy"],"backdrop":true,"showClubHeader":true})"),
        std::string::npos);
    EXPECT_EQ(HomeDashboardSettings::parse(text), settings);
}

TEST(HomeDashboardSettings, MovesAmongShownCards) {
    HomeDashboardSettings settings = HomeDashboardSettings::defaults(false);
    settings.order = {"headlines", "match", "bids", "week", "city"};
    const Ids shown = {"headlines", "match", "week", "city"};  // bids is hidden
    EXPECT_EQ(settings.moveCard("match", 1, shown).order,
              (Ids{"headlines", "bids", "week", "match", "city"}));
    EXPECT_EQ(settings.moveCard("week", -1, shown).order,
              (Ids{"headlines", "week", "match", "bids", "city"}));
    EXPECT_EQ(settings.moveCard("city", -2, shown).order,
              (Ids{"headlines", "city", "match", "bids", "week"}));
    EXPECT_EQ(settings.moveCard("headlines", -1, shown), settings);
    EXPECT_EQ(settings.moveCard("city", 1, shown), settings);
    EXPECT_EQ(settings.moveCard("bids", 1, shown), settings);  // not shown
    EXPECT_EQ(settings.moveCard("match", 0, shown), settings);
}

}  // namespace
}  // namespace hv
