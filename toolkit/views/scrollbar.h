#pragma once
// RawScrollbar: a scrollbar over a scroll view, following the scroll notifications of the scrollable
// directly inside (by default) and moving its controller's position: the thumb can be dragged (the
// position follows, clamped to the extents), a press on the track pages towards it, and the wheel over
// the scrollbar's own area scrolls along its axis. It shows while scrolling and hides after a while, or
// always when asked (thumbVisibility, trackVisibility).
//
//   make<RawScrollbar>({.child = list, .controller = controller, .thumbVisibility = true,
//                       .thickness = 10, .radius = 5, .thumbColor = Color(0xFFA0A0B0)})
//
// Design-system scrollbars derive a view from RawScrollbar and a state from RawScrollbarState, and use
// the hooks (handleThumbPressStart and End, handleHover, updateScrollbarPainter) to recolour the thumb
// through the painter without rebuilding.

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/core/scheduler.h"
#include "toolkit/gestures/tap.h"
#include "toolkit/gestures/velocity_tracker.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_notification.h"
#include "toolkit/views/ticker_mode.h"

namespace ui {

class ScrollbarPainter;
class ScrollPosition;
class AnimationController;

struct RawScrollbarProps {
    ViewPtr child = nullptr;
    // The controller of the scroll view inside (the scrollbar acts on its single position).
    std::shared_ptr<ScrollController> controller = nullptr;
    // Always show the thumb (else it shows while scrolling or hovered and fades after timeToFade).
    std::optional<bool> thumbVisibility = std::nullopt;
    // Show the track under the thumb (always when true; else while hovered).
    std::optional<bool> trackVisibility = std::nullopt;
    std::optional<double> thickness = std::nullopt;
    // Circular thumb ends of this radius (square without).
    std::optional<double> radius = std::nullopt;
    std::optional<Color> thumbColor = std::nullopt;
    std::optional<Color> trackColor = std::nullopt;
    std::optional<Color> trackBorderColor = std::nullopt;
    double minThumbLength = 18.0;
    // The minimum while overscrolled (minThumbLength when absent).
    std::optional<double> minOverscrollLength = std::nullopt;
    double mainAxisMargin = 0;
    double crossAxisMargin = 0;
    // Around the scrollbar; the window's padding when absent.
    std::optional<EdgeInsets> padding = std::nullopt;
    Duration fadeDuration = milliseconds(300);
    Duration timeToFade = milliseconds(600);
    // Which notifications it follows (those of the scrollable directly inside by default).
    std::function<bool(const ViewportNotification&)> notificationPredicate = defaultScrollNotificationPredicate;
    // Whether the thumb can be dragged and the track pressed.
    bool interactive = true;
    Key key = {};
};

class RawScrollbar : public StatefulView {
public:
    using Props = RawScrollbarProps;
    explicit RawScrollbar(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

class RawScrollbarState : public SingleTickerProviderStateMixin<RawScrollbar> {
public:
    RawScrollbarState();
    ~RawScrollbarState() override;

    ScrollbarPainter& scrollbarPainter() const { return *painter_; }
    const std::shared_ptr<ScrollbarPainter>& scrollbarPainterPtr() const { return painter_; }
    // The controller's single position, or null.
    ScrollPosition* currentPosition() const;
    bool dragging() const { return dragging_; }

    // --- hooks (subclasses call the base version)
    // Copies the view's configuration into the painter; runs on every build.
    virtual void updateScrollbarPainter();
    virtual void handleThumbPressStart(Offset localPosition);
    virtual void handleThumbPressUpdate(Offset localPosition);
    virtual void handleThumbPressEnd(Offset localPosition, Velocity velocity);
    virtual void handleTrackTapDown(const TapDownDetails& details);
    virtual void handleHover(const PointerHoverEvent& event);
    virtual void handleHoverExit(const PointerExitEvent& event);

    // Whether a pointer of `kind` at a position (in the scrollbar's coordinates) is over the thumb, the
    // track, or either.
    bool isPointerOverThumb(Offset localPosition, PointerDeviceKind kind) const;
    bool isPointerOverTrack(Offset localPosition, PointerDeviceKind kind) const;
    bool isPointerOverScrollbar(Offset localPosition, PointerDeviceKind kind) const;

    void initState() override;
    void didChangeDependencies() override;
    void didUpdateView(const RawScrollbar& oldView) override;
    void dispose() override;
    ViewPtr build(BuildContext& context) override;

protected:
    bool showsAlways() const;
    // Shows the scrollbar now (fading in) and stops a pending fade.
    void show();
    // Starts the wait before fading out (nothing while it is always shown or dragged).
    void scheduleFade();

private:
    bool handleScrollMetrics(const ScrollMetricsNotification& notification);
    bool handleScroll(const ScrollNotification& notification);
    void handlePointerSignal(const PointerSignalEvent& event);
    void syncFromController();

    std::shared_ptr<ScrollbarPainter> painter_;
    std::shared_ptr<AnimationController> fade_;
    Timer fadeTimer_;
    bool dragging_ = false;
    bool hovered_ = false;
    double dragStartMain_ = 0;
    double dragStartPixels_ = 0;
    EdgeInsets mediaPadding_;
    TextDirection textDirection_ = TextDirection::ltr;
    std::shared_ptr<bool> alive_;
};

UI_EXTERN_MAKE(RawScrollbar);

}  // namespace ui
