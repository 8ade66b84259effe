#include "src/hooks/visible_while_focused.h"

#include <cmath>

#include "src/hooks/scroll_viewport.h"
#include "src/nav/route_scope.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

constexpr double kMargin = 120;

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
        const ScrollViewport* viewport = ScrollViewport::maybeOf(context());
        auto position = viewport ? viewport->props().position : nullptr;
        viewportRect_ = viewport ? viewport->props().viewportRect : nullptr;
        if (position != position_) {
            stopPosition_();
            position_ = std::move(position);
            stopPosition_ = position_ ? position_->addListener([this] { measure(); }) : ui::Remover([] {});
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
        ui::Scheduler::instance().addPostFrameCallback([this, alive = alive_.token()](ui::Duration) {
            if (alive) measure();
        });
    }

    void measure() {
        if (!mounted()) return;
        auto* box = dynamic_cast<ui::RenderBox*>(context().findRenderObject());
        if (!box || !box->attached() || !box->hasSize()) return;
        const ui::Rect rect = ui::Rect::fromOffsetSize(box->localToGlobal(ui::Offset(0, 0)), box->size());
        inView_ = isWithinViewport(rect, viewportRect_ ? viewportRect_() : std::nullopt, window_);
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
    std::shared_ptr<ui::Listenable> position_;
    std::function<std::optional<ui::Rect>()> viewportRect_;
    std::optional<ui::Size> window_;
    ui::Remover stopLifecycle_ = [] {};
    ui::Remover stopFocus_ = [] {};
    ui::Remover stopPosition_ = [] {};
    bool tickersEnabled_ = true;
    bool resumed_ = true;
    bool inView_ = true;
    bool reported_ = false;
    bool lastPaused_ = false;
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
