#pragma once
// The look of a text button, resolved property by property from three layers: the button's own
// HvButtonStyle, the style of the nearest HvButtonTheme, then the defaults of its variant and size. A
// state-dependent property that gives nothing for the current states asks the next layer.
//
//   ui::make<HvButtonTheme>({.data = {.style = HvButtonStyle{.disabledOpacity = 0.5}}, .child = form});
//   HvButtonLook look = resolveButtonLook(context, props.style, HvButtonVariant::primary,
//                                         HvButtonSize::small, /*iconOnly*/ false, /*busy*/ false, states);

#include <functional>
#include <optional>

#include "src/design_system/controls/pressable.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/border_side.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/painting/shape_border.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/interaction_states.h"

namespace hv {

enum class HvButtonVariant { primary, neutral, outline, ghost };
// `inline_` is the size that sits in a line of text.
enum class HvButtonSize { inline_, small, medium };
enum class HvIconPosition { leading, trailing };

template <class T>
using StateProperty = std::function<std::optional<T>(ui::InteractionStates)>;

struct HvButtonStyle {
    StateProperty<ui::Color> backgroundColor = nullptr;
    std::function<ui::GradientPtr(ui::InteractionStates)> backgroundGradient = nullptr;
    StateProperty<ui::Color> foregroundColor = nullptr;
    StateProperty<ui::BorderSide> side = nullptr;
    std::optional<ui::EdgeInsets> padding = std::nullopt;
    std::optional<ui::Size> minimumSize = std::nullopt;
    // A cap on the button's size (an infinite side is free).
    std::optional<ui::Size> maximumSize = std::nullopt;
    std::optional<ui::TextStyle> textStyle = std::nullopt;
    std::optional<double> iconSize = std::nullopt;
    std::optional<int> labelMaxLines = std::nullopt;
    // Opacity of the whole button while disabled or busy.
    std::optional<double> disabledOpacity = std::nullopt;
    std::function<std::shared_ptr<const ui::OutlinedBorder>(ui::InteractionStates)> shape = nullptr;
    // A fixed width and/or height; an infinite or NaN side is left free.
    std::optional<ui::Size> fixedSize = std::nullopt;
    std::optional<double> iconGap = std::nullopt;
    std::optional<ui::Alignment> alignment = std::nullopt;
    std::optional<InteractionMotion> motion = std::nullopt;
    std::optional<double> pressedOpacity = std::nullopt;
    // False removes the hover look and the press motion.
    std::optional<bool> hoverEffects = std::nullopt;

    // The same style with an absent fixed size filled with 36 x 36 (compact market buttons).
    HvButtonStyle withCompactFixedSize() const;
};

struct HvButtonThemeData {
    std::optional<HvButtonStyle> style = std::nullopt;
};

struct HvButtonThemeProps {
    HvButtonThemeData data{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Carries a button style for every button below it. Styles hold functions, so every new theme view
// notifies its dependants.
class HvButtonTheme final : public ui::InheritedView {
public:
    using Props = HvButtonThemeProps;
    explicit HvButtonTheme(Props p) : InheritedView(p.key, p.child), data_(std::move(p.data)) {}
    const HvButtonThemeData& data() const { return data_; }
    bool updateShouldNotify(const ui::InheritedView&) const override { return true; }
    // The nearest theme's data, else an empty one.
    static HvButtonThemeData of(ui::BuildContext& context);

private:
    HvButtonThemeData data_;
};

// Every property of a button, resolved for one set of states.
struct HvButtonLook {
    std::optional<ui::Color> background;
    ui::GradientPtr gradient;
    ui::Color foreground;
    // The foreground given by the button's or the theme's style, not by the defaults.
    std::optional<ui::Color> styledForeground;
    ui::BorderSide side = ui::BorderSide::none();
    std::shared_ptr<const ui::OutlinedBorder> shape;
    ui::EdgeInsets padding;
    ui::Size minimumSize;
    std::optional<ui::Size> maximumSize;
    std::optional<ui::Size> fixedSize;
    ui::TextStyle textStyle;
    double iconSize = 14;
    double iconGap = 4;
    ui::Alignment alignment = ui::Alignment::center();
    int maxLines = 2;
    InteractionMotion motion = InteractionMotion::button;
    double pressedOpacity = 0.78;
    double disabledOpacity = 1.0;
    bool hoverEffects = true;
    // The disabled look applies (disabled and not busy).
    bool disabledLook = false;
};

// The defaults alone (the lowest layer).
HvButtonLook buttonDefaults(ui::BuildContext& context, HvButtonVariant variant, HvButtonSize size, bool iconOnly,
                            bool busy, ui::InteractionStates states);
// The three layers: `style`, the theme's style, the defaults.
HvButtonLook resolveButtonLook(ui::BuildContext& context, const HvButtonStyle& style, HvButtonVariant variant,
                               HvButtonSize size, bool iconOnly, bool busy, ui::InteractionStates states);

}  // namespace hv
