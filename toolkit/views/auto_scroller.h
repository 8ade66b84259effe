#pragma once
// EdgeDraggingAutoScroller: scrolls a scrollable while something dragged (a selection handle, a dragged
// item) is held past one of its edges, in steps of up to 20 pixels each taking 1000 / velocityScalar
// milliseconds, until the target comes back inside, the content ends, or it is stopped.
//
//   EdgeDraggingAutoScroller scroller(scrollableState, 30);
//   scroller.startAutoScrollIfNecessary(dragTargetGlobalRect);   // on every move of the drag
//   scroller.stopAutoScroll();                                   // when the drag ends

#include <functional>
#include <memory>

#include "toolkit/painting/geometry.h"

namespace ui {

class ScrollableState;
class ScrollPosition;

class EdgeDraggingAutoScroller {
public:
    EdgeDraggingAutoScroller(ScrollableState& scrollable, double velocityScalar,
                             std::function<void()> onScrollViewScrolled = nullptr);
    ~EdgeDraggingAutoScroller();
    EdgeDraggingAutoScroller(const EdgeDraggingAutoScroller&) = delete;
    EdgeDraggingAutoScroller& operator=(const EdgeDraggingAutoScroller&) = delete;

    double velocityScalar() const { return velocityScalar_; }
    // Starts scrolling when `dragTarget` (window coordinates) reaches past the scrollable's leading or
    // trailing edge and the content can move that way; a scroll in progress follows the new target.
    void startAutoScrollIfNecessary(const Rect& dragTarget);
    void stopAutoScroll();
    bool scrolling() const { return scrolling_; }

private:
    void step();

    ScrollableState* scrollable_;
    std::weak_ptr<ScrollPosition> position_;
    double velocityScalar_;
    std::function<void()> onScrollViewScrolled_;
    Rect targetFromOrigin_;
    bool scrolling_ = false;
    std::shared_ptr<bool> alive_;
};

}  // namespace ui
