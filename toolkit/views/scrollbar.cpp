#include "toolkit/views/scrollbar.h"

#include <algorithm>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scrollbar_painter.h"

namespace ui {

namespace {

constexpr double kDefaultThickness = 6.0;
constexpr double kTrackPageFraction = 0.8;
constexpr Duration kTrackPageDuration = milliseconds(100);

// Follows a pointer that went down on the thumb: claims it at once (so the scroll view's own drag does
// not), then reports where it moves and where it is released.
class ScrollbarThumbDragRecognizer final : public OneSequenceGestureRecognizer {
public:
    std::function<bool(Offset, PointerDeviceKind)> isOverThumb;
    std::function<void(Offset)> onStart;
    std::function<void(Offset)> onUpdate;
    std::function<void(Offset, Velocity)> onEnd;

    std::string debugDescription() const override { return "scrollbar thumb drag"; }
    void acceptGesture(int pointer) override {
        if (pointer_ != pointer || started_) return;
        started_ = true;
        invokeCallback("start", [&] {
            if (onStart) onStart(last_);
        });
    }
    void rejectGesture(int pointer) override { stopTrackingPointer(pointer); }

protected:
    bool isPointerAllowed(const PointerDownEvent& event) override {
        return !pointer_ && OneSequenceGestureRecognizer::isPointerAllowed(event) &&
               (event.buttons() & kPrimaryButton) != 0 && isOverThumb &&
               isOverThumb(event.localPosition(), event.kind());
    }
    void addAllowedPointer(const PointerDownEvent& event) override {
        pointer_ = event.pointer();
        last_ = event.localPosition();
        tracker_ = VelocityTracker(event.kind());
        tracker_.addPosition(event.timeStamp(), event.position());
        startTrackingPointer(event.pointer(), event.transform());
        resolve(GestureDisposition::accepted);
    }
    void handleEvent(const PointerEvent& event) override {
        if (!pointer_ || event.pointer() != *pointer_) return;
        if (event.type() == PointerEventType::move) {
            last_ = event.localPosition();
            tracker_.addPosition(event.timeStamp(), event.position());
            if (started_)
                invokeCallback("update", [&] {
                    if (onUpdate) onUpdate(last_);
                });
        } else if (event.type() == PointerEventType::up || event.type() == PointerEventType::cancel) {
            if (started_) {
                const Velocity velocity = tracker_.getVelocity();
                invokeCallback("end", [&] {
                    if (onEnd) onEnd(last_, velocity);
                });
            }
            stopTrackingPointer(event.pointer());
        }
    }
    void didStopTrackingLastPointer(int) override {
        pointer_.reset();
        started_ = false;
    }

private:
    std::optional<int> pointer_;
    bool started_ = false;
    Offset last_;
    VelocityTracker tracker_;
};

// A tap on the track (not on the thumb).
class ScrollbarTrackTapRecognizer final : public TapGestureRecognizer {
public:
    std::function<bool(Offset, PointerDeviceKind)> isOverTrack;
    std::string debugDescription() const override { return "scrollbar track tap"; }

protected:
    bool isPointerAllowed(const PointerDownEvent& event) override {
        return isOverTrack && isOverTrack(event.localPosition(), event.kind()) &&
               TapGestureRecognizer::isPointerAllowed(event);
    }
};

}  // namespace

std::unique_ptr<StateBase> RawScrollbar::createState() const { return std::make_unique<RawScrollbarState>(); }

RawScrollbarState::RawScrollbarState()
    : painter_(std::make_shared<ScrollbarPainter>()), alive_(std::make_shared<bool>(true)) {}

RawScrollbarState::~RawScrollbarState() = default;

ScrollPosition* RawScrollbarState::currentPosition() const {
    const auto& controller = view().props().controller;
    return controller ? controller->singlePosition() : nullptr;
}

bool RawScrollbarState::showsAlways() const { return view().props().thumbVisibility.value_or(false); }

void RawScrollbarState::initState() {
    fade_ = std::make_shared<AnimationController>(
        AnimationControllerOptions{.value = showsAlways() ? 1.0 : 0.0, .duration = view().props().fadeDuration,
                                   .vsync = this});
    std::weak_ptr<bool> alive = alive_;
    fade_->addListener([this, alive] {
        if (!alive.expired()) painter_->setFadeoutOpacity(fade_->value());
    });
    painter_->setFadeoutOpacity(fade_->value());
    // The metrics of a position that exists already (the scroll view reports changes later).
    Scheduler::instance().addPostFrameCallback([this, alive](Duration) {
        if (!alive.expired() && mounted()) syncFromController();
    });
}

void RawScrollbarState::didChangeDependencies() {
    SingleTickerProviderStateMixin<RawScrollbar>::didChangeDependencies();
    mediaPadding_ = MediaQuery::paddingOf(context());
    textDirection_ = Directionality::of(context());
}

void RawScrollbarState::didUpdateView(const RawScrollbar& oldView) {
    fade_->setDuration(view().props().fadeDuration);
    if (showsAlways() != oldView.props().thumbVisibility.value_or(false)) {
        if (showsAlways()) {
            fadeTimer_.cancel();
            fade_->setValue(1.0);
        } else {
            scheduleFade();
        }
    }
    if (view().props().controller != oldView.props().controller) syncFromController();
}

void RawScrollbarState::dispose() {
    *alive_ = false;
    alive_ = std::make_shared<bool>(false);
    fadeTimer_.cancel();
    fade_->dispose();
    SingleTickerProviderStateMixin<RawScrollbar>::dispose();
}

void RawScrollbarState::syncFromController() {
    if (ScrollPosition* position = currentPosition()) {
        if (position->hasContentDimensions()) painter_->update(position->metrics(), position->axisDirection());
    }
}

void RawScrollbarState::updateScrollbarPainter() {
    const RawScrollbarProps& p = view().props();
    ScrollbarPainter& painter = *painter_;
    painter.setColor(p.thumbColor.value_or(Color(0x66BCBCBC)));
    painter.setTrackColor(p.trackColor.value_or(Color(0x08000000)));
    painter.setTrackBorderColor(p.trackBorderColor.value_or(Color(0x1A000000)));
    painter.setTextDirection(textDirection_);
    painter.setThickness(p.thickness.value_or(kDefaultThickness));
    painter.setRadius(p.radius);
    painter.setMainAxisMargin(p.mainAxisMargin);
    painter.setCrossAxisMargin(p.crossAxisMargin);
    painter.setPadding(p.padding.value_or(mediaPadding_));
    painter.setMinLength(p.minThumbLength);
    painter.setMinOverscrollLength(p.minOverscrollLength.value_or(p.minThumbLength));
    painter.setTrackVisible(p.trackVisibility.value_or(false) || hovered_);
    painter.setIgnorePointer(!p.interactive);
}

void RawScrollbarState::show() {
    fadeTimer_.cancel();
    if (fade_->value() < 1.0 && !fade_->isAnimating()) fade_->forward();
}

void RawScrollbarState::scheduleFade() {
    fadeTimer_.cancel();
    if (showsAlways() || dragging_ || hovered_) return;
    std::weak_ptr<bool> alive = alive_;
    fadeTimer_ = Scheduler::instance().startTimer(view().props().timeToFade, [this, alive] {
        if (!alive.expired() && *alive.lock() && !showsAlways() && !dragging_) fade_->reverse();
    });
}

bool RawScrollbarState::handleScrollMetrics(const ScrollMetricsNotification& notification) {
    if (!view().props().notificationPredicate || !view().props().notificationPredicate(notification)) return false;
    painter_->update(notification.metrics, notification.metrics.axisDirection());
    return false;
}

bool RawScrollbarState::handleScroll(const ScrollNotification& notification) {
    if (!view().props().notificationPredicate || !view().props().notificationPredicate(notification)) return false;
    const ScrollMetrics& metrics = notification.metrics;
    if (metrics.maxScrollExtent() <= metrics.minScrollExtent()) {
        // Nothing to scroll: nothing to show.
        painter_->update(metrics, metrics.axisDirection());
        return false;
    }
    if (dynamic_cast<const ScrollUpdateNotification*>(&notification) ||
        dynamic_cast<const OverscrollNotification*>(&notification) ||
        dynamic_cast<const ScrollStartNotification*>(&notification)) {
        show();
        painter_->update(metrics, metrics.axisDirection());
    } else if (dynamic_cast<const ScrollEndNotification*>(&notification)) {
        painter_->update(metrics, metrics.axisDirection());
        if (!dragging_) scheduleFade();
    }
    return false;
}

bool RawScrollbarState::isPointerOverThumb(Offset p, PointerDeviceKind kind) const {
    return painter_->hitTestOnlyThumbInteractive(p, kind);
}

bool RawScrollbarState::isPointerOverTrack(Offset p, PointerDeviceKind kind) const {
    return painter_->hitTestInteractive(p, kind) && !painter_->hitTestOnlyThumbInteractive(p, kind);
}

bool RawScrollbarState::isPointerOverScrollbar(Offset p, PointerDeviceKind kind) const {
    return painter_->hitTestInteractive(p, kind);
}

void RawScrollbarState::handleThumbPressStart(Offset localPosition) {
    ScrollPosition* position = currentPosition();
    if (!position) return;
    fadeTimer_.cancel();
    dragging_ = true;
    dragStartMain_ = painter_->mainAxisOf(localPosition);
    dragStartPixels_ = position->pixels();
    position->goIdle();
    show();
}

void RawScrollbarState::handleThumbPressUpdate(Offset localPosition) {
    ScrollPosition* position = currentPosition();
    if (!position || !dragging_) return;
    const double delta = painter_->getTrackToScroll(painter_->mainAxisOf(localPosition) - dragStartMain_);
    const double lo = position->minScrollExtent();
    const double hi = std::max(lo, position->maxScrollExtent());
    const double target = std::clamp(dragStartPixels_ + delta, lo, hi);
    if (target != position->pixels()) position->jumpTo(target);
}

void RawScrollbarState::handleThumbPressEnd(Offset, Velocity) {
    dragging_ = false;
    scheduleFade();
}

void RawScrollbarState::handleTrackTapDown(const TapDownDetails& details) {
    ScrollPosition* position = currentPosition();
    auto thumb = painter_->thumbRect();
    if (!position || !thumb) return;
    const double at = painter_->mainAxisOf(details.localPosition);
    const double thumbStart = painter_->mainAxisOf(thumb->topLeft());
    // Towards the press: before the thumb pages back, after it pages on (in the scroll's direction).
    double step = kTrackPageFraction * position->viewportDimension();
    if (at < thumbStart) step = -step;
    if (axisDirectionIsReversed(position->axisDirection())) step = -step;
    const double lo = position->minScrollExtent();
    const double hi = std::max(lo, position->maxScrollExtent());
    const double target = std::clamp(position->pixels() + step, lo, hi);
    if (target != position->pixels()) position->animateTo(target, kTrackPageDuration, Curves::easeInOut).ignore();
}

void RawScrollbarState::handleHover(const PointerHoverEvent& event) {
    const bool over = isPointerOverScrollbar(event.localPosition(), event.kind()) ||
                      (painter_->trackRect() && painter_->trackRect()->contains(event.localPosition()));
    if (over == hovered_) return;
    hovered_ = over;
    painter_->setTrackVisible(view().props().trackVisibility.value_or(false) || hovered_);
    if (hovered_) {
        show();
    } else {
        scheduleFade();
    }
}

void RawScrollbarState::handleHoverExit(const PointerExitEvent&) {
    if (!hovered_) return;
    hovered_ = false;
    painter_->setTrackVisible(view().props().trackVisibility.value_or(false));
    scheduleFade();
}

void RawScrollbarState::handlePointerSignal(const PointerSignalEvent& event) {
    auto* scroll = event.as<PointerScrollEvent>();
    ScrollPosition* position = currentPosition();
    if (!scroll || !position || !isPointerOverScrollbar(event.localPosition(), event.kind())) return;
    if (!position->physics()->shouldAcceptUserOffset(position->metrics())) return;
    double delta = position->axis() == Axis::vertical ? scroll->scrollDelta().dy : scroll->scrollDelta().dx;
    if (axisDirectionIsReversed(position->axisDirection())) delta = -delta;
    const double lo = position->minScrollExtent();
    const double hi = std::max(lo, position->maxScrollExtent());
    if (delta == 0 || std::clamp(position->pixels() + delta, lo, hi) == position->pixels()) return;
    std::weak_ptr<bool> alive = alive_;
    PointerBinding::instance().signalResolver().registerHandler(event, [this, alive, delta](const PointerSignalEvent&) {
        if (alive.expired() || !*alive.lock()) return;
        if (ScrollPosition* p = currentPosition()) p->pointerScroll(delta);
    });
}

ViewPtr RawScrollbarState::build(BuildContext&) {
    updateScrollbarPainter();
    const RawScrollbarProps& p = view().props();
    std::weak_ptr<bool> alive = alive_;
    auto live = [alive] { return !alive.expired() && *alive.lock(); };
    std::vector<GestureRecognizerFactory> gestures;
    if (p.interactive) {
        gestures.push_back(gestureFactory<ScrollbarThumbDragRecognizer>([this, live](ScrollbarThumbDragRecognizer& r) {
            r.isOverThumb = [this, live](Offset o, PointerDeviceKind k) { return live() && isPointerOverThumb(o, k); };
            r.onStart = [this, live](Offset o) {
                if (live()) handleThumbPressStart(o);
            };
            r.onUpdate = [this, live](Offset o) {
                if (live()) handleThumbPressUpdate(o);
            };
            r.onEnd = [this, live](Offset o, Velocity v) {
                if (live()) handleThumbPressEnd(o, v);
            };
        }));
        gestures.push_back(gestureFactory<ScrollbarTrackTapRecognizer>([this, live](ScrollbarTrackTapRecognizer& r) {
            r.isOverTrack = [this, live](Offset o, PointerDeviceKind k) { return live() && isPointerOverTrack(o, k); };
            r.onTapDown = [this, live](const TapDownDetails& d) {
                if (live()) handleTrackTapDown(d);
            };
        }));
    }
    ViewPtr result = make<CustomPaint>({
        .foregroundPainter = painter_,
        .child = make<RepaintBoundary>({.child = p.child}),
    });
    result = make<MouseRegion>({
        .onExit =
            [this, live](const PointerExitEvent& e) {
                if (live()) handleHoverExit(e);
            },
        .onHover =
            [this, live](const PointerHoverEvent& e) {
                if (live()) handleHover(e);
            },
        .child = result,
    });
    // Translucent: the scrollbar's strip is theirs even where no content lies under it (a gutter).
    result = make<RawGestureDetector>({.gestures = std::move(gestures),
                                       .behavior = HitTestBehavior::translucent,
                                       .excludeFromSemantics = true,
                                       .child = result});
    result = make<Listener>({
        .onPointerSignal =
            [this, live](const PointerSignalEvent& e) {
                if (live()) handlePointerSignal(e);
            },
        .behavior = HitTestBehavior::translucent,
        .child = result,
    });
    result = make<RepaintBoundary>({.child = result});
    result = make<NotificationListener<ScrollNotification>>({
        .onNotification = [this, live](const ScrollNotification& n) { return live() && handleScroll(n); },
        .child = result,
    });
    return make<NotificationListener<ScrollMetricsNotification>>({
        .onNotification = [this, live](const ScrollMetricsNotification& n) { return live() && handleScrollMetrics(n); },
        .child = result,
    });
}

UI_INSTANTIATE_MAKE(RawScrollbar);

}  // namespace ui
