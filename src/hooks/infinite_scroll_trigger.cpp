#include "src/hooks/infinite_scroll_trigger.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/scheduler.h"
#include "toolkit/views/element.h"

namespace hv {

bool InfiniteScrollGate::shouldLoad(const ScrollMetrics& metrics, bool enabled) {
    if (!enabled) return false;
    if (!metrics.minScrollExtent || !metrics.maxScrollExtent || metrics.axis != ScrollAxis::vertical) return false;
    const double remaining = std::max(0.0, *metrics.maxScrollExtent - metrics.pixels);
    if (std::isnan(remaining) || remaining > threshold_) return false;
    if (firedAt_ && *firedAt_ == *metrics.maxScrollExtent) return false;
    firedAt_ = *metrics.maxScrollExtent;
    return true;
}

std::unique_ptr<ui::StateBase> InfiniteScrollTrigger::createState() const {
    return std::make_unique<InfiniteScrollTriggerState>();
}

InfiniteScrollTriggerState* InfiniteScrollTriggerState::of(ui::Element& element) {
    auto* stateful = dynamic_cast<ui::StatefulElement*>(&element);
    return stateful ? dynamic_cast<InfiniteScrollTriggerState*>(&stateful->state()) : nullptr;
}

void InfiniteScrollTriggerState::initState() {
    gate_.emplace(view().props().threshold);
}

void InfiniteScrollTriggerState::handleScrollMetrics(const ScrollMetrics& metrics) {
    if (metrics.depth != 0) return;
    check(metrics);
}

void InfiniteScrollTriggerState::check(const ScrollMetrics& metrics) {
    lastMetrics_ = metrics;
    if (gate_->shouldLoad(metrics, view().props().enabled) && view().props().onLoadMore) view().props().onLoadMore();
}

void InfiniteScrollTriggerState::didUpdateView(const InfiniteScrollTrigger& oldView) {
    const auto& props = view().props();
    gate_->setThreshold(props.threshold);
    if (props.enabled == oldView.props().enabled && props.resetKey == oldView.props().resetKey) return;
    gate_->reset();
    // A list still short enough to show its end asks for the next page without a scroll.
    ui::Scheduler::instance().addPostFrameCallback([this, alive = alive_.token()](ui::Duration) {
        if (!alive || !mounted() || !lastMetrics_) return;
        check(*lastMetrics_);
    });
}

ui::ViewPtr InfiniteScrollTriggerState::build(ui::BuildContext&) {
    return view().props().child;
}

}  // namespace hv
