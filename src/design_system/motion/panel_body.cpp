#include "src/design_system/motion/panel_body.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/motion/ui_scale_geometry.h"
#include "src/design_system/painting/group_opacity.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/builder.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/media_query.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

// --- remembered heights

void RememberedHeights::remember(const std::string& key, double height) {
    if (auto it = index_.find(key); it != index_.end()) {
        it->second->second = height;
        order_.splice(order_.begin(), order_, it->second);
        return;
    }
    order_.emplace_front(key, height);
    index_[key] = order_.begin();
    while (order_.size() > capacity_) {
        index_.erase(order_.back().first);
        order_.pop_back();
    }
}

std::optional<double> RememberedHeights::lookup(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->second;
}

void RememberedHeights::clear() {
    order_.clear();
    index_.clear();
}

RememberedHeights& RememberedHeights::shared() {
    static auto* heights = new RememberedHeights();
    return *heights;
}

std::optional<double> PanelBody::rememberedHeight(const std::string& key) {
    return RememberedHeights::shared().lookup(key);
}

void PanelBody::forgetHeights() { RememberedHeights::shared().clear(); }

std::optional<std::string> PanelBody::rememberKey(const std::optional<std::string>& path,
                                                  const std::optional<std::string>& heightKey, double windowWidth) {
    if (!path || !heightKey) return std::nullopt;
    const double bucket = std::isfinite(windowWidth) ? std::floor(windowWidth / 100 + 0.5) : 0;
    return *path + "|" + *heightKey + "|" + std::to_string(static_cast<long long>(bucket));
}

namespace {

constexpr int riseMs = 260;
constexpr double riseDistance = 6;

// Paints the content (1 - progress) x 6 px low and hit-tests it there. While kept painted it paints the
// content through an opacity layer of the progress's alpha, so it is painted even when fully covered.
class RenderPanelRise final : public ui::RenderProxyBox {
public:
    void setProgress(ui::AnimationPtr<double> progress) {
        if (progress == progress_) return;
        stopListening();
        progress_ = std::move(progress);
        if (attached()) listen();
        markNeedsPaint();
    }
    void setKeepPainted(bool keep) {
        if (keep == keepPainted_) return;
        keepPainted_ = keep;
        markNeedsCompositingBitsUpdate();
        markNeedsPaint();
    }
    void attach(ui::PipelineOwner& owner) override {
        ui::RenderProxyBox::attach(owner);
        listen();
    }
    void detach() override {
        stopListening();
        ui::RenderProxyBox::detach();
    }
    bool alwaysNeedsCompositing() const override { return keepPainted_ && child() != nullptr; }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child() == nullptr) return;
        const ui::Offset at = offset + ui::Offset{0, rise()};
        const int alpha = static_cast<int>(std::lround(progressValue() * 255));
        if (!keepPainted_ || alpha == 255) {
            layer_.reset();
            context.paintChild(*child(), at);
            return;
        }
        layer_ = context.pushOpacity(
            at, alpha, [this](ui::PaintingContext& c, ui::Offset o) { c.paintChild(*child(), o); }, layer_);
    }
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (child() == nullptr) return false;
        return result.addWithPaintOffset(ui::Offset{0, rise()}, position,
                                         [this](ui::BoxHitTestResult& r, ui::Offset p) { return child()->hitTest(r, p); });
    }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override {
        transform.translate(0, rise());
    }

private:
    double progressValue() const {
        const double p = progress_ ? progress_->value() : 1.0;
        return std::isfinite(p) ? std::clamp(p, 0.0, 1.0) : 1.0;
    }
    double rise() const { return (1 - progressValue()) * riseDistance; }
    void listen() {
        if (progress_ && !stopListening_) stopListening_ = progress_->addListener([this] { markNeedsPaint(); });
    }
    void stopListening() {
        if (auto stop = std::exchange(stopListening_, nullptr)) stop();
    }

    ui::AnimationPtr<double> progress_;
    bool keepPainted_ = false;
    ui::Remover stopListening_;
    std::shared_ptr<ui::OpacityLayer> layer_;
};

class PanelRise final : public ui::SingleChildRenderObjectView {
public:
    PanelRise(ui::AnimationPtr<double> progress, bool keepPainted, ui::ViewPtr child)
        : SingleChildRenderObjectView({}, std::move(child)), progress_(std::move(progress)), keepPainted_(keepPainted) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<RenderPanelRise>();
        box->setProgress(progress_);
        box->setKeepPainted(keepPainted_);
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        auto& box = static_cast<RenderPanelRise&>(renderObject);
        box.setProgress(progress_);
        box.setKeepPainted(keepPainted_);
    }

private:
    ui::AnimationPtr<double> progress_;
    bool keepPainted_;
};

// Lays out as its child; after a frame in which its size changed it reports the new size.
class RenderSizeReporter final : public ui::RenderProxyBox {
public:
    std::function<void(ui::Size)> onSize;
    ~RenderSizeReporter() override { *alive_ = false; }
    void performLayout() override {
        ui::RenderProxyBox::performLayout();
        if (last_ == size()) return;
        last_ = size();
        ui::Scheduler::instance().addPostFrameCallback([this, alive = alive_, size = size()](ui::Duration) {
            if (*alive && attached() && onSize) onSize(size);
        });
    }

private:
    std::optional<ui::Size> last_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class SizeReporter final : public ui::SingleChildRenderObjectView {
public:
    SizeReporter(std::function<void(ui::Size)> onSize, ui::ViewPtr child, ui::Key key)
        : SingleChildRenderObjectView(std::move(key), std::move(child)), onSize_(std::move(onSize)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<RenderSizeReporter>();
        box->onSize = onSize_;
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderSizeReporter&>(renderObject).onSize = onSize_;
    }

private:
    std::function<void(ui::Size)> onSize_;
};

// The keep-painted operation of the nearest panel body.
class KeepPaintedScope final : public ui::InheritedView {
public:
    KeepPaintedScope(std::shared_ptr<const RevealTakeHold> keep, ui::ViewPtr child)
        : InheritedView({}, std::move(child)), keep_(std::move(keep)) {}
    const std::shared_ptr<const RevealTakeHold>& keep() const { return keep_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        return static_cast<const KeepPaintedScope&>(oldView).keep_ != keep_;
    }
    static std::shared_ptr<const RevealTakeHold> of(ui::BuildContext& context) {
        const auto* scope = context.dependOnInheritedViewOfExactType<KeepPaintedScope>();
        return scope ? scope->keep() : nullptr;
    }

private:
    std::shared_ptr<const RevealTakeHold> keep_;
};

struct Go {
    int delayMs = 0;
    std::optional<bool> animate;
    std::int64_t at = 0;
};

enum class Phase { waiting, revealing, shown };

class PanelBodyState final : public ui::SingleTickerProviderStateMixin<PanelBody> {
public:
    void initState() override {
        progress_ = std::make_shared<ui::AnimationController>(ui::AnimationControllerOptions{.value = 1.0, .vsync = this});
        auto token = alive_.token();
        hold_ = std::make_shared<const RevealTakeHold>([this, token]() -> RevealRelease {
            if (!token) return [] {};
            ++holds_;
            refresh();
            return releaseOnce([this, token] {
                if (!token) return;
                --holds_;
                refresh();
            });
        });
        keepPaintedHold_ = std::make_shared<const RevealTakeHold>([this, token]() -> RevealRelease {
            if (!token) return [] {};
            if (keepPainted_++ == 0 && enclosingKeep_ && *enclosingKeep_) enclosingKeepRelease_ = (*enclosingKeep_)();
            refresh();
            return releaseOnce([this, token] {
                if (!token) return;
                if (--keepPainted_ == 0) {
                    if (auto release = std::exchange(enclosingKeepRelease_, nullptr)) release();
                }
                refresh();
            });
        });
    }

    void didChangeDependencies() override {
        SingleTickerProviderStateMixin::didChangeDependencies();
        ui::BuildContext& ctx = context();
        const RevealScopeData* scope = RevealScope::maybeOf(ctx);
        scope_ = scope ? std::optional<RevealScopeData>(*scope) : std::nullopt;
        enclosingKeep_ = KeepPaintedScope::of(ctx);
        reduceMotion_ = animationsDisabledOf(ctx);
        const auto size = ui::MediaQuery::maybeSizeOf(ctx);
        windowWidth_ = size ? size->width : 0;
        updateRememberKey();
        if (!initialized_) {
            initialized_ = true;
            const auto& p = view().props();
            boundary_ = entranceBoundaryOf(ctx);
            const bool joined = panelEntrancePending(ctx, p.enabled);
            if (!(joined && boundary_)) go_ = Go{0, true, 0};
            phase_ = (!go_ || p.loading) ? Phase::waiting : Phase::shown;
            progress_->setValue(phase_ == Phase::shown ? 1.0 : 0.0);
            if (joined && boundary_) {
                auto token = alive_.token();
                unregister_ = boundary_->registerParticipant(
                    {.bodyRect = [this, token]() -> std::optional<ui::Rect> {
                         if (!token) return std::nullopt;
                         auto* box = dynamic_cast<ui::RenderBox*>(bodyKey_.currentRenderObject());
                         return box ? uiScaleRootRectOf(*box) : std::nullopt;
                     },
                     .onReveal = [this, token](int delay, bool animate) {
                         if (!token || !mounted()) return;
                         go_ = Go{delay, animate, revealNowMs()};
                         refresh();
                     }});
            }
        }
        synchronise();
    }

    void didUpdateView(const PanelBody& oldView) override {
        if (oldView.props().heightKey != view().props().heightKey) updateRememberKey();
        synchronise();
    }

    void dispose() override {
        if (auto unregister = std::exchange(unregister_, nullptr)) unregister();
        if (auto release = std::exchange(enclosingKeepRelease_, nullptr)) release();
        settleTimer_.cancel();
        holdTimer_.cancel();
        alive_.kill();
        progress_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        ui::ViewPtr child = p.child ? p.child : ui::SizedBox::shrink();
        if (p.padding) child = ui::make<ui::Padding>({.padding = *p.padding, .child = child});
        if (!p.entrance) return child;

        const bool shown = phase_ == Phase::shown;
        const bool keep = !shown && keepPainted_ > 0;
        const double placeholderHeight = placeholderHeightFor(p);

        ui::ViewPtr content = std::make_shared<KeepPaintedScope>(keepPaintedHold_, child);
        content = ui::make<RevealScope>({.data = {.pending = !shown,
                                                  .takeHold = hold_,
                                                  .touch = scope_ && scope_->touch ? scope_->touch : noTouch(),
                                                  .path = scope_ ? scope_->path : std::nullopt,
                                                  .hidden = !shown},
                                         .child = content});
        content = std::make_shared<PanelRise>(progress_, keep, content);
        if (!keep) content = ui::make<HvFadeTransition>({.opacity = progress_, .child = content});
        content = ui::make<ui::IgnorePointer>({.ignoring = !shown, .child = content});
        content = ui::make<ui::ExcludeSemantics>({.excluding = !shown, .child = content});
        content = ui::make<ui::ConstrainedBox>(
            {.constraints = ui::BoxConstraints{.minHeight = shown ? 0.0 : placeholderHeight}, .child = content});
        auto token = alive_.token();
        content = std::make_shared<SizeReporter>(
            [this, token](ui::Size size) {
                if (token) onBodySize(size);
            },
            content, bodyKey_);

        std::vector<ui::ViewPtr> layers{content};
        if (!shown) {
            const PlaceholderShape shape = p.placeholder;
            layers.push_back(ui::Positioned::fill(ui::make<ui::IgnorePointer>(
                {.child = ui::make<HvFadeTransition>(
                     {.opacity = std::make_shared<ui::ReverseAnimation>(progress_),
                      .child = ui::make<ui::LayoutBuilder>({.builder = [shape](ui::BuildContext&,
                                                                               const ui::BoxConstraints& c) {
                          return ui::make<PanelPlaceholder>({.shape = shape,
                                                             .width = std::isfinite(c.maxWidth) ? c.maxWidth : 0,
                                                             .height = std::isfinite(c.maxHeight) ? c.maxHeight : 0});
                      }})})})));
        }
        (void)context;
        return ui::make<ui::Stack>(
            {.fit = ui::StackFit::passthrough, .clipBehavior = ui::Clip::none, .children = std::move(layers)});
    }

private:
    static const std::shared_ptr<const std::function<void()>>& noTouch() {
        static const auto none = std::make_shared<const std::function<void()>>([] {});
        return none;
    }

    double placeholderHeightFor(const PanelBodyProps& p) {
        if (rememberKey_) {
            if (auto remembered = RememberedHeights::shared().lookup(*rememberKey_)) return *remembered;
        }
        if (p.placeholderHeight) return *p.placeholderHeight;
        if (p.placeholder.kind() == PlaceholderShape::Kind::card) return p.placeholder.cardSize().height;
        return 132;
    }

    void updateRememberKey() {
        rememberKey_ = PanelBody::rememberKey(scope_ ? scope_->path : std::nullopt, view().props().heightKey, windowWidth_);
    }

    bool shouldWait() const {
        if (!go_ || view().props().loading) return true;
        return holds_ > 0 && !timedOut_ && !(phase_ == Phase::shown && settled_);
    }

    void synchronise() {
        if (!view().props().entrance || !initialized_) return;
        const Phase old = phase_;
        const bool loading = view().props().loading;
        if (shouldWait()) {
            if (phase_ == Phase::revealing || (phase_ == Phase::shown && (loading || !settled_))) phase_ = Phase::waiting;
        } else if (phase_ == Phase::waiting) {
            phase_ = Phase::revealing;
        }
        if (phase_ != old) enter(phase_);
        if (go_ && !loading && holds_ > 0 && phase_ != Phase::shown) {
            if (!holdTimer_.isActive()) {
                auto token = alive_.token();
                holdTimer_ = ui::Scheduler::instance().startTimer(ui::seconds(6), [this, token] {
                    if (!token || !mounted()) return;
                    timedOut_ = true;
                    refresh();
                });
            }
        } else {
            holdTimer_.cancel();
        }
    }

    void enter(Phase phase) {
        switch (phase) {
            case Phase::waiting:
                settleTimer_.cancel();
                settled_ = false;
                progress_->stop();
                progress_->setValue(0);
                return;
            case Phase::revealing: {
                int delay = 0;
                if (go_ && revealNowMs() - go_->at < 100) delay = std::max(0, go_->delayMs);
                const bool animate = !reduceMotion_ && (!go_ || go_->animate.value_or(true));
                if (!animate) {
                    progress_->setValue(1);
                    phase_ = Phase::shown;
                    settle();
                    return;
                }
                progress_->stop();
                progress_->setValue(0);
                const double total = delay + riseMs;
                progress_->setDuration(ui::milliseconds(static_cast<std::int64_t>(total)));
                static const ui::CurvePtr rise = std::make_shared<ui::Cubic>(0.33, 1.0, 0.68, 1.0);
                auto run = progress_->animateTo(1.0, std::nullopt, std::make_shared<ui::Interval>(delay / total, 1.0, rise));
                auto token = alive_.token();
                run.future().onComplete([this, token](const ui::Future<void>&) {
                    if (!token || !mounted() || phase_ != Phase::revealing || progress_->value() < 1) return;
                    phase_ = Phase::shown;
                    settle();
                    refresh();
                });
                return;
            }
            case Phase::shown: settle(); return;
        }
    }

    void settle() {
        settled_ = false;
        settleTimer_.cancel();
        auto token = alive_.token();
        settleTimer_ = ui::Scheduler::instance().startTimer(ui::Duration(0), [this, token] {
            if (token) settled_ = true;
        });
        rememberHeight();
    }

    void rememberHeight() {
        if (phase_ == Phase::shown && rememberKey_ && lastHeight_ && *lastHeight_ > 0) {
            RememberedHeights::shared().remember(*rememberKey_, *lastHeight_);
        }
    }

    void onBodySize(ui::Size size) {
        if (lastHeight_ != size.height) {
            lastHeight_ = size.height;
            if (scope_ && scope_->touch && *scope_->touch) (*scope_->touch)();
        }
        rememberHeight();
    }

    void refresh() {
        if (mounted()) synchronise();
        if (rebuildScheduled_) return;
        rebuildScheduled_ = true;
        auto token = alive_.token();
        ui::Scheduler::instance().scheduleMicrotask([this, token] {
            if (!token) return;
            rebuildScheduled_ = false;
            if (mounted()) setState();
        });
    }

    ui::GlobalKey<> bodyKey_{"PanelBody"};
    bool initialized_ = false;
    std::shared_ptr<RevealBoundary> boundary_;
    std::function<void()> unregister_;
    std::optional<Go> go_;
    Phase phase_ = Phase::shown;
    int holds_ = 0;
    bool settled_ = false;
    bool timedOut_ = false;
    ui::Timer settleTimer_;
    ui::Timer holdTimer_;
    std::optional<double> lastHeight_;
    bool reduceMotion_ = false;
    double windowWidth_ = 0;
    std::shared_ptr<ui::AnimationController> progress_;
    std::shared_ptr<const RevealTakeHold> hold_;
    std::optional<RevealScopeData> scope_;
    std::optional<std::string> rememberKey_;
    int keepPainted_ = 0;
    std::shared_ptr<const RevealTakeHold> keepPaintedHold_;
    std::shared_ptr<const RevealTakeHold> enclosingKeep_;
    RevealRelease enclosingKeepRelease_;
    bool rebuildScheduled_ = false;
    ui::Liveness alive_;
};

class KeepPaintedWhileLoadingState final : public ui::State<KeepPaintedWhileLoading> {
public:
    void didChangeDependencies() override {
        auto keep = KeepPaintedScope::of(context());
        if (keep == held_) return;
        if (auto release = std::exchange(release_, nullptr)) release();
        held_ = keep;
        if (held_ && *held_) release_ = (*held_)();
    }
    void dispose() override {
        if (auto release = std::exchange(release_, nullptr)) release();
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        return view().props().child ? view().props().child : ui::SizedBox::shrink();
    }

private:
    std::shared_ptr<const RevealTakeHold> held_;
    RevealRelease release_;
};

}  // namespace

std::unique_ptr<ui::StateBase> PanelBody::createState() const { return std::make_unique<PanelBodyState>(); }

std::unique_ptr<ui::StateBase> KeepPaintedWhileLoading::createState() const {
    return std::make_unique<KeepPaintedWhileLoadingState>();
}

ui::ViewPtr ShowcaseRule::build(ui::BuildContext&) const {
    return ui::make<ui::SizedBox>({.width = props_.width,
                                   .height = props_.height,
                                   .child = ui::make<ui::ColoredBox>({.color = props_.color})});
}

}  // namespace hv
