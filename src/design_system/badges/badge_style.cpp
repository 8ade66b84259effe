#include "src/design_system/badges/badge_style.h"

#include <functional>

#include "src/design_system/foundation/color_scheme.h"
#include "toolkit/painting/geometry.h"

namespace hv {

namespace {

std::optional<double> lerpNumber(std::optional<double> a, std::optional<double> b, double t) {
    if (a == b) return a;
    return ui::lerpDouble(a, b, t);
}

std::optional<ui::BorderSide> lerpSide(const std::optional<ui::BorderSide>& a, const std::optional<ui::BorderSide>& b,
                                       double t) {
    if (!a && !b) return std::nullopt;
    const ui::BorderSide x = a ? *a : b->copyWith(std::nullopt, 0.0);
    const ui::BorderSide y = b ? *b : a->copyWith(std::nullopt, 0.0);
    return ui::BorderSide::lerp(x, y, t);
}

}  // namespace

bool HvBadgeStyle::operator==(const HvBadgeStyle& o) const {
    return isDefaults == o.isDefaults && backgroundColor == o.backgroundColor && foregroundColor == o.foregroundColor &&
           side == o.side && cut == o.cut && padding == o.padding && height == o.height && gap == o.gap &&
           iconSize == o.iconSize && textStyle == o.textStyle;
}

std::size_t HvBadgeStyle::hash() const {
    std::size_t h = isDefaults ? 1 : 0;
    auto mix = [&](std::size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    auto color = [&](const std::optional<ui::Color>& c) { mix(c ? c->value() : 0x1234567u); };
    auto number = [&](const std::optional<double>& d) { mix(d ? std::hash<double>()(*d) : 0x7654321u); };
    color(backgroundColor);
    color(foregroundColor);
    if (side) {
        color(side->color);
        number(side->width);
    } else {
        mix(0x99);
    }
    number(cut);
    if (padding) {
        for (double d : {padding->absolute.left, padding->absolute.top, padding->absolute.right, padding->absolute.bottom,
                         padding->directional.start, padding->directional.end}) {
            number(d);
        }
    }
    number(height);
    number(gap);
    number(iconSize);
    if (textStyle) {
        number(textStyle->fontSize);
        color(textStyle->color);
        number(textStyle->letterSpacing);
    }
    return h;
}

std::optional<HvBadgeStyle> HvBadgeStyle::lerp(const std::optional<HvBadgeStyle>& a,
                                               const std::optional<HvBadgeStyle>& b, double t) {
    if (!a && !b) return std::nullopt;
    const HvBadgeStyle x = a.value_or(HvBadgeStyle{});
    const HvBadgeStyle y = b.value_or(HvBadgeStyle{});
    HvBadgeStyle out;
    out.backgroundColor = ui::Color::lerp(x.backgroundColor, y.backgroundColor, t);
    out.foregroundColor = ui::Color::lerp(x.foregroundColor, y.foregroundColor, t);
    out.side = lerpSide(x.side, y.side, t);
    out.cut = lerpNumber(x.cut, y.cut, t);
    out.height = lerpNumber(x.height, y.height, t);
    out.gap = lerpNumber(x.gap, y.gap, t);
    out.iconSize = lerpNumber(x.iconSize, y.iconSize, t);
    out.padding = ui::EdgeInsetsGeometry::lerp(x.padding, y.padding, t);
    out.textStyle = ui::TextStyle::lerp(x.textStyle, y.textStyle, t);
    return out;
}

HvBadgeStyle hvBadgeStyle(const HvBadgeStyleValues& v) {
    HvBadgeStyle s;
    s.backgroundColor = v.backgroundColor;
    s.foregroundColor = v.foregroundColor;
    if (v.borderColor) s.side = ui::BorderSide{.color = *v.borderColor, .width = 1};
    s.cut = v.cut;
    return s;
}

HvBadgeStyle badgeDefaults(const HvColorScheme& scheme, HvBadgeSize size, bool compact) {
    const bool small = size == HvBadgeSize::small;
    HvBadgeStyle s;
    s.isDefaults = true;
    if (compact) s.backgroundColor = scheme.card;
    s.foregroundColor = scheme.textSecondary;
    s.cut = 6;
    s.padding = small ? ui::EdgeInsets::symmetric(8, 2) : ui::EdgeInsets::symmetric(12, 4);
    if (!compact) s.height = small ? 20 : 28;
    s.gap = compact ? (small ? 3 : 4) : 4;
    s.iconSize = compact ? (small ? 10 : 13) : (small ? 12 : 15);
    return s;
}

HvBadgeThemeData HvBadgeThemeData::of(ui::BuildContext& context) {
    context.dependOnInheritedViewOfExactType<HvBadgeTheme>();
    if (const auto* data = ui::Theme::extensionOf<HvBadgeThemeData>(context)) return *data;
    return {};
}

HvBadgeThemeData HvBadgeThemeData::lerp(const HvBadgeThemeData* other, double t) const {
    if (!other) return *this;
    return {HvBadgeStyle::lerp(standard, other->standard, t), HvBadgeStyle::lerp(compact, other->compact, t)};
}

}  // namespace hv
