#include "src/design_system/controls/activity_indicator.h"

#include <numbers>

#include "src/design_system/foundation/color_scheme.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

class SpinnerPainter final : public ui::CustomPainter {
public:
    SpinnerPainter(std::shared_ptr<ui::AnimationController> turn, ui::Color color)
        : CustomPainter(turn), turn_(std::move(turn)), color_(color) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        if (!(size.width > 0) || !(size.height > 0)) return;
        const double stroke = std::max(1.5, size.shortestSide() / 8);
        const ui::Rect oval = ui::Rect::fromLTWH(stroke / 2, stroke / 2, size.width - stroke, size.height - stroke);
        ui::Paint paint;
        paint.color = color_;
        paint.style = ui::PaintingStyle::stroke;
        paint.strokeWidth = stroke;
        paint.strokeCap = ui::StrokeCap::round;
        const double start = turn_->value() * 2 * std::numbers::pi - std::numbers::pi / 2;
        canvas.drawArc(oval, start, std::numbers::pi * 1.5, false, paint);
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        return static_cast<const SpinnerPainter&>(old).color_ != color_;
    }

private:
    std::shared_ptr<ui::AnimationController> turn_;
    ui::Color color_;
};

class IndicatorState final : public ui::SingleTickerProviderStateMixin<HvActivityIndicator> {
public:
    void initState() override {
        turn_ = std::make_shared<ui::AnimationController>(
            ui::AnimationControllerOptions{.duration = ui::milliseconds(900), .vsync = this});
        turn_->repeat();
    }
    void dispose() override {
        turn_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const double size = p.size.value_or(p.sizeClass == HvActivitySize::large ? 36 : 20);
        const ui::Color color = p.color.value_or(HvColorScheme::of(context).accent);
        return ui::make<ui::Semantics>(
            {.liveRegion = true,
             .child = ui::make<ui::SizedBox>(
                 {.width = size,
                  .height = size,
                  .child = ui::make<ui::CustomPaint>({.painter = std::make_shared<SpinnerPainter>(turn_, color)})})});
    }

private:
    std::shared_ptr<ui::AnimationController> turn_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvActivityIndicator::createState() const {
    return std::make_unique<IndicatorState>();
}

}  // namespace hv
