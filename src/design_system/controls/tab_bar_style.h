#pragma once
// The look of a tab bar, resolved once per build from three layers: the theme's tab bar style, the dense
// style (for a dense bar) and the defaults of the window's width and interface layout. A value set by the
// theme wins over the dense value, which wins over the default.
//
//   HvTabBarStyle style = resolveTabBarStyle(themeStyle, /*dense*/ false, defaultsInput);
//   double stripHeight = *style.height;

#include <functional>
#include <memory>
#include <optional>

#include "src/design_system/controls/pressable.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/shape_border.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/interaction_states.h"

namespace hv {

// A duration with its curve; a zero duration means jump.
struct HvScrollMotion {
    ui::Duration duration{};
    ui::CurvePtr curve = nullptr;
    bool operator==(const HvScrollMotion&) const = default;
};

// Every field is optional: absent means "not set, ask the next layer".
struct HvTabBarStyle {
    std::optional<double> height = std::nullopt;
    std::optional<ui::EdgeInsets> padding = std::nullopt;
    std::optional<double> gap = std::nullopt;
    std::optional<ui::Size> separatorSize = std::nullopt;
    std::optional<ui::Color> separatorColor = std::nullopt;
    std::optional<ui::EdgeInsets> tabPadding = std::nullopt;
    std::shared_ptr<const ui::ShapeBorder> selectedShape = nullptr;
    std::optional<ui::Color> selectedColor = std::nullopt;
    std::optional<ui::TextStyle> labelStyle = std::nullopt;
    std::function<std::optional<ui::Color>(ui::InteractionStates)> foregroundColor = nullptr;
    std::optional<double> iconSize = std::nullopt;
    std::optional<double> iconGap = std::nullopt;
    std::optional<double> trailingGap = std::nullopt;
    std::optional<InteractionMotion> motion = std::nullopt;
    std::optional<double> pressedOpacity = std::nullopt;
    std::optional<double> minTabsWidth = std::nullopt;
    std::optional<ui::EdgeInsets> trailingPadding = std::nullopt;
    std::optional<HvScrollMotion> scrollAnimation = std::nullopt;

    // Every field of this style when set, else `other`'s.
    HvTabBarStyle merge(const HvTabBarStyle& other) const;
    // Numbers, sizes, colours, insets, shapes, text styles and the per-state colour interpolate; motion
    // and scroll animation switch from `a` to `b` at t = 0.5.
    static HvTabBarStyle lerp(const HvTabBarStyle& a, const HvTabBarStyle& b, double t);
};

struct HvTabBarThemeData {
    HvTabBarStyle style{};
    HvTabBarThemeData lerp(const HvTabBarThemeData& other, double t) const {
        return {HvTabBarStyle::lerp(style, other.style, t)};
    }
};

struct HvTabBarThemeProps {
    HvTabBarThemeData data{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Carries a tab bar style for every tab bar below it. Styles hold functions, so every new theme view
// notifies its dependants.
class HvTabBarTheme final : public ui::InheritedView {
public:
    using Props = HvTabBarThemeProps;
    explicit HvTabBarTheme(Props p) : InheritedView(p.key, p.child), data_(std::move(p.data)) {}
    const HvTabBarThemeData& data() const { return data_; }
    bool updateShouldNotify(const ui::InheritedView&) const override { return true; }
    // The nearest theme's data, else an empty style.
    static HvTabBarThemeData of(ui::BuildContext& context);

private:
    HvTabBarThemeData data_;
};

// What the defaults need to know of the context.
struct HvTabBarDefaultsInput {
    bool narrow = false;           // window narrower than 1024 logical pixels
    bool classic = false;          // the classic interface layout
    bool lightBackground = false;  // the palette's background is light
    ui::Color accent{};
    ui::Color border{};
    ui::Color background{};
    ui::Color textSecondary{};
    ui::TextStyle labelStyle{};
};

// The window width under which a tab bar uses its narrow layout.
inline constexpr double kHvTabBarNarrowWidth = 1024;

// The complete defaults for one context.
HvTabBarStyle tabBarDefaults(const HvTabBarDefaultsInput& in);
// The compact style of a dense bar; `labelStyle` is the theme's label style, else the default one.
HvTabBarStyle denseTabBarStyle(const ui::TextStyle& labelStyle);
// theme, then dense (when `dense`), then defaults: every field is set.
HvTabBarStyle resolveTabBarStyle(const HvTabBarStyle& theme, bool dense, const HvTabBarDefaultsInput& in);

}  // namespace hv
