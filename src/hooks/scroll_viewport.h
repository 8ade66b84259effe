#pragma once
// What the visibility and paging hooks need of scroll views, until the toolkit's scrollables provide
// it: the scroll view around a subtree (its position, which notifies on every scroll, and its global
// rectangle once laid out), and the scroll metrics that a scroll view reports to the views above it.
//
//   ScrollViewport({.position = positionNotifier, .viewportRect = [box] { return globalRectOf(box); },
//                   .child = content});
//   dispatchScrollMetrics(contentContext, {.pixels = 120, .minScrollExtent = 0, .maxScrollExtent = 900});

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/views/inherited.h"

namespace hv {

enum class ScrollAxis { vertical, horizontal };

struct ScrollMetrics {
    double pixels = 0;
    // None until the scroll view has its dimensions.
    std::optional<double> minScrollExtent{};
    std::optional<double> maxScrollExtent{};
    ScrollAxis axis = ScrollAxis::vertical;
    // 0 for the scroll view nearest to the listener, more for nested ones.
    int depth = 0;
    friend bool operator==(const ScrollMetrics&, const ScrollMetrics&) = default;
};

struct ScrollViewportProps {
    std::shared_ptr<ui::Listenable> position = nullptr;
    // The scroll view's rectangle in global coordinates, or none while it is not laid out.
    std::function<std::optional<ui::Rect>()> viewportRect{};
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class ScrollViewport final : public ui::InheritedView {
public:
    using Props = ScrollViewportProps;
    explicit ScrollViewport(Props props);
    const Props& props() const { return props_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override;

    // The nearest scroll view, with a dependency; null outside every scroll view.
    static const ScrollViewport* maybeOf(ui::BuildContext& context);

private:
    Props props_;
};

// Tells the paging triggers above `context` about the scroll view's metrics (what a scroll view sends
// after each layout and scroll).
void dispatchScrollMetrics(ui::BuildContext& context, const ScrollMetrics& metrics);

}  // namespace hv
