#pragma once
// The style of badges: HvBadgeStyle (every field optional; an absent field is taken from the next
// source), the built-in defaults per badge size and kind (badgeDefaults), and the theme extension
// HvBadgeThemeData with one style for standard and one for compact (filled) badges.
//
//   auto style = hvBadgeStyle({.backgroundColor = accent, .foregroundColor = ink, .cut = 6});
//   HvBadgeStyle half = HvBadgeStyle::lerp(a, b, 0.5);

#include <cstddef>
#include <optional>

#include "toolkit/painting/border_side.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/views/theme.h"

namespace hv {

class HvColorScheme;

enum class HvBadgeSize { small, medium };

struct HvBadgeStyle {
    std::optional<ui::Color> backgroundColor = std::nullopt;
    // Made readable on the fill by the badge.
    std::optional<ui::Color> foregroundColor = std::nullopt;
    std::optional<ui::BorderSide> side = std::nullopt;
    // Before the badge's scale.
    std::optional<double> cut = std::nullopt;
    std::optional<ui::EdgeInsetsGeometry> padding = std::nullopt;
    // Absent: the badge hugs its content.
    std::optional<double> height = std::nullopt;
    // Between icon and label.
    std::optional<double> gap = std::nullopt;
    std::optional<double> iconSize = std::nullopt;
    std::optional<ui::TextStyle> textStyle = std::nullopt;
    // Set on the built-in defaults record only: a plain style never equals a defaults record.
    bool isDefaults = false;

    // Same kind and the same nine values.
    bool operator==(const HvBadgeStyle& other) const;
    std::size_t hash() const;
    // Field by field: colours fade against an absent end, an absent side is the other side at width
    // 0, absent numbers count as 0, insets and text styles interpolate. Always a plain style.
    static std::optional<HvBadgeStyle> lerp(const std::optional<HvBadgeStyle>& a,
                                            const std::optional<HvBadgeStyle>& b, double t);
};

struct HvBadgeStyleValues {
    std::optional<ui::Color> backgroundColor = std::nullopt;
    std::optional<ui::Color> foregroundColor = std::nullopt;
    // A one-pixel solid side of this colour.
    std::optional<ui::Color> borderColor = std::nullopt;
    std::optional<double> cut = std::nullopt;
};
HvBadgeStyle hvBadgeStyle(const HvBadgeStyleValues& values);

// The built-in defaults of a badge: compact (filled) badges sit on the card colour and hug their content;
// the others are transparent and of a fixed height (20 small, 28 medium).
HvBadgeStyle badgeDefaults(const HvColorScheme& scheme, HvBadgeSize size, bool compact);

class HvBadgeThemeData final : public ui::ThemeExtensionOf<HvBadgeThemeData> {
public:
    std::optional<HvBadgeStyle> standard = std::nullopt;
    std::optional<HvBadgeStyle> compact = std::nullopt;

    HvBadgeThemeData() = default;
    HvBadgeThemeData(std::optional<HvBadgeStyle> standardStyle, std::optional<HvBadgeStyle> compactStyle)
        : standard(std::move(standardStyle)), compact(std::move(compactStyle)) {}

    // Depends on the nearest HvBadgeTheme, then reads the theme's extension (empty without one).
    static HvBadgeThemeData of(ui::BuildContext& context);
    HvBadgeThemeData lerp(const HvBadgeThemeData* other, double t) const;
    bool operator==(const HvBadgeThemeData& other) const {
        return standard == other.standard && compact == other.compact;
    }
};

struct HvBadgeThemeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// The scope badges depend on, so that a re-themed subtree rebuilds its badges.
class HvBadgeTheme final : public ui::InheritedView {
public:
    using Props = HvBadgeThemeProps;
    explicit HvBadgeTheme(Props p) : InheritedView(p.key, p.child) {}
    bool updateShouldNotify(const ui::InheritedView&) const override { return true; }
};

}  // namespace hv
