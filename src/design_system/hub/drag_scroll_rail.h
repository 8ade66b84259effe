#pragma once
// HvDragScrollRail: makes a horizontal scroll view usable with a mouse: the content can be grabbed and
// dragged (grab and grabbing cursors), and the vertical wheel scrolls the rail sideways, optionally one
// step per notch. Where the rail cannot move further the wheel goes on to scroll the page.
//
//   ui::make<HvDragScrollRail>({.controller = c, .enabled = true, .wheelStep = 300, .child = rail});

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/gestures/recognizer.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_metrics.h"
#include "toolkit/views/view.h"

namespace hv {

// The metrics have extents and more than a pixel to scroll.
bool canScrollRail(const ui::ScrollMetrics& metrics);

// Follows one mouse pointer at a time and claims the gesture once it has moved 6 pixels more sideways
// than down; a mostly vertical move is left to the page.
class RailPanGestureRecognizer final : public ui::OneSequenceGestureRecognizer {
public:
    std::function<bool()> canPan = nullptr;
    std::function<void()> onDown = nullptr;
    std::function<void()> onStart = nullptr;
    // The horizontal distance from where the pointer went down.
    std::function<void(double dx)> onUpdate = nullptr;
    std::function<void()> onEnd = nullptr;

    std::string debugDescription() const override { return "rail pan"; }

protected:
    bool isPointerAllowed(const ui::PointerDownEvent& event) override;
    void addAllowedPointer(const ui::PointerDownEvent& event) override;
    void handleEvent(const ui::PointerEvent& event) override;
    void didStopTrackingLastPointer(int pointer) override;

private:
    std::optional<int> tracked_;
    ui::Offset start_{};
    bool accepted_ = false;
};

struct HvDragScrollRailProps {
    std::shared_ptr<ui::ScrollController> controller = nullptr;
    bool enabled = true;
    // Above 0: every wheel notch moves to the neighbouring multiple of this step.
    std::optional<double> wheelStep = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvDragScrollRail final : public ui::StatefulView {
public:
    using Props = HvDragScrollRailProps;
    explicit HvDragScrollRail(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

    // Stepped wheel notches closer together than this are swallowed.
    static constexpr std::int64_t kWheelStepIntervalMs = 180;

private:
    Props props_;
};

}  // namespace hv
