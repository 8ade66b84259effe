#pragma once
// Asks for the next page of a vertical list when the user scrolls near its end, once per content
// height: many scroll notifications while the next page loads ask only once, and the trigger rearms
// when the content grows or when it is reset (another query, or `enabled` switched). It follows only
// the scroll view it wraps (notifications of nested scroll views are ignored) and lets every
// notification bubble on.
//
//   InfiniteScrollTrigger({.child = list, .onLoadMore = loadMore, .enabled = hasMore && !loading,
//                          .threshold = 280, .resetKey = ui::Json(query)});

#include <functional>
#include <memory>
#include <optional>

#include "toolkit/core/json.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/view.h"

namespace ui {
class ScrollMetrics;
}

namespace hv {

// What the gate needs of a scroll view's metrics.
struct InfiniteScrollMetrics {
    double pixels = 0;
    // None until the scroll view has its dimensions.
    std::optional<double> minScrollExtent{};
    std::optional<double> maxScrollExtent{};
    ui::Axis axis = ui::Axis::vertical;

    static InfiniteScrollMetrics from(const ui::ScrollMetrics& metrics);
    friend bool operator==(const InfiniteScrollMetrics&, const InfiniteScrollMetrics&) = default;
};

// The decision of one trigger.
class InfiniteScrollGate {
public:
    explicit InfiniteScrollGate(double threshold) : threshold_(threshold) {}
    void setThreshold(double threshold) { threshold_ = threshold; }
    // True, at most once per maximum extent, when the end is within the threshold.
    bool shouldLoad(const InfiniteScrollMetrics& metrics, bool enabled);
    void reset() { firedAt_.reset(); }

private:
    double threshold_;
    std::optional<double> firedAt_;
};

struct InfiniteScrollTriggerProps {
    ui::ViewPtr child = nullptr;
    std::function<void()> onLoadMore{};
    bool enabled = true;
    double threshold = 280;
    // Compared by equality: a new value rearms the trigger.
    ui::Json resetKey{};
    ui::Key key = {};
};

class InfiniteScrollTrigger final : public ui::StatefulView {
public:
    using Props = InfiniteScrollTriggerProps;
    explicit InfiniteScrollTrigger(Props props) : ui::StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
