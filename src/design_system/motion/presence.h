#pragma once
// Presence and layout transitions.
// - HvLayoutTransition: when its child's laid-out rectangle moves or resizes relative to its
//   surroundings, the child is painted gliding linearly from the old rectangle into the new one over
//   350 ms. Layout itself is never delayed; only painting, hit testing and paint transforms follow.
// - HvPresence: shows or hides one child with a 140 ms fade; while fading out the child takes no space,
//   takes no input and no semantics, and stays painted where it was while the layout closes the gap.
//
//   ui::make<HvPresence>({.present = showInfo, .animateLayout = true, .child = infoPanel});

#include <optional>

#include "toolkit/painting/geometry.h"
#include "toolkit/views/view.h"

namespace ui {
class RenderBox;
class RenderObject;
}  // namespace ui

namespace hv {

// A rectangle in the coordinates of its anchor: the nearest repaint boundary or scrolling viewport above
// the box (or the root). Two are comparable only when their anchors are the same object.
struct AnchoredRect {
    ui::Rect rect;
    const ui::RenderObject* anchor = nullptr;
};
// None inside slivers (lists measure their rows themselves).
std::optional<AnchoredRect> anchoredRectOf(const ui::RenderBox& box);

struct HvLayoutTransitionProps {
    ui::Duration duration = ui::milliseconds(350);
    bool enabled = true;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvLayoutTransition final : public ui::StatefulView {
public:
    using Props = HvLayoutTransitionProps;
    explicit HvLayoutTransition(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

struct HvPresenceProps {
    bool present = true;
    bool animateLayout = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvPresence final : public ui::StatefulView {
public:
    using Props = HvPresenceProps;
    explicit HvPresence(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
