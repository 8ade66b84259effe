#include "src/design_system/controls/tab_bar_style.h"

#include "src/design_system/painting/cut_corner_border.h"

namespace hv {

namespace {

template <class T>
std::optional<T> either(const std::optional<T>& mine, const std::optional<T>& theirs) {
    return mine ? mine : theirs;
}

}  // namespace

HvTabBarStyle HvTabBarStyle::merge(const HvTabBarStyle& o) const {
    HvTabBarStyle r;
    r.height = either(height, o.height);
    r.padding = either(padding, o.padding);
    r.gap = either(gap, o.gap);
    r.separatorSize = either(separatorSize, o.separatorSize);
    r.separatorColor = either(separatorColor, o.separatorColor);
    r.tabPadding = either(tabPadding, o.tabPadding);
    r.selectedShape = selectedShape ? selectedShape : o.selectedShape;
    r.selectedColor = either(selectedColor, o.selectedColor);
    r.labelStyle = either(labelStyle, o.labelStyle);
    r.foregroundColor = foregroundColor ? foregroundColor : o.foregroundColor;
    r.iconSize = either(iconSize, o.iconSize);
    r.iconGap = either(iconGap, o.iconGap);
    r.trailingGap = either(trailingGap, o.trailingGap);
    r.motion = either(motion, o.motion);
    r.pressedOpacity = either(pressedOpacity, o.pressedOpacity);
    r.minTabsWidth = either(minTabsWidth, o.minTabsWidth);
    r.trailingPadding = either(trailingPadding, o.trailingPadding);
    r.scrollAnimation = either(scrollAnimation, o.scrollAnimation);
    return r;
}

HvTabBarStyle HvTabBarStyle::lerp(const HvTabBarStyle& a, const HvTabBarStyle& b, double t) {
    HvTabBarStyle r;
    r.height = ui::lerpDouble(a.height, b.height, t);
    r.padding = ui::EdgeInsets::lerp(a.padding, b.padding, t);
    r.gap = ui::lerpDouble(a.gap, b.gap, t);
    r.separatorSize = ui::Size::lerp(a.separatorSize, b.separatorSize, t);
    r.separatorColor = ui::Color::lerp(a.separatorColor, b.separatorColor, t);
    r.tabPadding = ui::EdgeInsets::lerp(a.tabPadding, b.tabPadding, t);
    r.selectedShape = ui::ShapeBorder::lerp(a.selectedShape, b.selectedShape, t);
    r.selectedColor = ui::Color::lerp(a.selectedColor, b.selectedColor, t);
    r.labelStyle = ui::TextStyle::lerp(a.labelStyle, b.labelStyle, t);
    if (a.foregroundColor || b.foregroundColor) {
        r.foregroundColor = [fa = a.foregroundColor, fb = b.foregroundColor, t](ui::InteractionStates s) {
            return ui::Color::lerp(fa ? fa(s) : std::nullopt, fb ? fb(s) : std::nullopt, t);
        };
    }
    r.iconSize = ui::lerpDouble(a.iconSize, b.iconSize, t);
    r.iconGap = ui::lerpDouble(a.iconGap, b.iconGap, t);
    r.trailingGap = ui::lerpDouble(a.trailingGap, b.trailingGap, t);
    r.motion = t < 0.5 ? a.motion : b.motion;
    r.pressedOpacity = ui::lerpDouble(a.pressedOpacity, b.pressedOpacity, t);
    r.minTabsWidth = ui::lerpDouble(a.minTabsWidth, b.minTabsWidth, t);
    r.trailingPadding = ui::EdgeInsets::lerp(a.trailingPadding, b.trailingPadding, t);
    r.scrollAnimation = t < 0.5 ? a.scrollAnimation : b.scrollAnimation;
    return r;
}

HvTabBarThemeData HvTabBarTheme::of(ui::BuildContext& context) {
    const auto* theme = context.dependOnInheritedViewOfExactType<HvTabBarTheme>();
    return theme ? theme->data() : HvTabBarThemeData{};
}

HvTabBarStyle tabBarDefaults(const HvTabBarDefaultsInput& in) {
    HvTabBarStyle s;
    s.height = in.narrow ? 44.0 : 50.0;
    s.padding = ui::EdgeInsets::symmetric(in.narrow ? 8.0 : 12.0, 0);
    s.gap = 4.0;
    s.separatorSize = ui::Size{1, 16};
    s.separatorColor = in.border;
    s.tabPadding = ui::EdgeInsets::symmetric(in.narrow ? 12.0 : 16.0, 8);
    s.selectedShape = CutCornerBorder::make({.side = ui::BorderSide{.color = in.accent, .width = 1.5},
                                             .cut = in.classic ? 0.0 : 8.0});
    s.selectedColor = in.classic ? (in.lightBackground ? ui::Color(0xFFFFFFFF) : ui::Color(0xFF20242C)) : in.background;
    s.labelStyle = in.labelStyle;
    s.foregroundColor = [accent = in.accent, secondary = in.textSecondary](ui::InteractionStates states) {
        return std::optional<ui::Color>(states.has(ui::InteractionState::selected) ? accent : secondary);
    };
    s.iconSize = 18.0;
    s.iconGap = in.narrow ? 4.0 : 6.0;
    s.trailingGap = 4.0;
    s.motion = InteractionMotion::subtle;
    s.pressedOpacity = 0.7;
    s.minTabsWidth = 280.0;
    s.trailingPadding = ui::EdgeInsets::only(0, 0, 16, 0);
    s.scrollAnimation = HvScrollMotion{ui::milliseconds(300), ui::Curves::easeInOut};
    return s;
}

HvTabBarStyle denseTabBarStyle(const ui::TextStyle& labelStyle) {
    HvTabBarStyle s;
    s.tabPadding = ui::EdgeInsets::all(8);
    ui::TextStyle label = labelStyle;
    label.letterSpacing = 0.0;
    s.labelStyle = label;
    s.iconGap = 4.0;
    s.trailingGap = 2.0;
    return s;
}

HvTabBarStyle resolveTabBarStyle(const HvTabBarStyle& theme, bool dense, const HvTabBarDefaultsInput& in) {
    HvTabBarStyle style = HvTabBarStyle{}.merge(theme);
    if (dense) style = style.merge(denseTabBarStyle(theme.labelStyle.value_or(in.labelStyle)));
    return style.merge(tabBarDefaults(in));
}

}  // namespace hv
