#pragma once
// Asks for the next page of a vertical list when the user scrolls near its end, once per content
// height: many scroll notices while the next page loads ask only once, and the trigger rearms when the
// content grows or when it is reset (another query, or `enabled` switched).
//
//   InfiniteScrollTrigger({.child = list, .onLoadMore = loadMore, .enabled = hasMore && !loading,
//                          .threshold = 280, .resetKey = ui::Json(query)});

#include <functional>
#include <optional>

#include "src/hooks/scroll_viewport.h"
#include "toolkit/core/json.h"
#include "toolkit/core/liveness.h"
#include "toolkit/views/view.h"

namespace ui {
class Element;
}

namespace hv {

// The decision of one trigger.
class InfiniteScrollGate {
public:
    explicit InfiniteScrollGate(double threshold) : threshold_(threshold) {}
    void setThreshold(double threshold) { threshold_ = threshold; }
    // True, at most once per maximum extent, when the end is within the threshold.
    bool shouldLoad(const ScrollMetrics& metrics, bool enabled);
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

class InfiniteScrollTriggerState final : public ui::State<InfiniteScrollTrigger> {
public:
    // The trigger's state when `element` is a trigger's element.
    static InfiniteScrollTriggerState* of(ui::Element& element);

    // A scroll notice from below (nested scroll views' notices are ignored).
    void handleScrollMetrics(const ScrollMetrics& metrics);

    void initState() override;
    void didUpdateView(const InfiniteScrollTrigger& oldView) override;
    ui::ViewPtr build(ui::BuildContext& context) override;

private:
    void check(const ScrollMetrics& metrics);

    std::optional<InfiniteScrollGate> gate_;
    std::optional<ScrollMetrics> lastMetrics_;
    ui::Liveness alive_;
};

}  // namespace hv
