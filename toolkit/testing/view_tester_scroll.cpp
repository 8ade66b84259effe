// ViewTester::scrollUntilVisible: scrolling a scrollable step by step until a finder shows.

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "toolkit/rendering/box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/scrollable.h"
#include "toolkit/views/view_tree.h"

namespace ui {

namespace {

// The first scrollable state at or below `element`, in tree order.
ScrollableState* firstScrollableIn(Element& element) {
    if (auto* stateful = dynamic_cast<StatefulElement*>(&element)) {
        if (auto* s = dynamic_cast<ScrollableState*>(&stateful->state())) return s;
    }
    ScrollableState* found = nullptr;
    element.visitChildren([&](Element& child) {
        if (!found) found = firstScrollableIn(child);
    });
    return found;
}

std::optional<Rect> globalBounds(RenderObject* object) {
    auto* box = dynamic_cast<RenderBox*>(object);
    if (!box || !box->hasSize() || !box->attached()) return std::nullopt;
    return box->getTransformTo(nullptr).transformRect(Rect::fromOffsetSize({}, box->size()));
}

}  // namespace

Found ViewTester::scrollUntilVisible(const Finder& finder, double delta, const std::optional<Finder>& scrollable,
                                     int maxScrolls) {
    ScrollableState* state = nullptr;
    if (scrollable) {
        state = firstScrollableIn(only(*scrollable));
    } else if (Element* root = tree().rootElement()) {
        state = firstScrollableIn(*root);
    }
    if (!state || !state->positionPtr())
        throw std::runtime_error("scrollUntilVisible(" + finder.description() + "): no scrollable to scroll");
    std::shared_ptr<ScrollPosition> position = state->positionPtr();
    auto visible = [&]() -> std::optional<Found> {
        Found found = find(finder);
        std::optional<Rect> viewport = globalBounds(state->viewportRenderObject());
        if (!viewport) return std::nullopt;
        for (std::size_t i = 0; i < found.count(); ++i) {
            std::optional<Rect> bounds = globalBounds(&found.renderObject(i));
            if (!bounds) continue;
            const Rect shown = bounds->intersect(*viewport);
            // Touching counts only when the match has no extent along the axis either.
            if (shown.width() >= 0 && shown.height() >= 0 && (shown.width() > 0 || bounds->width() == 0) &&
                (shown.height() > 0 || bounds->height() == 0))
                return found;
        }
        return std::nullopt;
    };
    for (int step = 0;; ++step) {
        if (std::optional<Found> found = visible()) return *found;
        if (step >= maxScrolls)
            throw std::runtime_error("scrollUntilVisible(" + finder.description() + "): not visible after " +
                                     std::to_string(maxScrolls) + " scrolls");
        const double before = position->pixels();
        position->pointerScroll(delta);
        pumpFrame();
        if (position->pixels() == before)
            throw std::runtime_error("scrollUntilVisible(" + finder.description() +
                                     "): the content cannot scroll further and it is not visible");
    }
}

}  // namespace ui
