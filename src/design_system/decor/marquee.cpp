#include "src/design_system/decor/marquee.h"

#include <cmath>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/layout/viewport_visibility.h"
#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/motion/edge_fade.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/mouse_region.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/semantics.h"

namespace hv {

double MarqueeMotion::distance() const {
    return baseDistance_ + speed_ * static_cast<double>((elapsed_ - baseElapsed_).count()) / 1e6;
}

double MarqueeMotion::offset() const {
    if (!(cycle_ > 0)) return 0;
    double r = std::fmod(distance(), cycle_);
    if (r < 0) r += cycle_;
    return r != 0 ? -r : 0;
}

void MarqueeMotion::setSpeed(double speed) {
    if (speed == speed_) return;
    baseDistance_ = -offset();
    baseElapsed_ = elapsed_;
    speed_ = speed;
}

void MarqueeMotion::setCycle(double cycle) {
    if (cycle == cycle_) return;
    const double position = -offset();
    cycle_ = cycle;
    baseDistance_ = position < cycle ? position : 0;
    baseElapsed_ = elapsed_;
}

void MarqueeMotion::freeze() {
    baseDistance_ = -offset();
    elapsed_ = baseElapsed_ = ui::Duration(0);
}

void MarqueeMotion::reset() {
    baseDistance_ = 0;
    elapsed_ = baseElapsed_ = ui::Duration(0);
}

bool marqueeRestsClearOfFades(bool scrolls, double stripWidth, double contentWidth, HvMarqueeRest rest, double fade) {
    if (scrolls || !(stripWidth > 0)) return false;
    const double start = rest == HvMarqueeRest::center ? (stripWidth - contentWidth) / 2 : 0;
    return start >= fade && stripWidth - start - contentWidth >= fade;
}

namespace {

using MarqueeBoxBase = ui::RenderBoxContainer<ui::ContainerBoxParentData>;

class RenderHvMarquee final : public MarqueeBoxBase {
public:
    void configure(MarqueeMotion* motion, double height, HvMarqueeRest rest, bool animate,
                   std::function<void(double, double)> onLayout) {
        if (motion != motion_) {
            stopListening();
            motion_ = motion;
            if (attached()) listen();
            markNeedsPaint();
        }
        if (height != height_) {
            height_ = height;
            markNeedsLayout();
        }
        if (rest != rest_ || animate != animate_) {
            rest_ = rest;
            animate_ = animate;
            markNeedsPaint();
        }
        onLayout_ = std::move(onLayout);
    }
    void attach(ui::PipelineOwner& owner) override {
        MarqueeBoxBase::attach(owner);
        listen();
    }
    void detach() override {
        stopListening();
        MarqueeBoxBase::detach();
    }
    void performLayout() override {
        const ui::BoxConstraints& c = constraints();
        const ui::BoxConstraints loose{};
        contentWidth_ = contentHeight_ = 0;
        if (RenderBox* first = firstChild()) {
            first->layout(loose, true);
            contentWidth_ = first->size().width;
            contentHeight_ = first->size().height;
            if (RenderBox* second = childAfter(*first)) second->layout(loose, true);
        }
        setSize(c.constrain({std::isfinite(c.maxWidth) ? c.maxWidth : contentWidth_, height_}));
        if (motion_) motion_->setCycle(contentWidth_);
        if (onLayout_) onLayout_(contentWidth_, size().width);
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (firstChild() == nullptr) {
            clip_.reset();
            return;
        }
        clip_ = context.pushClipRect(needsCompositing(), offset, ui::Rect::fromLTWH(0, 0, size().width, size().height),
                                     [this](ui::PaintingContext& c, ui::Offset o) { paintRows(c, o); }, ui::Clip::hardEdge,
                                     clip_);
    }
    bool paintsChild(const ui::RenderObject& child) const override { return &child == firstChild() || scrolling(); }
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        const auto& kids = children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            const bool first = it->get() == firstChild();
            if (!first && !scrolling()) continue;
            RenderBox& child = **it;
            if (result.addWithPaintOffset(positionOf(first), position,
                                          [&child](ui::BoxHitTestResult& r, ui::Offset p) { return child.hitTest(r, p); })) {
                return true;
            }
        }
        return false;
    }
    void applyPaintTransform(const ui::RenderObject& child, ui::Matrix4& transform) const override {
        const ui::Offset at = positionOf(&child == firstChild());
        transform.translate(at.dx, at.dy);
    }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& c) override {
        double width = 0;
        if (std::isfinite(c.maxWidth)) {
            width = c.maxWidth;
        } else if (RenderBox* first = firstChild()) {
            width = first->getDryLayout({}).width;
        }
        return c.constrain({width, height_});
    }
    double computeMinIntrinsicWidth(double) override { return 0; }
    double computeMaxIntrinsicWidth(double) override {
        return firstChild() ? firstChild()->getMaxIntrinsicWidth(ui::kInfinity) : 0;
    }
    double computeMinIntrinsicHeight(double) override { return height_; }
    double computeMaxIntrinsicHeight(double) override { return height_; }

private:
    bool scrolling() const { return animate_ && size().width > 0 && contentWidth_ > size().width; }
    ui::Offset positionOf(bool first) const {
        double x = scrolling() ? (motion_ ? motion_->offset() : 0)
                               : (rest_ == HvMarqueeRest::center ? (size().width - contentWidth_) / 2 : 0);
        if (!first) x += contentWidth_;
        return {x, (size().height - contentHeight_) / 2};
    }
    void paintRows(ui::PaintingContext& context, ui::Offset offset) {
        for (const auto& child : children()) {
            const bool first = child.get() == firstChild();
            if (!first && !scrolling()) continue;
            context.paintChild(*child, offset + positionOf(first));
        }
    }
    void listen() {
        if (motion_ && !stopListening_) stopListening_ = motion_->changes().addListener([this] { markNeedsPaint(); });
    }
    void stopListening() {
        if (auto stop = std::exchange(stopListening_, nullptr)) stop();
    }

    MarqueeMotion* motion_ = nullptr;
    double height_ = 0;
    HvMarqueeRest rest_ = HvMarqueeRest::start;
    bool animate_ = true;
    std::function<void(double, double)> onLayout_;
    double contentWidth_ = 0;
    double contentHeight_ = 0;
    ui::Remover stopListening_;
    std::shared_ptr<ui::ClipRectLayer> clip_;
};

class MarqueeViewport final : public ui::MultiChildRenderObjectView {
public:
    MarqueeViewport(MarqueeMotion* motion, double height, HvMarqueeRest rest, bool animate,
                    std::function<void(double, double)> onLayout, std::vector<ui::ViewPtr> children)
        : MultiChildRenderObjectView({}, std::move(children)), motion_(motion), height_(height), rest_(rest),
          animate_(animate), onLayout_(std::move(onLayout)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<RenderHvMarquee>();
        box->configure(motion_, height_, rest_, animate_, onLayout_);
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderHvMarquee&>(renderObject).configure(motion_, height_, rest_, animate_, onLayout_);
    }

private:
    MarqueeMotion* motion_;
    double height_;
    HvMarqueeRest rest_;
    bool animate_;
    std::function<void(double, double)> onLayout_;
};

class HvMarqueeState final : public ui::State<HvMarquee> {
public:
    void initState() override {
        motion_.setSpeed(view().props().speed);
        ticker_ = std::make_unique<AmbientTicker>([this](ui::Duration e) { motion_.tick(e); }, AmbientRate::ambient30);
        setUpLifecycle();
    }
    void didChangeDependencies() override {
        const bool reduce = animationsDisabledOf(context());
        if (reduce != reduceMotion_) {
            reduceMotion_ = reduce;
            update();
        }
    }
    void didUpdateView(const HvMarquee& oldView) override {
        motion_.setSpeed(view().props().speed);
        if (oldView.props().pauseOnHover != view().props().pauseOnHover) {
            hovered_ = focused_ = false;
            setUpLifecycle();
        }
        update();
    }
    void dispose() override {
        alive_.kill();
        if (auto stop = std::exchange(stopLifecycle_, nullptr)) stop();
        ticker_->dispose();
    }

    ui::ViewPtr build(ui::BuildContext&) override {
        const auto& p = view().props();
        auto copy = [&] {
            return ui::make<ui::RepaintBoundary>(
                {.child = ui::make<ui::Padding>(
                     {.padding = ui::EdgeInsets::only(0, 0, p.spacing, 0),
                      .child = ui::make<ui::Row>(
                          {.mainAxisSize = ui::MainAxisSize::min, .spacing = p.spacing, .children = p.children})})});
        };
        std::vector<ui::ViewPtr> rows{copy()};
        if (scrolls()) rows.push_back(ui::make<ui::ExcludeSemantics>({.child = copy()}));
        auto token = alive_.token();
        ui::ViewPtr content = std::make_shared<MarqueeViewport>(&motion_, p.height, p.rest, !reduceMotion_,
                                                               [this, token](double content, double strip) {
                                                                   if (token) onLayout(content, strip);
                                                               },
                                                               std::move(rows));
        if (p.pauseOnHover) {
            content = ui::make<ui::MouseRegion>(
                {.onEnter = [this](const ui::PointerEnterEvent&) { setFlag(hovered_, true); },
                 .onExit = [this](const ui::PointerExitEvent&) { setFlag(hovered_, false); },
                 .opaque = false,
                 .child = ui::make<ui::Focus>({.onFocusChange = [this](bool inside) { setFlag(focused_, inside); },
                                               .canRequestFocus = false,
                                               .skipTraversal = true,
                                               .includeSemantics = false,
                                               .child = content})});
        }
        content = ui::make<ui::IgnorePointer>({.ignoring = !p.interactive, .child = content});
        content = ui::make<HvEdgeFade>(
            {.mode = EdgeFadeMode::fixed,
             .axis = ui::Axis::horizontal,
             .size = p.fadeExtent,
             .edges = marqueeRestsClearOfFades(scrolls(), stripWidth_, contentWidth_, p.rest, p.fadeExtent)
                          ? EdgeFadeEdges::none
                          : EdgeFadeEdges::both,
             .child = content});
        return ui::make<HvViewportVisibility>(
            {.onVisibilityChanged = [this](bool visible) { setFlag(offScreen_, !visible); }, .child = content});
    }

    bool ticking() const { return ticker_->isActive(); }

private:
    bool scrolls() const { return !reduceMotion_ && stripWidth_ > 0 && contentWidth_ > stripWidth_; }
    bool paused() const {
        if (offScreen_) return true;
        if (!view().props().pauseOnHover) return false;
        if (hovered_ || focused_) return true;
        return appHidden_;
    }
    void setFlag(bool& flag, bool value) {
        if (flag == value) return;
        flag = value;
        update();
    }
    void update() {
        if (scrolls()) {
            if (!paused() && !ticker_->isActive()) {
                motion_.restartClock();
                ticker_->start();
            } else if (paused() && ticker_->isActive()) {
                ticker_->stop();
                motion_.freeze();
            }
            return;
        }
        if (ticker_->isActive()) ticker_->stop();
        motion_.reset();
    }
    void onLayout(double content, double strip) {
        if (content == contentWidth_ && strip == stripWidth_) return;
        const auto& p = view().props();
        const bool scrolledBefore = scrolls();
        const bool clearBefore = marqueeRestsClearOfFades(scrolledBefore, stripWidth_, contentWidth_, p.rest, p.fadeExtent);
        contentWidth_ = content;
        stripWidth_ = strip;
        const bool scrollsNow = scrolls();
        const bool clearNow = marqueeRestsClearOfFades(scrollsNow, stripWidth_, contentWidth_, p.rest, p.fadeExtent);
        if ((scrolledBefore == scrollsNow && clearBefore == clearNow) || rebuildScheduled_) return;
        rebuildScheduled_ = true;
        ui::Scheduler::instance().addPostFrameCallback([this, token = alive_.token()](ui::Duration) {
            if (!token) return;
            rebuildScheduled_ = false;
            if (!mounted()) return;
            setState();
            update();
        });
    }
    void setUpLifecycle() {
        if (!view().props().pauseOnHover) {
            if (auto stop = std::exchange(stopLifecycle_, nullptr)) stop();
            appHidden_ = false;
            return;
        }
        if (stopLifecycle_) return;
        const auto state = ui::appLifecycle().state();
        appHidden_ = state == ui::AppLifecycleState::hidden || state == ui::AppLifecycleState::paused;
        stopLifecycle_ = ui::appLifecycle().addStateListener([this, token = alive_.token()](ui::AppLifecycleState s) {
            if (!token) return;
            setFlag(appHidden_, s == ui::AppLifecycleState::hidden || s == ui::AppLifecycleState::paused);
        });
    }

    MarqueeMotion motion_;
    std::unique_ptr<AmbientTicker> ticker_;
    ui::Remover stopLifecycle_;
    bool reduceMotion_ = false;
    bool hovered_ = false;
    bool focused_ = false;
    bool appHidden_ = false;
    bool offScreen_ = false;
    double contentWidth_ = 0;
    double stripWidth_ = 0;
    bool rebuildScheduled_ = false;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvMarquee::createState() const { return std::make_unique<HvMarqueeState>(); }

}  // namespace hv
