#pragma once
// ViewportOffset: how far a viewport's content is scrolled, as the viewport sees it. The viewport tells
// the offset its own extent (applyViewportDimension) and the extent of its content (applyContentDimensions)
// during layout; the offset answers whether it accepts them as they are or changed its pixels (then the
// viewport lays out again). Listeners hear every change of the pixels.
//
// The scrolling views implement it with a scroll position (physics, animations, notifications); a
// fixed offset serves viewports that never scroll.
//
//   auto offset = ViewportOffset::fixed(120);   // content shown from 120 pixels in

#include <memory>

#include "toolkit/core/listenable.h"

namespace ui {

// Which way the user last moved the content: towards its start (forward: the offset decreases), towards
// its end (reverse), or not at all.
enum class ScrollDirection { idle, forward, reverse };

class ViewportOffset : public ChangeNotifier {
public:
    // The scroll offset in logical pixels (0 before any is known).
    virtual double pixels() const = 0;
    virtual bool hasPixels() const = 0;
    // Called by the viewport during layout with its extent along the scroll axis. Returns true when the
    // offset accepted it without changing its pixels.
    virtual bool applyViewportDimension(double viewportDimension) = 0;
    // Called after layout with the scrollable range. Returns true when nothing else needs to happen;
    // false when the pixels were changed and the viewport must lay out again.
    virtual bool applyContentDimensions(double minScrollExtent, double maxScrollExtent) = 0;
    // Moves the pixels during layout without notifying (a sliver reported that its content before the
    // offset had another size than estimated).
    virtual void correctBy(double correction) = 0;
    // Moves the pixels and notifies.
    virtual void jumpTo(double pixels) = 0;
    virtual ScrollDirection userScrollDirection() const = 0;
    // Whether content just outside the viewport may be laid out for semantics and focus.
    virtual bool allowImplicitScrolling() const { return false; }

    // An offset that never moves (jumpTo and corrections change it, nothing else).
    static std::shared_ptr<ViewportOffset> fixed(double value);
    static std::shared_ptr<ViewportOffset> zero() { return fixed(0); }
};

}  // namespace ui
