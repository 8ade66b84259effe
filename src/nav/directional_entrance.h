#pragma once
// The entrance a page plays when it becomes the focused top of its stack: a 12-pixel horizontal drift
// (from the left after going back, from the right after going forward) with a fade from 0.4 to full
// opacity over 160 ms. A change without direction, reduced motion, or a "no" from shouldAnimate shows
// the page at rest at once.
//
//   make<DirectionalEntrance>({.entry = entry, .shouldAnimate = [](const StackEntry&) { return true; },
//                              .child = page});
//
// The entrance starts one frame after the focus change; a later focus change supersedes an entrance
// still waiting for its frame or running.

#include <functional>
#include <memory>

#include "toolkit/views/view.h"

namespace hv {

class StackEntry;

// The horizontal distance of the entrance's start, in logical pixels.
inline constexpr double kEntranceDistance = 12.0;

struct DirectionalEntranceProps {
    std::shared_ptr<StackEntry> entry = nullptr;
    // Absent: always animates (when the direction and the platform allow it).
    std::function<bool(const StackEntry&)> shouldAnimate = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class DirectionalEntrance final : public ui::StatefulView {
public:
    using Props = DirectionalEntranceProps;
    explicit DirectionalEntrance(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

    // The entrance's opacity and horizontal offset at controller value `t` (0 start, 1 at rest).
    static double opacityAt(double t);
    static double offsetAt(double t, double distance);

private:
    Props props_;
};

}  // namespace hv
