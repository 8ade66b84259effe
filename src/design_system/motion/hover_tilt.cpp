#include "src/design_system/motion/hover_tilt.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "src/design_system/foundation/design_scopes.h"
#include "toolkit/animation/curves.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

TiltPose TiltPose::lerp(const TiltPose& a, const TiltPose& b, double t) {
    auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return {mix(a.rotateX, b.rotateX), mix(a.rotateY, b.rotateY), mix(a.translateY, b.translateY), mix(a.scale, b.scale)};
}

std::optional<TiltPose> tiltPoseFor(ui::Offset position, ui::Size size, double intensity, double lift) {
    const double w = size.width != 0 ? size.width : 1;
    const double h = size.height != 0 ? size.height : 1;
    const double fx = std::clamp(position.dx / w - 0.5, -0.5, 0.5);
    const double fy = std::clamp(position.dy / h - 0.5, -0.5, 0.5);
    return TiltPose{.rotateX = -5 * fy * intensity, .rotateY = 6 * fx * intensity, .translateY = -lift, .scale = 1};
}

ui::Matrix4 tiltMatrix(const TiltPose& pose) {
    ui::Matrix4 m = ui::Matrix4::identity();
    if (pose == TiltPose{}) return m;
    m.setEntry(3, 2, -1.0 / 900);
    m.rotateX(pose.rotateX * std::numbers::pi / 180);
    m.rotateY(pose.rotateY * std::numbers::pi / 180);
    m.translate(0, pose.translateY, 0);
    m.scale(pose.scale, pose.scale, 1);
    return m;
}

CssTransitionStep planCssTransition(const std::optional<CssRunningTransition>& running, bool instant,
                                    const TiltPose& target, ui::Duration duration, const TiltPose& current) {
    const bool canRun = !instant && duration.count() > 0;
    if (!running) {
        if (current == target) return {};
        if (canRun) return {CssTransitionAction::run, duration, current, 1};
        return {.action = CssTransitionAction::land};
    }
    if (running->to == target) return {};
    if (current == target || !canRun) return {.action = CssTransitionAction::land};
    if (running->reversingAdjustedStart == target) {
        const double factor = std::clamp(
            std::abs(running->outputProgress * running->reversingShorteningFactor + 1 - running->reversingShorteningFactor),
            0.0, 1.0);
        const auto shortened = ui::Duration(static_cast<std::int64_t>(std::llround(static_cast<double>(duration.count()) * factor)));
        if (shortened.count() > 0) return {CssTransitionAction::run, shortened, running->to, factor};
        return {.action = CssTransitionAction::land};
    }
    return {CssTransitionAction::run, duration, current, 1};
}

namespace {

// The numeric value is the progress of the current transition; the pose follows from it.
class TiltTransition final : public TimedValue {
public:
    using TimedValue::TimedValue;
    TiltPose pose() const {
        const auto* run = dynamic_cast<const TimedRun*>(this->run());
        if (run == nullptr) return to_;
        return TiltPose::lerp(from_, to_, curve_->transform(run->progress(elapsed())));
    }
    void jumpToPose(const TiltPose& pose) {
        const TiltPose shown = this->pose();
        const bool wasAtOne = value() == 1;
        from_ = to_ = reversingStart_ = pose;
        factor_ = 1;
        jumpTo(1);
        if (!(shown == pose) && wasAtOne) poseChanged_.notifyListeners();
    }
    void animateToPose(const TiltPose& pose, ui::Duration duration, ui::CurvePtr curve) {
        std::optional<CssRunningTransition> running;
        if (const auto* run = dynamic_cast<const TimedRun*>(this->run())) {
            running = CssRunningTransition{reversingStart_, to_, factor_, curve_->transform(run->progress(elapsed()))};
        }
        const CssTransitionStep step = planCssTransition(running, instant(), pose, duration, this->pose());
        if (step.action == CssTransitionAction::none) return;
        if (step.action == CssTransitionAction::land) {
            jumpToPose(pose);
            return;
        }
        from_ = this->pose();
        to_ = pose;
        curve_ = curve ? std::move(curve) : ui::Curves::linear;
        reversingStart_ = step.reversingAdjustedStart;
        factor_ = step.reversingShorteningFactor;
        const double seconds = static_cast<double>(step.duration.count()) / 1e6;
        startRun(std::make_unique<TimedRun>(0.0, 1.0, ui::Curves::linear, seconds), 1.0, TickedRunStart::now);
    }
    // Told when a jump changes the pose without changing the numeric value.
    ui::ChangeNotifier& poseChanged() { return poseChanged_; }

private:
    TiltPose from_{};
    TiltPose to_{};
    ui::CurvePtr curve_ = ui::Curves::linear;
    TiltPose reversingStart_{};
    double factor_ = 1;
    ui::ChangeNotifier poseChanged_;
};

class RenderTiltTransform final : public ui::RenderTransform {
public:
    RenderTiltTransform() : RenderTransform({}, std::nullopt, ui::Alignment::center()) {}
    void setTransition(TiltTransition* transition) {
        if (transition == transition_) return;
        stopListening();
        transition_ = transition;
        if (attached()) listen();
        refresh();
    }
    void attach(ui::PipelineOwner& owner) override {
        RenderTransform::attach(owner);
        listen();
        refresh();
    }
    void detach() override {
        stopListening();
        RenderTransform::detach();
    }

private:
    void refresh() {
        if (transition_) setTransform(tiltMatrix(transition_->pose()));
    }
    void listen() {
        if (!transition_) return;
        stopValue_ = transition_->addListener([this] { refresh(); });
        stopPose_ = transition_->poseChanged().addListener([this] { refresh(); });
    }
    void stopListening() {
        if (auto stop = std::exchange(stopValue_, nullptr)) stop();
        if (auto stop = std::exchange(stopPose_, nullptr)) stop();
    }

    TiltTransition* transition_ = nullptr;
    ui::Remover stopValue_;
    ui::Remover stopPose_;
};

class TiltTransform final : public ui::SingleChildRenderObjectView {
public:
    TiltTransform(TiltTransition* transition, ui::ViewPtr child)
        : SingleChildRenderObjectView({}, std::move(child)), transition_(transition) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<RenderTiltTransform>();
        box->setTransition(transition_);
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderTiltTransform&>(renderObject).setTransition(transition_);
    }

private:
    TiltTransition* transition_;
};

const ui::CurvePtr& moveCurve() {
    static const ui::CurvePtr curve = std::make_shared<ui::Cubic>(0.0, 0.0, 0.58, 1.0);
    return curve;
}
const ui::CurvePtr& exitCurve() {
    static const ui::CurvePtr curve = std::make_shared<ui::Cubic>(0.2, 0.8, 0.2, 1.0);
    return curve;
}

class HvHoverTiltState final : public ui::SingleTickerProviderStateMixin<HvHoverTilt> {
public:
    void initState() override { tilt_ = std::make_unique<TiltTransition>(*this, 1.0); }
    void didChangeDependencies() override {
        SingleTickerProviderStateMixin::didChangeDependencies();
        disableAnimations_ = animationsDisabledOf(context());
        tilt_->setInstant(disableAnimations_);
        if (!active()) tilt_->jumpToPose({});
    }
    void didUpdateView(const HvHoverTilt&) override {
        if (!active()) tilt_->jumpToPose({});
    }
    void dispose() override {
        tilt_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        ui::ViewPtr child = p.child ? p.child : ui::SizedBox::shrink();
        if (p.clip) child = ui::make<ui::ClipRect>({.child = child});
        child = ui::make<ui::RepaintBoundary>({.child = child});
        return ui::make<ui::MouseRegion>(
            {.onExit = [this](const ui::PointerExitEvent&) {
                 if (active()) tilt_->animateToPose({}, ui::milliseconds(240), exitCurve());
             },
             .onHover = [this](const ui::PointerHoverEvent& event) { onHover(event.localPosition()); },
             .opaque = false,
             .child = std::make_shared<TiltTransform>(tilt_.get(), child)});
    }

private:
    bool active() const { return view().props().enabled && !disableAnimations_; }
    void onHover(ui::Offset position) {
        if (!active()) return;
        auto* box = dynamic_cast<ui::RenderBox*>(context().findRenderObject());
        if (box == nullptr || !box->hasSize()) return;
        const auto& p = view().props();
        const auto pose = tiltPoseFor(position, box->size(), p.intensity, p.lift);
        if (!pose) return;
        if (p.tracksInstantly) {
            tilt_->jumpToPose(*pose);
        } else {
            tilt_->animateToPose(*pose, ui::milliseconds(90), moveCurve());
        }
    }

    std::unique_ptr<TiltTransition> tilt_;
    bool disableAnimations_ = false;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvHoverTilt::createState() const { return std::make_unique<HvHoverTiltState>(); }

}  // namespace hv
