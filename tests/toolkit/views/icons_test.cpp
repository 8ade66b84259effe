// The icon table of the two icon fonts: names to code points, lookups of names from data, and the
// glyphs the client's screens name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/views/icons.g.h"

namespace ui {
namespace {

TEST(IconTable, MapsNamesToTheFontsCodePoints) {
    struct Case {
        IconData icon;
        char32_t code;
        const char* family;
    };
    const Case cases[] = {
        {icon(Ionicon::arrowBack), 59944, "Ionicons"},
        {icon(Ionicon::caretBack), 60139, "Ionicons"},
        {icon(Ionicon::chevronBack), 60202, "Ionicons"},
        {icon(Ionicon::chevronForward), 60220, "Ionicons"},
        {icon(Ionicon::alertCircleOutline), 0xEA15, "Ionicons"},
        {icon(FeatherIcon::chevronLeft), 61743, "Feather"},
        {icon(FeatherIcon::chevronRight), 61744, "Feather"},
        {icon(FeatherIcon::delete_), 0xF155, "Feather"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.icon.codePoint, c.code);
        EXPECT_EQ(c.icon.fontFamily, c.family);
        EXPECT_FALSE(c.icon.matchTextDirection);
    }
    EXPECT_TRUE(icon(Ionicon::chevronBack, /*matchTextDirection*/ true).matchTextDirection);
}

TEST(IconTable, LooksUpTheFontsOwnNames) {
    EXPECT_EQ(ioniconNamed("bookmark-outline"), Ionicon::bookmarkOutline);
    EXPECT_EQ(featherIconNamed("delete"), FeatherIcon::delete_);
    EXPECT_EQ(ioniconNamed("bookmarkOutline"), std::nullopt);
    EXPECT_EQ(ioniconNamed(""), std::nullopt);
    EXPECT_EQ(featherIconNamed("bookmark-outline"), std::nullopt);  // an Ionicons name
    EXPECT_EQ(nameOf(Ionicon::chatbubbleEllipsesOutline), "chatbubble-ellipses-outline");
    EXPECT_EQ(nameOf(static_cast<FeatherIcon>(0x41)), "");
}

// Every Ionicons glyph the client's screens name by name (a font update must keep them).
TEST(IconTable, HasEveryGlyphTheScreensName) {
    const std::vector<std::string> used = {"add",
                                           "alarm-outline",
                                           "arrow-back",
                                           "arrow-back-outline",
                                           "arrow-forward",
                                           "arrow-forward-outline",
                                           "at-outline",
                                           "basketball-outline",
                                           "body",
                                           "bookmark-outline",
                                           "business-outline",
                                           "cafe-outline",
                                           "calendar",
                                           "calendar-outline",
                                           "caret-back",
                                           "caret-forward",
                                           "cash-outline",
                                           "chatbubble-ellipses-outline",
                                           "chatbubble-outline",
                                           "chatbubbles-outline",
                                           "chevron-back",
                                           "chevron-forward",
                                           "create-outline",
                                           "ellipsis-horizontal",
                                           "flag",
                                           "flame",
                                           "flame-outline",
                                           "flash",
                                           "hand-left-outline",
                                           "help",
                                           "help-buoy-outline",
                                           "home",
                                           "hourglass",
                                           "language",
                                           "leaf",
                                           "link",
                                           "list",
                                           "list-outline",
                                           "lock-closed",
                                           "mail",
                                           "mail-outline",
                                           "megaphone-outline",
                                           "navigate",
                                           "newspaper-outline",
                                           "options",
                                           "options-outline",
                                           "people",
                                           "people-outline",
                                           "person-add-outline",
                                           "person-circle-outline",
                                           "podium",
                                           "school-outline",
                                           "search",
                                           "search-outline",
                                           "send",
                                           "shield",
                                           "shield-checkmark-outline",
                                           "shield-outline",
                                           "sparkles-outline",
                                           "square",
                                           "star",
                                           "star-outline",
                                           "stopwatch",
                                           "stopwatch-outline",
                                           "time-outline",
                                           "trash-outline",
                                           "trending-up",
                                           "trophy",
                                           "trophy-outline",
                                           "tv-outline"};
    for (const std::string& name : used) EXPECT_TRUE(ioniconNamed(name).has_value()) << name;
}

}  // namespace
}  // namespace ui
