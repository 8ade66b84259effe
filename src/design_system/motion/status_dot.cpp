#include "src/design_system/motion/status_dot.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/painting/circle_frame.h"
#include "src/design_system/painting/device_pixels.h"
#include "src/theme/motion.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"

namespace hv {

double statusDotOpacity(double t) { return 1.0 + (0.35 - 1.0) * hvInOutQuad->transform(std::clamp(t, 0.0, 1.0)); }

std::shared_ptr<const ui::RadialGradient> statusDotRingGradient(ui::Size size, ui::Color color, ui::Color ringColor,
                                                                double ringWidth, double devicePixelRatio) {
    if (!(ringWidth > 0) || ringColor.alpha() == 0) return nullptr;
    const double radius = std::min(size.width, size.height) / 2;
    const double inner = radius - ringWidth;
    if (!(radius > 0) || !(inner > 0)) return nullptr;
    const ui::Color blend = ui::Color::alphaBlend(ringColor, color);
    const double dpr = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    const double s0 = std::clamp((inner - 0.5 / dpr) / radius, 0.0, 1.0);
    const double s1 = std::clamp((inner + 0.5 / dpr) / radius, 0.0, 1.0);
    return ui::RadialGradient::make({.radius = 0.5, .colors = {color, color, blend, blend}, .stops = {0, s0, s1, 1}});
}

namespace {

// The breath: the controller through the opacity tween.
class DotBreath final : public ui::AnimationWithParent<double> {
public:
    using AnimationWithParent::AnimationWithParent;
    double value() const override { return statusDotOpacity(parent_->value()); }
};

class DotPainter final : public ui::CustomPainter {
public:
    DotPainter(ui::AnimationPtr<double> breath, ui::Color color, ui::Color ringColor, double ring, double dpr)
        : CustomPainter(breath), breath_(std::move(breath)), color_(color), ringColor_(ringColor), ring_(ring), dpr_(dpr) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override {
        if (!(size.width > 0) || !(size.height > 0)) return;
        if (!shaderSize_ || !(*shaderSize_ == size)) {
            shaderSize_ = size;
            auto gradient = statusDotRingGradient(size, color_, ringColor_, ring_, dpr_);
            paint_.shader = gradient ? gradient->createShader(ui::Rect::fromLTWH(0, 0, size.width, size.height)) : nullptr;
        }
        const double o = std::clamp(breath_->value(), 0.0, 1.0);
        if (o <= 0) return;
        paint_.color = paint_.shader ? ui::Color(0xFF000000).withOpacity(o) : color_.withOpacity(color_.a() * o);
        canvas.drawCircle({size.width / 2, size.height / 2}, std::min(size.width, size.height) / 2, paint_);
    }
    bool shouldRepaint(const ui::CustomPainter& old) const override {
        const auto& o = static_cast<const DotPainter&>(old);
        return o.breath_ != breath_ || !(o.color_ == color_) || !(o.ringColor_ == ringColor_) || o.ring_ != ring_ ||
               o.dpr_ != dpr_;
    }

private:
    ui::AnimationPtr<double> breath_;
    ui::Color color_;
    ui::Color ringColor_;
    double ring_;
    double dpr_;
    mutable std::optional<ui::Size> shaderSize_;
    mutable ui::Paint paint_;
};

class HvStatusDotState final : public AmbientTickerProviderStateMixin<HvStatusDot> {
public:
    void didChangeDependencies() override {
        AmbientTickerProviderStateMixin::didChangeDependencies();
        const auto disabled = ui::MediaQuery::maybeDisableAnimationsOf(context());
        disabled_ = disabled.value_or(false);
        synchronise();
    }
    void didUpdateView(const HvStatusDot& oldView) override {
        if (oldView.props().breathes != view().props().breathes) synchronise();
    }
    void dispose() override {
        stopBreathing();
        AmbientTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        if (!breath_) {
            return ui::make<HvCircleFrame>(
                {.size = p.size, .borderWidth = p.ringWidth, .borderColor = p.ringColor, .color = p.color, .clip = true});
        }
        const double dpr = ui::MediaQuery::maybeDevicePixelRatioOf(context).value_or(1.0);
        const double ring = snapLengthToDevicePixels(p.ringWidth, dpr);
        return ui::make<ui::RepaintBoundary>(
            {.child = ui::make<ui::CustomPaint>(
                 {.painter = std::make_shared<DotPainter>(breath_, p.color, p.ringColor, ring, dpr),
                  .size = {p.size, p.size}})});
    }

private:
    void synchronise() {
        const bool wanted = view().props().breathes && !disabled_;
        if (wanted && !controller_) {
            controller_ = std::make_shared<ui::AnimationController>(
                ui::AnimationControllerOptions{.duration = ui::milliseconds(900), .vsync = this});
            controller_->repeat(std::nullopt, std::nullopt, true);
            breath_ = std::make_shared<DotBreath>(controller_);
        } else if (!wanted && controller_) {
            stopBreathing();
        }
    }
    void stopBreathing() {
        if (controller_) controller_->dispose();
        controller_.reset();
        breath_.reset();
    }

    bool disabled_ = false;
    std::shared_ptr<ui::AnimationController> controller_;
    ui::AnimationPtr<double> breath_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvStatusDot::createState() const { return std::make_unique<HvStatusDotState>(); }

}  // namespace hv
