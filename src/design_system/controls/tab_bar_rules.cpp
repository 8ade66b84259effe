#include "src/design_system/controls/tab_bar_rules.h"

#include <algorithm>

#include "src/utils/unicode/code_points.h"

namespace hv {

bool tabBarStretchesTabs(bool narrow, int tabCount) { return narrow && tabCount >= 1 && tabCount <= 3; }

std::vector<HvTabBarChild> tabBarChildren(int tabCount, bool narrow) {
    std::vector<HvTabBarChild> out;
    for (int i = 0; i < tabCount; ++i) {
        if (!narrow && i > 0) out.push_back({true, i});
        out.push_back({false, i});
    }
    return out;
}

std::optional<int> tabBarSelection(std::optional<int> selectedIndex, int tabCount) {
    if (!selectedIndex || *selectedIndex < 0 || *selectedIndex >= tabCount) return std::nullopt;
    return selectedIndex;
}

HvTabBox tabBoxOf(const ui::EdgeInsets& tabPadding, double iconSize) {
    const double minHeight = std::max(tabPadding.top + tabPadding.bottom + iconSize, 24.0);
    return {minHeight, std::max((minHeight - std::max(iconSize, 24.0)) / 2, 0.0)};
}

std::string collapseTabLabel(const std::string& label) {
    std::u32string out;
    bool pendingBlank = false;
    for (const char32_t c : toCodePoints(label)) {
        if (isScriptWhiteSpace(c)) {
            pendingBlank = !out.empty();
            continue;
        }
        if (pendingBlank) out.push_back(U' ');
        pendingBlank = false;
        out.push_back(c);
    }
    return fromCodePoints(out);
}

std::optional<double> tabRevealOffset(const HvTabRevealInput& in) {
    if (in.viewportWidth == 0) return std::nullopt;
    const double x = in.rtl ? in.contentWidth - in.tabLeft - in.tabWidth : in.tabLeft;
    const double target = x + in.tabWidth / 2 - in.viewportWidth / 2;
    return std::clamp(target, 0.0, std::max(in.contentWidth - in.viewportWidth, 0.0));
}

}  // namespace hv
