#include "src/design_system/motion/hover_reveal.h"

#include <optional>

#include "src/design_system/animation/ticked_value.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/foundation/hover_capability.h"
#include "src/design_system/painting/group_opacity.h"
#include "src/theme/motion.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

class HoverRevealInherited final : public ui::InheritedView {
public:
    HoverRevealInherited(ui::AnimationPtr<double> reveal, ui::ViewPtr child)
        : InheritedView({}, std::move(child)), reveal_(std::move(reveal)) {}
    const ui::AnimationPtr<double>& reveal() const { return reveal_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        return static_cast<const HoverRevealInherited&>(oldView).reveal_ != reveal_;
    }

private:
    ui::AnimationPtr<double> reveal_;
};

class HvHoverRevealScopeState final : public ui::SingleTickerProviderStateMixin<HvHoverRevealScope> {
public:
    void initState() override { reveal_ = std::make_shared<TimedValue>(*this, 1.0); }
    void didChangeDependencies() override {
        SingleTickerProviderStateMixin::didChangeDependencies();
        reveal_->setInstant(animationsDisabledOf(context()));
        const bool canHover = hasHoverOf(context());
        if (canHover_ == canHover) return;
        const bool hadValue = canHover_.has_value();
        canHover_ = canHover;
        if (!canHover) {
            reveal_->jumpTo(1);
        } else if (hadValue) {
            update();
        } else {
            reveal_->jumpTo(0);
        }
    }
    void dispose() override {
        reveal_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        return ui::make<ui::MouseRegion>(
            {.onEnter =
                 [this](const ui::PointerEnterEvent&) {
                     hovered_ = true;
                     show(true);
                 },
             .onExit =
                 [this](const ui::PointerExitEvent&) {
                     hovered_ = false;
                     update();
                 },
             .opaque = false,
             .child = ui::make<ui::Focus>(
                 {.onFocusChange =
                      [this](bool inside) {
                          focused_ = inside;
                          if (inside) {
                              show(true);
                          } else {
                              update();
                          }
                      },
                  .canRequestFocus = false,
                  .skipTraversal = true,
                  .includeSemantics = false,
                  .child = std::make_shared<HoverRevealInherited>(reveal_, view().props().child)})});
    }

private:
    void show(bool visible) { reveal_->animateTo(ui::milliseconds(140), hvOutCubic, visible ? 1.0 : 0.0); }
    void update() {
        if (canHover_ == false) {
            show(true);
        } else if (!hovered_ && !focused_) {
            show(false);
        }
    }

    std::shared_ptr<TimedValue> reveal_;
    std::optional<bool> canHover_;
    bool hovered_ = false;
    bool focused_ = false;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvHoverRevealScope::createState() const {
    return std::make_unique<HvHoverRevealScopeState>();
}

ui::AnimationPtr<double> HvHoverRevealScope::revealOf(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<HoverRevealInherited>();
    return scope ? scope->reveal() : nullptr;
}

ui::ViewPtr HvHoverRevealed::build(ui::BuildContext& context) const {
    ui::ViewPtr child = props_.child ? props_.child : ui::SizedBox::shrink();
    auto reveal = HvHoverRevealScope::revealOf(context);
    if (!reveal) return child;
    return ui::make<HvFadeTransition>({.opacity = reveal, .child = child});
}

}  // namespace hv
