#include "src/hooks/infinite_scroll_trigger.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/notification.h"
#include "toolkit/views/scroll_notification.h"

namespace hv {

InfiniteScrollMetrics InfiniteScrollMetrics::from(const ui::ScrollMetrics& metrics) {
    InfiniteScrollMetrics out{.pixels = metrics.pixels(), .axis = metrics.axis()};
    if (metrics.hasContentDimensions()) {
        out.minScrollExtent = metrics.minScrollExtent();
        out.maxScrollExtent = metrics.maxScrollExtent();
    }
    return out;
}

bool InfiniteScrollGate::shouldLoad(const InfiniteScrollMetrics& metrics, bool enabled) {
    if (!enabled) return false;
    if (!metrics.minScrollExtent || !metrics.maxScrollExtent || metrics.axis != ui::Axis::vertical)
        return false;
    // Checked before clamping: std::max would turn an unknown distance into 0 and fire.
    const double distance = *metrics.maxScrollExtent - metrics.pixels;
    if (std::isnan(distance) || std::max(0.0, distance) > threshold_) return false;
    if (firedAt_ && *firedAt_ == *metrics.maxScrollExtent) return false;
    firedAt_ = *metrics.maxScrollExtent;
    return true;
}

namespace {

class InfiniteScrollTriggerState final : public ui::State<InfiniteScrollTrigger> {
public:
    void initState() override { gate_.emplace(view().props().threshold); }

    void didUpdateView(const InfiniteScrollTrigger& oldView) override {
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

    void dispose() override { alive_.kill(); }

    ui::ViewPtr build(ui::BuildContext&) override {
        // Only the scroll view directly inside counts (depth 0); nothing is stopped here.
        auto alive = alive_.token();
        auto scrolls = ui::make<ui::NotificationListener<ui::ScrollNotification>>({
            .onNotification =
                [this, alive](const ui::ScrollNotification& n) {
                    if (alive && n.depth() == 0) check(InfiniteScrollMetrics::from(n.metrics));
                    return false;
                },
            .child = view().props().child,
        });
        return ui::make<ui::NotificationListener<ui::ScrollMetricsNotification>>({
            .onNotification =
                [this, alive](const ui::ScrollMetricsNotification& n) {
                    if (alive && n.depth() == 0) check(InfiniteScrollMetrics::from(n.metrics));
                    return false;
                },
            .child = std::move(scrolls),
        });
    }

private:
    void check(const InfiniteScrollMetrics& metrics) {
        lastMetrics_ = metrics;
        if (gate_->shouldLoad(metrics, view().props().enabled) && view().props().onLoadMore) {
            view().props().onLoadMore();
        }
    }

    std::optional<InfiniteScrollGate> gate_;
    std::optional<InfiniteScrollMetrics> lastMetrics_;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> InfiniteScrollTrigger::createState() const {
    return std::make_unique<InfiniteScrollTriggerState>();
}

}  // namespace hv
