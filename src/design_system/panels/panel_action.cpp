#include "src/design_system/panels/panel_action.h"

#include "src/design_system/controls/button.h"
#include "src/design_system/controls/window_class.h"
#include "src/design_system/panels/panel_scopes.h"

namespace hv {

namespace {

HvButtonVariant buttonVariantOf(HvPanelActionVariant v) {
    switch (v) {
        case HvPanelActionVariant::primary:
            return HvButtonVariant::primary;
        case HvPanelActionVariant::ghost:
            return HvButtonVariant::outline;
        case HvPanelActionVariant::normal:
            break;
    }
    return HvButtonVariant::neutral;
}

template <class T, class R>
std::function<R(ui::InteractionStates)> stateResolver(const HvStatePropertyPtr<T>& property, bool primary) {
    if (!property) return nullptr;
    return [property, primary](ui::InteractionStates states) -> R {
        if (primary) states = states.with(ui::InteractionState::selected);
        if constexpr (std::is_same_v<T, ui::GradientPtr>) {
            return property->resolve(states).value_or(nullptr);
        } else {
            return property->resolve(states);
        }
    };
}

}  // namespace

ui::ViewPtr HvPanelAction::build(ui::BuildContext& context) const {
    const HvPanelActionScope* scope = HvPanelActionScope::maybeOf(context);
    const std::optional<HvPanelActionStyle> style = HvPanelTheme::of(context).action;
    const bool vertical = scope && scope->axis() == ui::Axis::vertical;
    const bool primary = props_.variant == HvPanelActionVariant::primary;

    HvButtonStyle buttonStyle;
    const double minHeight =
        props_.large ? (windowClassOf(context) == WindowClass::mobile ? 46.0 : 44.0) : (vertical ? 0.0 : 41.0);
    buttonStyle.minimumSize = ui::Size{style && style->minWidth ? *style->minWidth : 0.0, minHeight};
    buttonStyle.padding = style && style->padding ? *style->padding
                                                  : (vertical ? ui::EdgeInsets::symmetric(8, 0) : ui::EdgeInsets::symmetric(16, 8));
    if (style) {
        buttonStyle.backgroundColor = stateResolver<ui::Color, std::optional<ui::Color>>(style->backgroundColor, primary);
        buttonStyle.backgroundGradient = stateResolver<ui::GradientPtr, ui::GradientPtr>(style->backgroundGradient, primary);
        buttonStyle.foregroundColor = stateResolver<ui::Color, std::optional<ui::Color>>(style->foregroundColor, primary);
        buttonStyle.disabledOpacity = style->disabledOpacity;
    }
    if (props_.large) {
        buttonStyle.textStyle =
            ui::TextStyle{.fontFamily = "RedHatDisplay", .fontSize = 15, .fontWeight = ui::FontWeight::w600};
        buttonStyle.iconSize = 18;
    }
    return ui::make<HvButton>({.onPressed = props_.onPressed,
                               .link = props_.link,
                               .label = props_.label,
                               .icon = props_.icon,
                               .activeIcon = props_.activeIcon,
                               .iconPosition = HvIconPosition::leading,
                               .axis = ui::Axis::horizontal,
                               .variant = buttonVariantOf(props_.variant),
                               .size = props_.large ? HvButtonSize::medium : HvButtonSize::small,
                               .upperCase = true,
                               .loading = props_.loading,
                               .style = buttonStyle,
                               .sound = props_.sound,
                               .testId = props_.testId,
                               .flag = props_.buttonFlag});
}

}  // namespace hv
