#pragma once
// The notifications a scrollable sends up the tree while it scrolls, and when its metrics change without
// scrolling (its content grew, its viewport was resized). They carry the metrics and a depth: 0 for a
// listener that sits around the scrollable itself, 1 for one outside the next enclosing scrollable's
// viewport, and so on, so that a listener can follow only the scroll view it wraps.
//
//   start ─ update* ─ (overscroll*) ─ end       (a drag, a fling, an animation, a wheel step)
//   user scroll direction changes come as UserScrollNotification.

#include <optional>

#include "toolkit/gestures/drag.h"
#include "toolkit/rendering/viewport_offset.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/scroll_metrics.h"

namespace ui {

// A notification whose depth grows by one at every scrolling viewport it passes on the way up.
class ViewportNotification : public Notification {
public:
    int depth() const { return depth_; }
    bool visitAncestor(Element& element) override;

private:
    int depth_ = 0;
};

class ScrollNotification : public ViewportNotification {
public:
    ScrollNotification(ScrollMetrics metrics, BuildContext* context) : metrics(metrics), context(context) {}
    ScrollMetrics metrics;
    // The scrollable that sent it (valid while the notification is handled).
    BuildContext* context;
};

class ScrollStartNotification final : public ScrollNotification {
public:
    ScrollStartNotification(ScrollMetrics metrics, BuildContext* context,
                            std::optional<DragStartDetails> dragDetails = std::nullopt)
        : ScrollNotification(metrics, context), dragDetails(std::move(dragDetails)) {}
    // Present when a drag started the scroll.
    std::optional<DragStartDetails> dragDetails;
};

class ScrollUpdateNotification final : public ScrollNotification {
public:
    ScrollUpdateNotification(ScrollMetrics metrics, BuildContext* context, double scrollDelta,
                             std::optional<DragUpdateDetails> dragDetails = std::nullopt)
        : ScrollNotification(metrics, context), scrollDelta(scrollDelta), dragDetails(std::move(dragDetails)) {}
    // How far the pixels moved.
    double scrollDelta;
    std::optional<DragUpdateDetails> dragDetails;
};

// The position refused (part of) a move: it is at an edge and its physics do not let it go further.
class OverscrollNotification final : public ScrollNotification {
public:
    OverscrollNotification(ScrollMetrics metrics, BuildContext* context, double overscroll, double velocity = 0,
                           std::optional<DragUpdateDetails> dragDetails = std::nullopt)
        : ScrollNotification(metrics, context),
          overscroll(overscroll),
          velocity(velocity),
          dragDetails(std::move(dragDetails)) {}
    double overscroll;
    double velocity;
    std::optional<DragUpdateDetails> dragDetails;
};

class ScrollEndNotification final : public ScrollNotification {
public:
    ScrollEndNotification(ScrollMetrics metrics, BuildContext* context,
                          std::optional<DragEndDetails> dragDetails = std::nullopt)
        : ScrollNotification(metrics, context), dragDetails(std::move(dragDetails)) {}
    std::optional<DragEndDetails> dragDetails;
};

class UserScrollNotification final : public ScrollNotification {
public:
    UserScrollNotification(ScrollMetrics metrics, BuildContext* context, ScrollDirection direction)
        : ScrollNotification(metrics, context), direction(direction) {}
    ScrollDirection direction;
};

// The metrics changed without a scroll (content or viewport size), after the frame that changed them.
class ScrollMetricsNotification final : public ViewportNotification {
public:
    ScrollMetricsNotification(ScrollMetrics metrics, BuildContext* context) : metrics(metrics), context(context) {}
    ScrollMetrics metrics;
    BuildContext* context;
};

// The usual predicate of scrollbars and fades: only notifications of the scrollable directly inside.
inline bool defaultScrollNotificationPredicate(const ViewportNotification& notification) {
    return notification.depth() == 0;
}

}  // namespace ui
