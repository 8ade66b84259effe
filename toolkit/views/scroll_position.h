#pragma once
// ScrollPosition: the scroll offset of one scrollable, with what moves it. It is the viewport's offset
// (the viewport reports its extent and its content's extent to it during layout) and holds the physics,
// the current activity (idle, held under a finger, dragged, flung, animated) and the scrollable it
// belongs to (its ScrollContext: where notifications go, where page storage is found, what ticks).
//
//   position.jumpTo(300);                                         // at once
//   position.animateTo(300, milliseconds(200), Curves::easeInOut);  // over time; the future completes
//   position.pointerScroll(40);                                   // a wheel step: clamped, immediate
//
// Every move dispatches scroll notifications (start, update or overscroll, end) from the scrollable, and
// a change of the content or viewport extent dispatches a metrics notification after the frame.
// With keepScrollOffset the offset is written to the page storage bucket of the scrollable when a scroll
// ends, and read back when a new position starts there (a page rebuilt later).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/animation/curves.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/gestures/drag.h"
#include "toolkit/rendering/viewport_offset.h"
#include "toolkit/views/scroll_metrics.h"
#include "toolkit/views/scroll_physics.h"

namespace ui {

class BuildContext;
class RenderObject;
class TickerProvider;
class ScrollPosition;

// What a scroll position needs of the scrollable that owns it.
class ScrollContext {
public:
    virtual ~ScrollContext() = default;
    // Where scroll notifications start (below the scrollable's scrollbar); null when not mounted.
    virtual BuildContext* notificationContext() = 0;
    // Where the page storage bucket and the storage identity are looked up.
    virtual BuildContext* storageContext() = 0;
    // Makes the tickers of animations and flings.
    virtual TickerProvider* vsync() = 0;
    virtual AxisDirection axisDirection() const = 0;
    virtual double devicePixelRatio() const { return 1.0; }
    // While true the content does not receive pointer events (it is being flung or animated).
    virtual void setIgnorePointer(bool /*value*/) {}
    // Whether drags may scroll (false when the content fits and the physics refuse).
    virtual void setCanDrag(bool /*value*/) {}
};

// What the position is doing.
class ScrollActivity {
public:
    explicit ScrollActivity(ScrollPosition& delegate) : delegate_(&delegate) {}
    virtual ~ScrollActivity() = default;
    ScrollActivity(const ScrollActivity&) = delete;
    ScrollActivity& operator=(const ScrollActivity&) = delete;

    ScrollPosition& delegate() const { return *delegate_; }
    virtual void dispatchScrollStartNotification(const ScrollMetrics& metrics, BuildContext* context);
    virtual void dispatchScrollUpdateNotification(const ScrollMetrics& metrics, BuildContext* context,
                                                  double scrollDelta);
    virtual void dispatchOverscrollNotification(const ScrollMetrics& metrics, BuildContext* context,
                                                double overscroll);
    virtual void dispatchScrollEndNotification(const ScrollMetrics& metrics, BuildContext* context);
    // The content or viewport changed size.
    virtual void applyNewDimensions() {}
    virtual bool shouldIgnorePointer() const = 0;
    virtual bool isScrolling() const = 0;
    // Pixels per second.
    virtual double velocity() const = 0;
    virtual std::string name() const = 0;
    // The activity is being replaced: it stops whatever it drives.
    virtual void dispose() {}

private:
    ScrollPosition* delegate_;
};

// Holds the position still while a pointer is down, until it is released or starts dragging.
class ScrollHoldController {
public:
    virtual ~ScrollHoldController() = default;
    virtual void cancel() = 0;
};

// A drag in progress, fed by the scrollable's drag recogniser.
class ScrollDrag {
public:
    virtual ~ScrollDrag() = default;
    virtual void update(const DragUpdateDetails& details) = 0;
    virtual void end(const DragEndDetails& details) = 0;
    virtual void cancel() = 0;
};

struct ScrollPositionOptions {
    bool keepScrollOffset = true;
    // Used when no offset is restored and no old position hands one over.
    std::optional<double> initialPixels = std::nullopt;
    // The position this one replaces (the scrollable was rebuilt with new physics or a new controller):
    // its pixels and activity carry over.
    ScrollPosition* oldPosition = nullptr;
    std::string debugLabel = {};
};

class ScrollPosition : public ViewportOffset {
public:
    ScrollPosition(ScrollPhysicsPtr physics, ScrollContext& context, ScrollPositionOptions options = {});
    ~ScrollPosition() override;

    // --- metrics
    double pixels() const override { return pixels_.value_or(0); }
    bool hasPixels() const override { return pixels_.has_value(); }
    double minScrollExtent() const { return min_.value_or(0); }
    double maxScrollExtent() const { return max_.value_or(0); }
    bool hasContentDimensions() const { return min_.has_value() && max_.has_value(); }
    double viewportDimension() const { return viewport_.value_or(0); }
    bool hasViewportDimension() const { return viewport_.has_value(); }
    AxisDirection axisDirection() const;
    Axis axis() const { return axisDirectionToAxis(axisDirection()); }
    double devicePixelRatio() const;
    ScrollMetrics metrics() const;
    bool outOfRange() const { return metrics().outOfRange(); }
    bool atEdge() const { return metrics().atEdge(); }
    double extentBefore() const { return metrics().extentBefore(); }
    double extentInside() const { return metrics().extentInside(); }
    double extentAfter() const { return metrics().extentAfter(); }

    const ScrollPhysicsPtr& physics() const { return physics_; }
    ScrollContext& context() const { return *context_; }
    bool keepScrollOffset() const { return keepScrollOffset_; }
    const std::string& debugLabel() const { return debugLabel_; }
    // True while something scrolls the position (a drag, a fling, an animation).
    const std::shared_ptr<ValueNotifier<bool>>& isScrollingNotifier() const { return isScrolling_; }
    ScrollActivity* activity() const { return activity_.get(); }
    ScrollDirection userScrollDirection() const override { return userScrollDirection_; }
    bool allowImplicitScrolling() const override { return physics_->allowImplicitScrolling(); }

    // --- moving
    // Moves to `newPixels` as far as the physics allow and notifies; returns the refused part
    // (overscroll), which is reported in an overscroll notification.
    double setPixels(double newPixels);
    // Sets the pixels during layout without notifying anyone (a correction).
    void correctPixels(double value) { pixels_ = value; }
    void correctBy(double correction) override;
    // Sets the pixels and notifies listeners, without physics or notifications.
    void forcePixels(double value);
    void jumpTo(double value) override;
    // Animates to `to`; the future completes when the animation ends or is interrupted. A zero duration
    // jumps.
    Future<void> animateTo(double to, Duration duration, CurvePtr curve);
    // A wheel step of `delta` pixels: clamped to the extents, immediate, with start/update/end
    // notifications. Does nothing at an edge.
    void pointerScroll(double delta);
    // Animates (or jumps, without a duration) so that `object` shows at `alignment` of the viewport
    // (0: leading edge, 1: trailing edge), clamped to the extents.
    Future<void> ensureVisible(const RenderObject& object, double alignment = 0.0,
                               Duration duration = Duration(0), CurvePtr curve = Curves::ease,
                               std::optional<Rect> targetRect = std::nullopt);

    // --- the user's input (the scrollable's gestures)
    void applyUserOffset(double delta);
    std::shared_ptr<ScrollHoldController> hold(std::function<void()> holdCancelCallback);
    std::shared_ptr<ScrollDrag> drag(const DragStartDetails& details, std::function<void()> dragCancelCallback);
    void goIdle();
    // Lets the physics decide what happens after the user let go (nothing, a fling, a spring back).
    void goBallistic(double velocity);
    void beginActivity(std::unique_ptr<ScrollActivity> activity);
    void updateUserScrollDirection(ScrollDirection direction);

    // --- viewport protocol
    bool applyViewportDimension(double viewportDimension) override;
    bool applyContentDimensions(double minScrollExtent, double maxScrollExtent) override;

    // --- notifications (from the scrollable's notification context)
    void didStartScroll();
    void didUpdateScrollPositionBy(double delta);
    void didEndScroll();
    void didOverscrollBy(double value);
    void didUpdateScrollDirection(ScrollDirection direction);
    void didUpdateScrollMetrics();

    // --- page storage
    void saveScrollOffset();
    void restoreScrollOffset();

    // Takes over the pixels, extents and activity of the position this one replaces.
    void absorb(ScrollPosition& other);
    // The owner is done with the position: its activity stops and nothing calls back anymore.
    void dispose() override;
    bool isDisposed() const { return disposed_; }
    std::string describe() const;

private:
    void applyNewDimensions();
    void updateSemantics();
    void scheduleMetricsNotification();

    ScrollPhysicsPtr physics_;
    ScrollContext* context_;
    bool keepScrollOffset_;
    std::string debugLabel_;
    std::optional<double> pixels_;
    std::optional<double> min_;
    std::optional<double> max_;
    std::optional<double> viewport_;
    bool haveDimensions_ = false;
    std::optional<ScrollMetrics> lastMetrics_;
    bool metricsNotificationScheduled_ = false;
    bool pendingDimensions_ = false;
    std::uint64_t activityGeneration_ = 0;
    std::unique_ptr<ScrollActivity> activity_;
    std::shared_ptr<ValueNotifier<bool>> isScrolling_;
    ScrollDirection userScrollDirection_ = ScrollDirection::idle;
    std::weak_ptr<ScrollDrag> currentDrag_;
    bool disposed_ = false;
    Liveness liveness_;
};

}  // namespace ui
