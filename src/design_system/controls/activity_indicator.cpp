#include "src/design_system/controls/activity_indicator.h"

#include <numbers>

#include "src/design_system/foundation/color_scheme.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/ticker_mode.h"
#include "toolkit/views/transitions.h"
#include "toolkit/views/effects.h"

namespace hv {

namespace {

class IndicatorState final : public ui::SingleTickerProviderStateMixin<HvActivityIndicator> {
public:
    void initState() override {
        turn_ = std::make_shared<ui::AnimationController>(
            ui::AnimationControllerOptions{.duration = ui::milliseconds(750), .vsync = this});
        turn_->repeat();
    }
    void didUpdateView(const HvActivityIndicator&) override {
        // A ticker stopped meanwhile (muted, for example) spins again.
        if (!turn_->isAnimating()) turn_->repeat();
    }
    void dispose() override {
        turn_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        const double size = p.size.value_or(p.sizeClass == HvActivitySize::large ? 36 : 20);
        const ui::Color color = p.color.value_or(kActivityIndicatorColor);
        return ui::make<ui::Semantics>(
            {.container = true,
             .role = ui::SemanticsRole::loadingSpinner,
             .child = ui::make<ui::SizedBox>(
                 {.width = size,
                  .height = size,
                  .child = ui::make<ui::RepaintBoundary>({.child = ui::make<ui::RotationTransition>(
                                                              {.turns = turn_,
                                                               .child = ui::make<ui::RepaintBoundary>({.child = ui::make<ui::CustomPaint>(
                                                                   {.painter = std::make_shared<HvActivityRingPainter>(color)})})})})})});
    }

private:
    std::shared_ptr<ui::AnimationController> turn_;
};

}  // namespace

void HvActivityRingPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double side = size.shortestSide();
    if (!(side > 0)) return;
    const double k = side / 32;
    const ui::Offset centre{size.width / 2, size.height / 2};
    const double radius = 14 * k;
    ui::Paint paint{.color = color_.withOpacity(color_.opacity() * 0.2), .style = ui::PaintingStyle::stroke,
                    .strokeWidth = 4 * k};
    canvas.drawCircle(centre, radius, paint);
    paint.color = color_;
    canvas.drawArc(ui::Rect::fromLTWH(centre.dx - radius, centre.dy - radius, 2 * radius, 2 * radius), 0,
                   1.4329153158873444, false, paint);
}

bool HvActivityRingPainter::shouldRepaint(const ui::CustomPainter& old) const {
    const auto* previous = dynamic_cast<const HvActivityRingPainter*>(&old);
    return !previous || previous->color_ != color_;
}

std::unique_ptr<ui::StateBase> HvActivityIndicator::createState() const {
    return std::make_unique<IndicatorState>();
}

}  // namespace hv
