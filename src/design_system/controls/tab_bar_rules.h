#pragma once
// The plain rules of the tab bar: which children its strip holds, how tall a tab's box is, how a label is
// shown, and where the strip scrolls to reveal a tab (centred when the scroll range allows it).
//
//   std::optional<double> to = tabRevealOffset({.tabLeft = 400, .tabWidth = 80, .contentWidth = 900,
//                                               .viewportWidth = 300});

#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/edge_insets.h"

namespace hv {

// Narrow windows stretch one to three tabs across the strip.
bool tabBarStretchesTabs(bool narrow, int tabCount);

// One child of the strip: a separator or tab `index`.
struct HvTabBarChild {
    bool separator = false;
    int index = 0;
    bool operator==(const HvTabBarChild&) const = default;
};
// Tabs in order; in a wide window a separator stands before every tab but the first.
std::vector<HvTabBarChild> tabBarChildren(int tabCount, bool narrow);

// The selected index when it names a tab, else none.
std::optional<int> tabBarSelection(std::optional<int> selectedIndex, int tabCount);

// The box of one tab in a wide window: at least `minHeight` tall with `inner` above and below the tab.
struct HvTabBox {
    double minHeight = 0;
    double inner = 0;
};
HvTabBox tabBoxOf(const ui::EdgeInsets& tabPadding, double iconSize);

// Every run of white space becomes one blank; the ends are trimmed.
std::string collapseTabLabel(const std::string& label);

struct HvTabRevealInput {
    double tabLeft = 0;  // in the content's coordinates, left to right
    double tabWidth = 0;
    double contentWidth = 0;
    double viewportWidth = 0;
    bool rtl = false;
};
// The scroll offset that centres the tab, clamped to the scroll range; none for an empty viewport.
std::optional<double> tabRevealOffset(const HvTabRevealInput& in);
// A reveal closer than this to the current offset does not scroll.
inline constexpr double kTabRevealTolerance = 0.5;

}  // namespace hv
