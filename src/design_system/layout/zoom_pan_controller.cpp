#include "src/design_system/layout/zoom_pan_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/checked_int.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

bool finite(double v) { return std::isfinite(v); }

// The in-out quadratic easing.
class InOutQuad final : public ui::Curve {
public:
    double transformInternal(double t) const override {
        return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2;
    }
};

const ui::CurvePtr& inOutQuad() {
    static const ui::CurvePtr curve = std::make_shared<InOutQuad>();
    return curve;
}

std::string fixed(double v, int decimals) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
    return buffer;
}

int roundedPercent(double v) { return ui::clampToInt(ui::truncateToInt64(std::round(v))); }

double clampScale(double s, double lo, double hi) { return std::min(std::max(s, lo), hi); }

}  // namespace

// ---------------------------------------------------------------- pose and geometry

ui::Matrix4 ZoomPanPose::matrix() const {
    ui::Matrix4 m = ui::Matrix4::translationValues(x, y);
    m.scale(scale, scale, 1);
    return m;
}

bool ZoomPanPose::isValid() const { return finite(scale) && finite(x) && finite(y) && scale > 0; }

std::string ZoomPanPose::toString() const {
    return "ZoomPanPose(" + fixed(scale, 4) + ", " + fixed(x, 2) + ", " + fixed(y, 2) + ")";
}

std::string ZoomPanGeometry::toString() const {
    auto size = [](ui::Size s) { return "Size(" + fixed(s.width, 1) + ", " + fixed(s.height, 1) + ")"; };
    std::string text = "ZoomPanGeometry(viewport: " + size(viewport) + ", content: " + size(content) + ", scale " +
                       fixed(minScale, 3) + "\u2026" + fixed(maxScale, 3);
    if (initialScale) text += ", initial " + fixed(*initialScale, 3);
    if (constrained) text += ", constrained";
    if (constrained && covering) text += ", covering";
    return text + ")";
}

bool ZoomPanGeometry::isUsable() const {
    return viewport.width > 0 && viewport.height > 0 && content.width > 0 && content.height > 0;
}

double ZoomPanGeometry::effectiveMinScale() const {
    if (constrained && covering && isUsable())
        return std::min(maxScale, std::max(minScale, std::max(viewport.width / content.width, viewport.height / content.height)));
    return minScale;
}

double ZoomPanGeometry::fitScale() const {
    const double fit = std::min(viewport.width / content.width, viewport.height / content.height);
    return std::min(std::max(fit, effectiveMinScale()), maxScale);
}

double ZoomPanGeometry::restScale() const {
    if (initialScale) return std::min(std::max(*initialScale, effectiveMinScale()), maxScale);
    return fitScale();
}

namespace {
double clampAxis(double value, double s, bool constrained, double viewportExtent, double contentExtent) {
    if (!constrained || !(viewportExtent > 0)) return value;
    const double e = contentExtent * s;
    if (e <= viewportExtent) return (viewportExtent - e) / 2;
    return std::clamp(value, viewportExtent - e, 0.0);
}
}  // namespace

double ZoomPanGeometry::clampX(double x, double s) const { return clampAxis(x, s, constrained, viewport.width, content.width); }
double ZoomPanGeometry::clampY(double y, double s) const { return clampAxis(y, s, constrained, viewport.height, content.height); }

std::optional<ZoomPanPose> ZoomPanGeometry::restPose() const {
    if (!isUsable()) return std::nullopt;
    const double s = restScale();
    return ZoomPanPose{s, clampX((viewport.width - content.width * s) / 2, s), clampY((viewport.height - content.height * s) / 2, s)};
}

std::optional<ZoomPanPose> ZoomPanGeometry::focusPose(ui::Offset p, double factor) const {
    if (!isUsable()) return std::nullopt;
    const double s = clampScale(restScale() * factor, effectiveMinScale(), maxScale);
    const double h = viewport.width >= 720 ? 0.4 : 0.5;
    const double v = isCompact() ? 0.27 : 0.5;
    return ZoomPanPose{s, clampX(viewport.width * h - p.dx * s, s), clampY(viewport.height * v - p.dy * s, s)};
}

ZoomPanPose ZoomPanGeometry::zoomAbout(const ZoomPanPose& pose, ui::Offset f, double factor) const {
    const double s = clampScale(pose.scale * factor, effectiveMinScale(), maxScale);
    const double r = s / pose.scale;
    return {s, clampX(f.dx - (f.dx - pose.x) * r, s), clampY(f.dy - (f.dy - pose.y) * r, s)};
}

ZoomPanPose ZoomPanGeometry::panBy(const ZoomPanPose& pose, ui::Offset d) const {
    return {pose.scale, clampX(pose.x + d.dx, pose.scale), clampY(pose.y + d.dy, pose.scale)};
}

ZoomPanPose ZoomPanGeometry::gesturePose(const ZoomPanPose& start, ui::Offset f0, ui::Offset f, double factor) const {
    const double s = clampScale(start.scale * factor, effectiveMinScale(), maxScale);
    const double r = s / start.scale;
    return {s, clampX(f.dx - (f0.dx - start.x) * r, s), clampY(f.dy - (f0.dy - start.y) * r, s)};
}

// ---------------------------------------------------------------- controller

struct ZoomPanController::Axes {
    std::shared_ptr<ui::AnimationController> scale, x, y;
    ui::Remover removeScale, removeX, removeY;
    bool instant = false;

    void each(const std::function<void(ui::AnimationController&)>& f) const {
        f(*scale);
        f(*x);
        f(*y);
    }
    static void animate(ui::AnimationController& axis, double target, bool animate, bool instant) {
        if (!animate || instant || axis.value() == target) {
            axis.stop();
            axis.setValue(target);
            return;
        }
        (void)axis.animateTo(target, ui::milliseconds(220), inOutQuad());
    }
};

ZoomPanController::ZoomPanController(ZoomPanPose parked) : parkedPose_(parked.isValid() ? parked : ZoomPanPose{}) {}

ZoomPanController::~ZoomPanController() {
    *alive_ = false;
    if (host_) detachViewport(*host_);
}

double ZoomPanController::currentScale() const { return axes_ ? axes_->scale->value() : parkedPose_.scale; }
double ZoomPanController::currentX() const { return axes_ ? axes_->x->value() : parkedPose_.x; }
double ZoomPanController::currentY() const { return axes_ ? axes_->y->value() : parkedPose_.y; }

const ui::Matrix4& ZoomPanController::matrix() const {
    if (!matrixCache_) matrixCache_ = currentPose().matrix();
    return *matrixCache_;
}

bool ZoomPanController::isAnimating() const {
    return axes_ && (axes_->scale->isAnimating() || axes_->x->isAnimating() || axes_->y->isAnimating());
}

std::string ZoomPanController::describe() const {
    return "ZoomPanController(" + currentPose().toString() + (isAnimating() ? ", animating" : "") + ")";
}

void ZoomPanController::attachViewport(ZoomPanViewportHost& host, bool instant) {
    if (host_ == &host) return;
    if (host_) detachViewport(*host_);
    host_ = &host;
    axes_ = std::make_unique<Axes>();
    ui::TickerProvider* vsync = host.zoomTickers();
    auto make = [&](double value) {
        auto c = ui::AnimationController::unbounded(value, vsync);
        return c;
    };
    axes_->scale = make(parkedPose_.scale);
    axes_->x = make(parkedPose_.x);
    axes_->y = make(parkedPose_.y);
    auto listener = [this] { handleValueChange(); };
    axes_->removeScale = axes_->scale->addListener(listener);
    axes_->removeX = axes_->x->addListener(listener);
    axes_->removeY = axes_->y->addListener(listener);
    setInstant(instant);
}

void ZoomPanController::detachViewport(ZoomPanViewportHost& host) {
    if (host_ != &host || !axes_) return;
    parkedPose_ = currentPose();
    ui::runAndClear(axes_->removeScale);
    ui::runAndClear(axes_->removeX);
    ui::runAndClear(axes_->removeY);
    axes_->each([](ui::AnimationController& c) { c.dispose(); });
    axes_.reset();
    host_ = nullptr;
    geometry_.reset();
    settleKey_.reset();
}

void ZoomPanController::setInstant(bool instant) {
    instant_ = instant;
    if (!axes_ || !instant) return;
    // Reduced motion: a run in progress completes at once.
    axes_->each([](ui::AnimationController& c) {
        if (!c.isAnimating()) return;
        c.stop();
    });
}

void ZoomPanController::moveTo(const ZoomPanPose& pose, bool animate) {
    if (!axes_ || !pose.isValid()) return;
    batch([&] {
        Axes::animate(*axes_->scale, pose.scale, animate, instant_);
        Axes::animate(*axes_->x, pose.x, animate, instant_);
        Axes::animate(*axes_->y, pose.y, animate, instant_);
    });
}

void ZoomPanController::stop() {
    if (!axes_) return;
    axes_->each([](ui::AnimationController& c) { c.stop(); });
}

void ZoomPanController::reset(bool animate) {
    if (!axes_ || !geometry_) return;
    if (auto rest = geometry_->restPose()) moveTo(*rest, animate);
}

void ZoomPanController::zoomIn() {
    if (!host_) return;
    const double step = host_->zoomStep();
    zoomBy(std::isfinite(step) && step > 1 ? step : 2);
}

void ZoomPanController::zoomOut() {
    if (!host_) return;
    const double step = host_->zoomStep();
    zoomBy(1 / (std::isfinite(step) && step > 1 ? step : 2));
}

void ZoomPanController::zoomBy(double factor, bool animate) {
    if (!axes_ || !geometry_ || !(geometry_->viewport.width > 0) || !(geometry_->viewport.height > 0)) return;
    if (!std::isfinite(factor) || !(factor > 0)) return;
    const ZoomPanPose pose = currentPose();
    if (!pose.isValid()) return;
    const ui::Offset centre{geometry_->viewport.width / 2, geometry_->viewport.height / 2};
    moveTo(geometry_->zoomAbout(pose, centre, factor), animate);
}

void ZoomPanController::focusOn(ui::Offset point) {
    focusPoint_ = point;
    focusFactor_ = 2.2;
    applyFocus();
}

void ZoomPanController::clearFocus() {
    focusPoint_.reset();
    applyFocus();
}

void ZoomPanController::applyFocus() {
    if (!axes_ || !geometry_ || !geometry_->isUsable()) return;
    if (!focusPoint_) {
        if (focused_) {
            focused_ = false;
            reset(true);
        }
        return;
    }
    focused_ = true;
    if (auto pose = geometry_->focusPose(*focusPoint_, focusFactor_)) moveTo(*pose, true);
}

void ZoomPanController::updateGeometry(const ZoomPanGeometry& geometry) {
    const std::optional<ZoomPanGeometry> old = geometry_;
    geometry_ = geometry;
    batch([&] {
        if (geometry.viewport.width > 0 && geometry.content.width > 0 && geometry.key() != settleKey_) {
            settleKey_ = geometry.key();
            reset(false);
        }
        if (!old || !(*old == geometry)) applyFocus();
    });
    refreshReadouts(true);
}

void ZoomPanController::refreshReadouts(bool announce) {
    double base = host_ ? host_->readoutBaseScale() : 1;
    if (!std::isfinite(base) || !(base > 0)) base = 1;
    const double maximum = geometry_ ? geometry_->maxScale : 4;
    const double minimum = geometry_ ? geometry_->effectiveMinScale() : 0.15;
    const int percent = roundedPercent(currentScale() / base * 100);
    percent_->set(percent);
    canZoomIn_->set(percent < roundedPercent(maximum / base * 100));
    canZoomOut_->set(roundedPercent(minimum / base * 100) < percent);
    if (announce) scheduleNotification();
}

void ZoomPanController::endBatch() {
    if (--batchDepth_ == 0 && pending_) {
        pending_ = false;
        publish();
    }
}

void ZoomPanController::handleValueChange() {
    matrixCache_.reset();
    transformChanged_->notifyListeners();
    if (batchDepth_ > 0) pending_ = true;
    else publish();
}

void ZoomPanController::publish() {
    refreshReadouts(false);
    dirty_ = true;
    scheduleNotification();
}

void ZoomPanController::scheduleNotification() {
    if (disposed_) return;
    // During layout and paint, listeners hear of the change after the frame.
    if (ui::Scheduler::instance().phase() != ui::SchedulerPhase::persistentCallbacks) {
        flush();
        return;
    }
    if (flushScheduled_) return;
    flushScheduled_ = true;
    ui::Scheduler::instance().addPostFrameCallback([this, alive = std::weak_ptr<bool>(alive_)](ui::Duration) {
        if (alive.expired()) return;
        flushScheduled_ = false;
        flush();
    });
}

void ZoomPanController::flush() {
    if (disposed_) return;
    percent_->flush();
    canZoomIn_->flush();
    canZoomOut_->flush();
    if (dirty_) {
        dirty_ = false;
        notifyListeners();
    }
}

void ZoomPanController::dispose() {
    if (host_) detachViewport(*host_);
    disposed_ = true;
    *alive_ = false;
    transformChanged_->dispose();
    percent_->dispose();
    canZoomIn_->dispose();
    canZoomOut_->dispose();
    ChangeNotifier::dispose();
}

}  // namespace hv
