#include "src/design_system/motion/lazy_mount.h"

#include <algorithm>

#include "src/design_system/motion/reveal_scope.h"
#include "src/design_system/motion/ui_scale_geometry.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/scrollable.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

bool nearViewport(const ui::Rect& rect, const ui::Rect& viewport, double margin) {
    if (rect.width() == 0 && rect.height() == 0) return false;
    return rect.bottom >= viewport.top - margin && rect.top <= viewport.bottom + margin &&
           rect.right >= viewport.left - margin && rect.left <= viewport.right + margin;
}

namespace {

// Lays out as its child and reports every new size.
class RenderLayoutProbe final : public ui::RenderProxyBox {
public:
    std::function<void()> onLayout;
    void performLayout() override {
        ui::RenderProxyBox::performLayout();
        if (lastSize_ == size()) return;
        lastSize_ = size();
        if (onLayout) onLayout();
    }

private:
    std::optional<ui::Size> lastSize_;
};

class LayoutProbe final : public ui::SingleChildRenderObjectView {
public:
    LayoutProbe(std::function<void()> onLayout, ui::ViewPtr child)
        : SingleChildRenderObjectView({}, std::move(child)), onLayout_(std::move(onLayout)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto probe = std::make_shared<RenderLayoutProbe>();
        probe->onLayout = onLayout_;
        return probe;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderLayoutProbe&>(renderObject).onLayout = onLayout_;
    }

private:
    std::function<void()> onLayout_;
};

class LazyMountState final : public ui::State<LazyMount> {
public:
    void initState() override { mounted_ = view().props().eager; }

    void didUpdateView(const LazyMount&) override {
        if (view().props().eager) mounted_ = true;
        followScrollPosition();
        scheduleCheck();
    }

    void didChangeDependencies() override {
        tickerActive_ = ui::TickerMode::of(context());
        // A reveal re-runs this step.
        (void)RevealScope::isPending(context());
        followScrollPosition();
        scheduleCheck();
    }

    void dispose() override {
        stopFollowing();
        alive_.kill();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        ui::ViewPtr content;
        if (mounted_) {
            content = p.child ? p.child : ui::SizedBox::shrink();
        } else {
            content = p.placeholder ? p.placeholder(context) : nullptr;
            if (!content) content = ui::SizedBox::shrink();
            if (p.placeholderHeight) content = ui::make<ui::SizedBox>({.height = *p.placeholderHeight, .child = content});
        }
        return std::make_shared<LayoutProbe>([this, token = alive_.token()] {
            if (token) scheduleCheck();
        },
                                             content);
    }

private:
    bool settled() const {
        const auto& p = view().props();
        return p.eager || (mounted_ && p.keepMounted);
    }

    void followScrollPosition() {
        std::shared_ptr<ui::ScrollPosition> target;
        if (tickerActive_ && !settled()) {
            if (ui::ScrollableState* scrollable = ui::Scrollable::maybeOf(context())) target = scrollable->positionPtr();
        }
        if (target == followed_.lock()) return;
        stopFollowing();
        followed_ = target;
        if (target) {
            stopListening_ = target->addListener([this, token = alive_.token()] {
                if (token) scheduleCheck();
            });
        }
    }

    void stopFollowing() {
        if (auto stop = std::exchange(stopListening_, nullptr)) {
            // The position may be gone with its scroll view; its remover then does nothing.
            stop();
        }
        followed_.reset();
    }

    void scheduleCheck() {
        if (!tickerActive_ || settled() || checkScheduled_) return;
        checkScheduled_ = true;
        auto& scheduler = ui::Scheduler::instance();
        scheduler.addPostFrameCallback([this, token = alive_.token()](ui::Duration) {
            if (!token) return;
            checkScheduled_ = false;
            if (mounted()) check();
        });
        scheduler.scheduleFrame();
    }

    std::optional<ui::Rect> viewport() {
        if (ui::ScrollableState* scrollable = ui::Scrollable::maybeOf(context())) {
            if (auto* box = dynamic_cast<ui::RenderBox*>(scrollable->context().findRenderObject())) {
                if (auto rect = uiScaleRootRectOf(*box)) return rect;
            }
        }
        const auto size = ui::MediaQuery::maybeSizeOf(context());
        if (!size) return std::nullopt;
        return ui::Rect::fromLTWH(0, 0, size->width, size->height);
    }

    void check() {
        if (!tickerActive_) return;
        auto* box = dynamic_cast<ui::RenderBox*>(context().findRenderObject());
        if (box == nullptr || !box->attached() || !box->hasSize()) return;
        const auto& p = view().props();
        const std::optional<ui::Rect> area = viewport();
        if (!area) {
            if (!mounted_) mount();
            return;
        }
        const std::optional<ui::Rect> rect = uiScaleRootRectOf(*box);
        if (!rect) return;
        if (!mounted_) {
            if (nearViewport(*rect, *area, p.mountMargin)) mount();
            return;
        }
        if (p.keepMounted || (rect->width() == 0 && rect->height() == 0)) return;
        if (!nearViewport(*rect, *area, std::max(p.unmountMargin, p.mountMargin))) {
            mounted_ = false;
            setState();
        }
    }

    void mount() {
        mounted_ = true;
        setState();
        followScrollPosition();
    }

    bool mounted_ = false;
    bool tickerActive_ = true;
    bool checkScheduled_ = false;
    std::weak_ptr<ui::ScrollPosition> followed_;
    ui::Remover stopListening_;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> LazyMount::createState() const { return std::make_unique<LazyMountState>(); }

}  // namespace hv
