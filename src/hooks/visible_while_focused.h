#pragma once
// Tells its owner when to pause animations, tickers and carousels: while its route is not focused,
// while the application is not in the foreground, or while the view lies more than 120 logical pixels
// outside its scroll view and the window. It reports once at its first synchronisation and then only
// on changes, so owners are not rebuilt while scrolling.
//
//   VisibleWhileFocused({.child = carousel, .onPausedChanged = [this](bool p) { carousel_.setPaused(p); }});

#include <functional>
#include <memory>

#include "toolkit/views/view.h"

namespace hv {

struct VisibleWhileFocusedProps {
    ui::ViewPtr child = nullptr;
    std::function<void(bool paused)> onPausedChanged{};
    // Accepted for the callers' sake; the margin of the viewport test is always 120.
    bool trackViewport = true;
    double viewportMargin = 120;
    ui::Key key = {};
};

class VisibleWhileFocused final : public ui::StatefulView {
public:
    using Props = VisibleWhileFocusedProps;
    explicit VisibleWhileFocused(Props props) : ui::StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// The viewport test: the view's rectangle overlaps (strictly) the scroll view's and the window's
// rectangles grown by 120 on every side; a missing scroll view or window size does not restrict.
bool isWithinViewport(const ui::Rect& box, const std::optional<ui::Rect>& scrollView,
                      const std::optional<ui::Size>& window);

}  // namespace hv
