#include "src/hooks/visible_while_focused.h"

#include <cmath>

#include "src/nav/route_scope.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/scrollable.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

constexpr double kMargin = 120;

// The box's rectangle in global coordinates, or none while it is not attached and laid out.
std::optional<ui::Rect> globalRectOf(ui::RenderObject* object) {
    auto* box = dynamic_cast<ui::RenderBox*>(object);
    if (!box || !box->attached() || !box->hasSize()) return std::nullopt;
    return ui::Rect::fromOffsetSize(box->localToGlobal(ui::Offset(0, 0)), box->size());
}

class VisibleWhileFocusedState final : public ui::State<VisibleWhileFocused> {
public:
    void initState() override {
        stopLifecycle_ = ui::appLifecycle().addStateListener([this](ui::AppLifecycleState state) {
            const bool resumed = state == ui::AppLifecycleState::resumed;
            if (resumed == resumed_) return;
            resumed_ = resumed;
            sync();
        });
    }

    void didChangeDependencies() override {
        const HvRouteScope* scope = HvRouteScope::maybeOf(context());
        auto focus = scope ? scope->focusNotifier() : nullptr;
        if (focus.get() != focus_.get()) {
            stopFocus_();
            focus_ = std::move(focus);
            stopFocus_ = focus_ ? focus_->addListener([this] { sync(); }) : ui::Remover([] {});
        }
        ui::ScrollableState* scrollable = ui::Scrollable::maybeOf(context());
        std::shared_ptr<ui::ScrollPosition> position = scrollable ? scrollable->positionPtr() : nullptr;
        if (position != position_) {
            stopPosition_();
            position_ = std::move(position);
            // The content moves on the next layout, so the rectangles are compared after that frame.
            stopPosition_ =
                position_ ? position_->addListener([this] { measureAfterFrame(); }) : ui::Remover([] {});
        }
        window_ = ui::MediaQuery::maybeSizeOf(context());
        tickersEnabled_ = ui::TickerMode::of(context());
        measureAfterFrame();
    }

    void didUpdateView(const VisibleWhileFocused&) override { measureAfterFrame(); }

    void dispose() override {
        stopLifecycle_();
        stopFocus_();
        stopPosition_();
        alive_.kill();
    }

    ui::ViewPtr build(ui::BuildContext&) override { return view().props().child; }

private:
    void measureAfterFrame() {
        if (measureScheduled_) return;
        measureScheduled_ = true;
        ui::Scheduler::instance().addPostFrameCallback([this, alive = alive_.token()](ui::Duration) {
            if (!alive) return;
            measureScheduled_ = false;
            measure();
        });
    }

    void measure() {
        if (!mounted()) return;
        const std::optional<ui::Rect> rect = globalRectOf(context().findRenderObject());
        if (!rect) return;
        // The nearest scroll view, looked up again: it may have been replaced since the last build.
        const auto chain = ui::Scrollable::chainOf(context());
        const std::optional<ui::Rect> scrollView =
            chain.empty() ? std::nullopt : globalRectOf(chain.front()->context().findRenderObject());
        inView_ = isWithinViewport(*rect, scrollView, window_);
        sync();
    }

    void sync() {
        if (!mounted()) return;
        const bool focused = focus_ ? focus_->value() : tickersEnabled_;
        const bool paused = !(focused && resumed_ && inView_);
        if (reported_ && paused == lastPaused_) return;
        reported_ = true;
        lastPaused_ = paused;
        if (view().props().onPausedChanged) view().props().onPausedChanged(paused);
    }

    std::shared_ptr<ui::ValueNotifier<bool>> focus_;
    std::shared_ptr<ui::ScrollPosition> position_;
    std::optional<ui::Size> window_;
    ui::Remover stopLifecycle_ = [] {};
    ui::Remover stopFocus_ = [] {};
    ui::Remover stopPosition_ = [] {};
    bool tickersEnabled_ = true;
    bool resumed_ = true;
    bool inView_ = true;
    bool reported_ = false;
    bool lastPaused_ = false;
    bool measureScheduled_ = false;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> VisibleWhileFocused::createState() const {
    return std::make_unique<VisibleWhileFocusedState>();
}

bool isWithinViewport(const ui::Rect& box, const std::optional<ui::Rect>& scrollView,
                      const std::optional<ui::Size>& window) {
    if (scrollView && !box.overlaps(scrollView->inflate(kMargin))) return false;
    if (window && std::isfinite(window->width) && std::isfinite(window->height)) {
        return box.overlaps(ui::Rect::fromLTWH(0, 0, window->width, window->height).inflate(kMargin));
    }
    return true;
}

}  // namespace hv
