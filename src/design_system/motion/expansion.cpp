#include "src/design_system/motion/expansion.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/animation/ticked_value.h"
#include "src/design_system/foundation/design_scopes.h"
#include "src/theme/motion.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

int expansionAlpha(double progress) {
    const double q = std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
    const double opacity = q <= 0.25 ? q / 0.25 * 0.35 : (q - 0.25) / 0.75 * 0.65 + 0.35;
    return static_cast<int>(std::lround(opacity * 255));
}

namespace {

constexpr auto expansionDuration = ui::milliseconds(350);

class RenderExpansionBox final : public ui::RenderProxyBox {
public:
    void configure(TimedValue* progress, TimedValue* height, std::function<std::optional<double>()> measured,
                   std::function<void(double)> onContentHeight) {
        if (progress != progress_ || height != height_) {
            stopListening();
            progress_ = progress;
            height_ = height;
            if (attached()) listen();
        }
        measured_ = std::move(measured);
        onContentHeight_ = std::move(onContentHeight);
        markNeedsLayout();
    }
    ~RenderExpansionBox() override { *alive_ = false; }
    void attach(ui::PipelineOwner& owner) override {
        ui::RenderProxyBox::attach(owner);
        listen();
    }
    void detach() override {
        stopListening();
        ui::RenderProxyBox::detach();
    }
    bool alwaysNeedsCompositing() const override { return child() != nullptr && alpha_ > 0 && alpha_ < 255; }

    void performLayout() override {
        const ui::BoxConstraints& c = constraints();
        const std::optional<double> w = std::isfinite(c.maxWidth) ? std::optional<double>(c.maxWidth) : std::nullopt;
        if (child() == nullptr) {
            setSize(c.constrain({w.value_or(0), 0}));
            return;
        }
        child()->layout(ui::BoxConstraints{w.value_or(0), w.value_or(ui::kInfinity), 0, ui::kInfinity}, true);
        const double d = child()->size().height;
        if (lastReported_ != d) {
            lastReported_ = d;
            ui::Scheduler::instance().addPostFrameCallback([this, alive = alive_, d](ui::Duration) {
                if (*alive && attached() && onContentHeight_) onContentHeight_(d);
            });
        }
        const std::optional<double> measured = measured_ ? measured_() : std::nullopt;
        const double full = measured ? *measured : std::ceil(d);
        const double progress = progress_ ? progress_->value() : 1.0;
        const double height = std::max(0.0, full * progress);
        setSize(c.constrain({w ? *w : child()->size().width, std::isfinite(height) ? height : 0.0}));
    }

    bool paintsChild(const ui::RenderObject&) const override { return hasSize() && size().height > 0 && alpha_ != 0; }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child() == nullptr || size().height <= 0 || alpha_ == 0) {
            clipLayer_.reset();
            opacityLayer_.reset();
            return;
        }
        const ui::Rect clip = ui::Rect::fromLTWH(0, 0, size().width, size().height);
        auto clipped = [this, clip](ui::PaintingContext& c, ui::Offset o) {
            clipLayer_ = c.pushClipRect(needsCompositing(), o, clip,
                                        [this](ui::PaintingContext& cc, ui::Offset oo) { cc.paintChild(*child(), oo); },
                                        ui::Clip::hardEdge, clipLayer_);
        };
        if (alpha_ == 255) {
            opacityLayer_.reset();
            clipped(context, offset);
            return;
        }
        opacityLayer_ = context.pushOpacity(offset, alpha_, clipped, opacityLayer_);
    }

private:
    void onProgress() {
        const int alpha = expansionAlpha(progress_ ? progress_->value() : 1.0);
        if (alpha != alpha_) {
            const bool wasPartial = alpha_ >= 1 && alpha_ <= 254;
            const bool isPartial = alpha >= 1 && alpha <= 254;
            alpha_ = alpha;
            if (wasPartial != isPartial) markNeedsCompositingBitsUpdate();
            markNeedsPaint();
        }
        markNeedsLayout();
    }
    void listen() {
        if (progress_) {
            stopProgress_ = progress_->addListener([this] { onProgress(); });
            onProgress();
        }
        if (height_) stopHeight_ = height_->addListener([this] { markNeedsLayout(); });
    }
    void stopListening() {
        if (auto stop = std::exchange(stopProgress_, nullptr)) stop();
        if (auto stop = std::exchange(stopHeight_, nullptr)) stop();
    }

    TimedValue* progress_ = nullptr;
    TimedValue* height_ = nullptr;
    std::function<std::optional<double>()> measured_;
    std::function<void(double)> onContentHeight_;
    std::optional<double> lastReported_;
    int alpha_ = 255;
    ui::Remover stopProgress_;
    ui::Remover stopHeight_;
    std::shared_ptr<ui::ClipRectLayer> clipLayer_;
    std::shared_ptr<ui::OpacityLayer> opacityLayer_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

class ExpansionBox final : public ui::SingleChildRenderObjectView {
public:
    ExpansionBox(TimedValue* progress, TimedValue* height, std::function<std::optional<double>()> measured,
                 std::function<void(double)> onContentHeight, ui::ViewPtr child)
        : SingleChildRenderObjectView({}, std::move(child)),
          progress_(progress),
          height_(height),
          measured_(std::move(measured)),
          onContentHeight_(std::move(onContentHeight)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<RenderExpansionBox>();
        box->configure(progress_, height_, measured_, onContentHeight_);
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderExpansionBox&>(renderObject).configure(progress_, height_, measured_, onContentHeight_);
    }

private:
    TimedValue* progress_;
    TimedValue* height_;
    std::function<std::optional<double>()> measured_;
    std::function<void(double)> onContentHeight_;
};

class HvExpansionState final : public ui::TickerProviderStateMixin<HvExpansion> {
public:
    void initState() override {
        const bool expanded = view().props().expanded;
        progress_ = std::make_unique<TimedValue>(*this, expanded ? 1.0 : 0.0);
        height_ = std::make_unique<TimedValue>(*this, 0.0);
        childMounted_ = expanded;
    }
    void didChangeDependencies() override {
        TickerProviderStateMixin::didChangeDependencies();
        reduceMotion_ = animationsDisabledOf(context());
    }
    void didUpdateView(const HvExpansion& oldView) override {
        const bool expanded = view().props().expanded;
        if (oldView.props().expanded == expanded) return;
        if (expanded) {
            childMounted_ = true;
            animateProgress(1.0);
            return;
        }
        auto token = alive_.token();
        if (reduceMotion_) {
            progress_->jumpTo(0);
            childMounted_ = false;
            ui::Scheduler::instance().addPostFrameCallback([this, token](ui::Duration) {
                if (!token || !mounted() || view().props().expanded) return;
                if (auto callback = view().props().onCollapsed) callback();
            });
            return;
        }
        animateProgress(0.0).orCancel().onComplete([this, token](const ui::Future<void>& run) {
            if (run.hasError() || !token || !mounted() || view().props().expanded) return;
            setState([this] { childMounted_ = false; });
            if (auto callback = view().props().onCollapsed) callback();
        });
    }
    void dispose() override {
        alive_.kill();
        progress_->dispose();
        height_->dispose();
        TickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        if (!childMounted_) return ui::make<ui::SizedBox>({.width = 0, .height = 0});
        const bool expanded = view().props().expanded;
        auto token = alive_.token();
        // Panels inside do not play their own entrance motion.
        const PanelEntranceScope* entrance = PanelEntranceScope::maybeOf(context);
        ui::ViewPtr child = ui::make<PanelEntranceScope>(
            {.revealBoundary = entrance ? entrance->revealBoundary() : nullptr,
             .suppressEntrance = true,
             .child = view().props().child ? view().props().child : ui::SizedBox::shrink()});
        child = std::make_shared<ExpansionBox>(
            progress_.get(), height_.get(),
            [this, token]() -> std::optional<double> {
                if (!token || !measured_) return std::nullopt;
                return height_->value();
            },
            [this, token](double h) {
                if (token) onContentHeight(h);
            },
            child);
        child = ui::make<ui::ExcludeSemantics>({.excluding = !expanded, .child = child});
        return ui::make<ui::IgnorePointer>({.ignoring = !expanded, .child = child});
    }

private:
    ui::TickerFuture animateProgress(double target) {
        if (reduceMotion_) return progress_->jumpTo(target);
        return progress_->animateTo(expansionDuration, hvOutCubic, target);
    }
    void onContentHeight(double h) {
        const double c = std::ceil(h);
        if (!(c > 0)) return;
        if (measured_ && c == height_->target()) return;
        if (!measured_ || reduceMotion_) {
            measured_ = true;
            height_->jumpTo(c);
            return;
        }
        height_->animateTo(expansionDuration, hvOutCubic, c);
    }

    std::unique_ptr<TimedValue> progress_;
    std::unique_ptr<TimedValue> height_;
    bool measured_ = false;
    bool childMounted_ = false;
    bool reduceMotion_ = false;
    ui::Liveness alive_;
};

}  // namespace

std::unique_ptr<ui::StateBase> HvExpansion::createState() const { return std::make_unique<HvExpansionState>(); }

}  // namespace hv
