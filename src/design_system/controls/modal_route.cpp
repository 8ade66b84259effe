#include "src/design_system/controls/modal_route.h"

#include "src/design_system/controls/modal_frame.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/painting/group_opacity.h"
#include "toolkit/animation/animation.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/navigator.h"

namespace hv {

HvModalRoute::HvModalRoute(Props props) : PopupRoute(props.settings), props_(std::move(props)) {}
HvModalRoute::~HvModalRoute() = default;

const ui::AnimationPtr<double>& HvModalRoute::curvedAnimation() {
    if (!curved_ && animation()) {
        const HvModalAnimationStyle& style = props_.style.animation;
        curved_ = std::make_shared<ui::CurvedAnimation>(animation(), style.curve ? style.curve : ui::Curves::linear,
                                                        style.reverseCurve);
    }
    return curved_;
}

ui::ViewPtr HvModalRoute::buildPage(ui::BuildContext&, const ui::AnimationPtr<double>&,
                                    const ui::AnimationPtr<double>&) {
    ui::ViewPtr content = props_.builder ? ui::ViewPtr(ui::make<ui::Builder>({.builder = props_.builder}))
                                         : ui::ViewPtr(ui::SizedBox::shrink());
    const HvModalStyle& style = props_.style;
    return ui::make<HvModalFrame>({.child = content,
                                   .dismissible = style.barrierDismissible,
                                   .barrierColor = style.barrierColor,
                                   .maxWidth = style.maxWidth,
                                   .label = style.label,
                                   .testId = style.testId});
}

ui::ViewPtr HvModalRoute::buildTransitions(ui::BuildContext&, const ui::AnimationPtr<double>&,
                                           const ui::AnimationPtr<double>&, ui::ViewPtr child) {
    return ui::make<HvFadeTransition>({.opacity = curvedAnimation(), .child = std::move(child)});
}

HvModalAnimationStyle modalAnimationStyleFor(ui::BuildContext& context, HvModalAnimationStyle style) {
    if (!animationsDisabledOf(context)) return style;
    return {.curve = nullptr, .duration = ui::Duration(0), .reverseCurve = nullptr, .reverseDuration = ui::Duration(0)};
}

ui::Future<std::any> showHvModal(ui::BuildContext& context, std::function<ui::ViewPtr(ui::BuildContext&)> builder,
                                 HvModalStyle style) {
    style.animation = modalAnimationStyleFor(context, style.animation);
    return ui::Navigator::of(context, true)
        .push(std::make_shared<HvModalRoute>(HvModalRouteProps{.builder = std::move(builder), .style = std::move(style)}));
}

}  // namespace hv
