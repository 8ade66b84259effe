#include "toolkit/views/auto_scroller.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/guard.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/scrollable.h"

namespace ui {

namespace {

constexpr double kMaxStep = 20.0;

double mainOf(Axis axis, Offset o) { return axis == Axis::vertical ? o.dy : o.dx; }

}  // namespace

EdgeDraggingAutoScroller::EdgeDraggingAutoScroller(ScrollableState& scrollable, double velocityScalar,
                                                   std::function<void()> onScrollViewScrolled)
    : scrollable_(&scrollable),
      position_(scrollable.positionPtr()),
      velocityScalar_(velocityScalar > 0 && std::isfinite(velocityScalar) ? velocityScalar : 1.0),
      onScrollViewScrolled_(std::move(onScrollViewScrolled)),
      alive_(std::make_shared<bool>(true)) {}

EdgeDraggingAutoScroller::~EdgeDraggingAutoScroller() { stopAutoScroll(); }

void EdgeDraggingAutoScroller::startAutoScrollIfNecessary(const Rect& dragTarget) {
    auto position = position_.lock();
    if (!position || position->isDisposed()) return;
    targetFromOrigin_ = dragTarget.shift(scrollable_->deltaToScrollOrigin());
    if (scrolling_) return;
    step();
}

void EdgeDraggingAutoScroller::stopAutoScroll() {
    scrolling_ = false;
    // Steps already on their way find a new flag and end.
    *alive_ = false;
    alive_ = std::make_shared<bool>(true);
}

void EdgeDraggingAutoScroller::step() {
    auto position = position_.lock();
    if (!position || position->isDisposed()) {
        scrolling_ = false;
        return;
    }
    auto* box = dynamic_cast<RenderBox*>(scrollable_->context().findRenderObject());
    if (!box || !box->hasSize() || !box->attached()) {
        scrolling_ = false;
        return;
    }
    const Axis axis = scrollable_->axis();
    const Rect global = box->getTransformTo(nullptr).transformRect(Rect::fromOffsetSize({}, box->size()));
    const Offset origin = global.topLeft() + scrollable_->deltaToScrollOrigin();
    const double viewportStart = mainOf(axis, origin);
    const double viewportEnd = viewportStart + (axis == Axis::vertical ? global.height() : global.width());
    const double targetStart = mainOf(axis, targetFromOrigin_.topLeft());
    const double targetEnd = mainOf(axis, targetFromOrigin_.bottomRight());
    const bool reversed = axisDirectionIsReversed(scrollable_->axisDirection());
    const double pixels = position->pixels();
    const double lo = position->minScrollExtent();
    const double hi = std::max(lo, position->maxScrollExtent());

    // Past the leading (top or left) edge on screen, or past the trailing one.
    double move = 0;
    if (targetStart < viewportStart) {
        move = -std::min(viewportStart - targetStart, kMaxStep);
    } else if (targetEnd > viewportEnd) {
        move = std::min(targetEnd - viewportEnd, kMaxStep);
    }
    if (reversed) move = -move;
    const double target = std::clamp(pixels + move, lo, hi);
    if (move == 0 || std::abs(target - pixels) < 1.0) {
        scrolling_ = false;
        return;
    }
    scrolling_ = true;
    const auto duration = Duration(static_cast<std::int64_t>(std::llround(1e6 / velocityScalar_)));
    std::weak_ptr<bool> alive = alive_;
    position->animateTo(target, duration, Curves::linear).then([this, alive] {
        auto flag = alive.lock();
        if (!flag || !*flag) return;
        if (onScrollViewScrolled_) runGuarded("while reporting an auto-scroll", onScrollViewScrolled_);
        if (scrolling_) step();
    });
}

}  // namespace ui
