#include "src/hooks/scroll_viewport.h"

#include "src/hooks/infinite_scroll_trigger.h"
#include "toolkit/views/element.h"

namespace hv {

ScrollViewport::ScrollViewport(Props props) : ui::InheritedView(props.key, props.child), props_(std::move(props)) {}

bool ScrollViewport::updateShouldNotify(const ui::InheritedView& oldView) const {
    return static_cast<const ScrollViewport&>(oldView).props_.position != props_.position;
}

const ScrollViewport* ScrollViewport::maybeOf(ui::BuildContext& context) {
    return context.dependOnInheritedViewOfExactType<ScrollViewport>();
}

void dispatchScrollMetrics(ui::BuildContext& context, const ScrollMetrics& metrics) {
    std::vector<InfiniteScrollTriggerState*> triggers;
    context.visitAncestorElements([&](ui::Element& element) {
        if (auto* trigger = InfiniteScrollTriggerState::of(element)) triggers.push_back(trigger);
        return true;
    });
    // Every listener sees the notice; none stops it.
    for (auto* trigger : triggers) trigger->handleScrollMetrics(metrics);
}

}  // namespace hv
