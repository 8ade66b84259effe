#include "src/design_system/motion/presence.h"

#include <cmath>

#include "src/design_system/foundation/design_scopes.h"
#include "src/design_system/painting/group_opacity.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/sliver.h"
#include "toolkit/rendering/viewport.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {

namespace {

// The slot of a presence: while exiting it takes no space and keeps its child painted where it was.
class RenderPresenceSlot final : public ui::RenderProxyBox {
public:
    bool exiting() const { return exiting_; }
    ui::Offset shift() const { return shift_; }
    void setExiting(bool exiting) {
        if (exiting == exiting_) return;
        exiting_ = exiting;
        captured_ = exiting && attached() && hasSize() ? anchoredRectOf(*this) : std::nullopt;
        shiftPending_ = exiting;
        shift_ = {};
        markNeedsLayout();
        markNeedsSemanticsUpdate();
    }
    void performLayout() override {
        const ui::BoxConstraints& c = constraints();
        if (child() == nullptr) {
            setSize(c.smallest());
            return;
        }
        if (!exiting_) {
            kept_ = c;
            child()->layout(c, true);
            setSize(child()->size());
            return;
        }
        child()->layout(kept_.value_or(c), true);
        setSize(c.smallest());
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child() == nullptr) return;
        if (exiting_ && shiftPending_) {
            shiftPending_ = false;
            const auto now = anchoredRectOf(*this);
            shift_ = captured_ && now && captured_->anchor == now->anchor
                         ? ui::Offset{captured_->rect.left - now->rect.left, captured_->rect.top - now->rect.top}
                         : ui::Offset{};
        }
        const ui::Offset extra = exiting_ ? shift_ : ui::Offset{};
        context.paintChild(*child(), offset + extra);
    }
    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override {
        return !exiting_ && ui::RenderProxyBox::hitTest(result, position);
    }
    void visitChildrenForSemantics(const ui::RenderObjectVisitor& visitor) const override {
        if (!exiting_) ui::RenderProxyBox::visitChildrenForSemantics(visitor);
    }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override {
        if (exiting_) transform.translate(shift_.dx, shift_.dy);
    }

protected:
    double computeMinIntrinsicWidth(double h) override { return exiting_ ? 0 : RenderProxyBox::computeMinIntrinsicWidth(h); }
    double computeMaxIntrinsicWidth(double h) override { return exiting_ ? 0 : RenderProxyBox::computeMaxIntrinsicWidth(h); }
    double computeMinIntrinsicHeight(double w) override { return exiting_ ? 0 : RenderProxyBox::computeMinIntrinsicHeight(w); }
    double computeMaxIntrinsicHeight(double w) override { return exiting_ ? 0 : RenderProxyBox::computeMaxIntrinsicHeight(w); }
    ui::Size computeDryLayout(const ui::BoxConstraints& c) override {
        return exiting_ ? c.smallest() : RenderProxyBox::computeDryLayout(c);
    }
    std::optional<double> computeDistanceToActualBaseline(ui::TextBaseline baseline) override {
        return exiting_ ? std::nullopt : RenderProxyBox::computeDistanceToActualBaseline(baseline);
    }

private:
    bool exiting_ = false;
    std::optional<ui::BoxConstraints> kept_;
    std::optional<AnchoredRect> captured_;
    bool shiftPending_ = false;
    ui::Offset shift_{};
};

class PresenceSlot final : public ui::SingleChildRenderObjectView {
public:
    PresenceSlot(bool exiting, ui::ViewPtr child) : SingleChildRenderObjectView({}, std::move(child)), exiting_(exiting) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto slot = std::make_shared<RenderPresenceSlot>();
        slot->setExiting(exiting_);
        return slot;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        static_cast<RenderPresenceSlot&>(renderObject).setExiting(exiting_);
    }

private:
    bool exiting_;
};

constexpr double edgeTolerance = 1.0 / 64;

// Paints its child gliding from its previous rectangle into the current one.
class RenderLayoutTransition final : public ui::RenderProxyBox {
public:
    explicit RenderLayoutTransition(ui::TickerProvider* vsync) : vsync_(vsync) {}
    ~RenderLayoutTransition() override { ticker_.reset(); }
    void setProvider(ui::TickerProvider* vsync) {
        if (vsync == vsync_) return;
        finish(true);
        ticker_.reset();
        vsync_ = vsync;
    }
    void setEnabled(bool enabled) {
        if (enabled == enabled_) return;
        enabled_ = enabled;
        last_.reset();
        if (enabled) {
            markNeedsPaint();
        } else {
            finish(true);
        }
    }
    void detach() override {
        last_.reset();
        finish(false);
        ui::RenderProxyBox::detach();
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child() == nullptr) {
            layer_.reset();
            return;
        }
        if (enabled_) capture();
        const auto transform = paintTransform();
        if (!transform) {
            layer_.reset();
            context.paintChild(*child(), offset);
            return;
        }
        const double det = transform->determinant();
        if (det == 0 || !std::isfinite(det)) {
            layer_.reset();
            return;
        }
        layer_ = context.pushTransform(
            needsCompositing(), offset, *transform,
            [this](ui::PaintingContext& c, ui::Offset o) { c.paintChild(*child(), o); }, layer_);
    }
    bool paintsChild(const ui::RenderObject&) const override {
        const auto transform = paintTransform();
        if (!transform) return true;
        const double det = transform->determinant();
        return det != 0 && std::isfinite(det);
    }
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (child() == nullptr) return false;
        const auto transform = paintTransform();
        if (!transform) return child()->hitTest(result, position);
        return result.addWithPaintTransform(*transform, position,
                                            [this](ui::BoxHitTestResult& r, ui::Offset p) { return child()->hitTest(r, p); });
    }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override {
        if (const auto t = paintTransform()) transform = transform * *t;
    }

private:
    std::optional<ui::Matrix4> paintTransform() const {
        if (!delta_) return std::nullopt;
        const double u = 1 - t_;
        const double sx = scaleX_ * u + t_;
        const double sy = scaleY_ * u + t_;
        const double cx = size().width / 2;
        const double cy = size().height / 2;
        ui::Matrix4 m = ui::Matrix4::identity();
        m.setEntry(0, 0, sx);
        m.setEntry(1, 1, sy);
        m.setEntry(0, 3, delta_->dx * u + cx - sx * cx);
        m.setEntry(1, 3, delta_->dy * u + cy - sy * cy);
        return m;
    }
    ui::Rect visualRect(const ui::Rect& r) const {
        if (!delta_) return r;
        const double u = 1 - t_;
        const double w = r.width() * (scaleX_ * u + t_);
        const double h = r.height() * (scaleY_ * u + t_);
        const ui::Offset c{r.left + r.width() / 2 + delta_->dx * u, r.top + r.height() / 2 + delta_->dy * u};
        return ui::Rect::fromLTWH(c.dx - w / 2, c.dy - h / 2, w, h);
    }
    void capture() {
        const auto previous = last_;
        last_ = anchoredRectOf(*this);
        if (!previous || !last_ || previous->anchor != last_->anchor) return;
        const ui::Rect& a = previous->rect;
        const ui::Rect& b = last_->rect;
        if (std::abs(a.left - b.left) < edgeTolerance && std::abs(a.top - b.top) < edgeTolerance &&
            std::abs(a.right - b.right) < edgeTolerance && std::abs(a.bottom - b.bottom) < edgeTolerance) {
            return;
        }
        const ui::Rect from = visualRect(a);
        delta_ = ui::Offset{from.left + from.width() / 2 - (b.left + b.width() / 2),
                            from.top + from.height() / 2 - (b.top + b.height() / 2)};
        scaleX_ = b.width() > 0 ? from.width() / b.width() : 1;
        scaleY_ = b.height() > 0 ? from.height() / b.height() : 1;
        t_ = 0;
        if (!ticker_ && vsync_) ticker_ = vsync_->createTicker([this](ui::Duration e) { tick(e); });
        if (ticker_) {
            ticker_->stop(true);
            ticker_->start();
        }
    }
    void tick(ui::Duration elapsed) {
        if (!delta_) return;
        const double x = static_cast<double>(elapsed.count()) / 350000.0;
        if (x >= 1) {
            finish(true);
            return;
        }
        t_ = x;
        markNeedsPaint();
    }
    void finish(bool repaint) {
        if (ticker_) ticker_->stop(true);
        t_ = 1;
        if (delta_) {
            delta_.reset();
            scaleX_ = scaleY_ = 1;
            if (repaint) markNeedsPaint();
        }
    }

    ui::TickerProvider* vsync_;
    std::unique_ptr<ui::Ticker> ticker_;
    bool enabled_ = true;
    std::optional<AnchoredRect> last_;
    std::optional<ui::Offset> delta_;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double t_ = 1;
    std::shared_ptr<ui::TransformLayer> layer_;
};

class LayoutTransitionBox final : public ui::SingleChildRenderObjectView {
public:
    LayoutTransitionBox(ui::TickerProvider* vsync, bool enabled, ui::ViewPtr child)
        : SingleChildRenderObjectView({}, std::move(child)), vsync_(vsync), enabled_(enabled) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        auto box = std::make_shared<RenderLayoutTransition>(vsync_);
        box->setEnabled(enabled_);
        return box;
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const override {
        auto& box = static_cast<RenderLayoutTransition&>(renderObject);
        box.setProvider(vsync_);
        box.setEnabled(enabled_);
    }

private:
    ui::TickerProvider* vsync_;
    bool enabled_;
};

class HvLayoutTransitionState final : public ui::SingleTickerProviderStateMixin<HvLayoutTransition> {
public:
    ui::ViewPtr build(ui::BuildContext& context) override {
        const bool enabled = view().props().enabled && !animationsDisabledOf(context);
        return std::make_shared<LayoutTransitionBox>(
            this, enabled, ui::make<ui::RepaintBoundary>({.child = view().props().child ? view().props().child : ui::SizedBox::shrink()}));
    }
};

class HvPresenceState final : public ui::SingleTickerProviderStateMixin<HvPresence> {
public:
    void initState() override {
        fade_ = std::make_shared<ui::AnimationController>(ui::AnimationControllerOptions{
            .duration = ui::milliseconds(140), .reverseDuration = ui::milliseconds(140), .vsync = this});
        inTree_ = view().props().present;
        stopStatus_ = fade_->addStatusListener([this](ui::AnimationStatus status) {
            if (status == ui::AnimationStatus::dismissed && !view().props().present && inTree_ && mounted()) {
                setState([this] { inTree_ = false; });
            }
        });
    }
    void didChangeDependencies() override {
        SingleTickerProviderStateMixin::didChangeDependencies();
        reduceMotion_ = animationsDisabledOf(context());
        if (!seenDependencies_) {
            seenDependencies_ = true;
            if (view().props().present) {
                if (reduceMotion_) {
                    fade_->setValue(1);
                } else {
                    (void)fade_->forward(0.0);
                }
            }
        } else if (reduceMotion_ && fade_->isAnimating()) {
            snap();
        }
    }
    void didUpdateView(const HvPresence& oldView) override {
        const bool present = view().props().present;
        if (oldView.props().present == present) return;
        if (present) {
            inTree_ = true;
            if (reduceMotion_) {
                fade_->setValue(1);
            } else {
                (void)fade_->forward();
            }
        } else if (reduceMotion_) {
            snap();
        } else {
            (void)fade_->reverse();
        }
    }
    void dispose() override {
        if (stopStatus_) stopStatus_();
        fade_->dispose();
        SingleTickerProviderStateMixin::dispose();
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        const auto& p = view().props();
        const bool exiting = inTree_ && !p.present;
        ui::ViewPtr child;
        if (inTree_) {
            const PanelEntranceScope* entrance = PanelEntranceScope::maybeOf(context);
            ui::ViewPtr content = ui::make<PanelEntranceScope>(
                {.revealBoundary = entrance ? entrance->revealBoundary() : nullptr,
                 .suppressEntrance = true,
                 .child = p.child ? p.child : ui::SizedBox::shrink()});
            content = ui::make<ui::IgnorePointer>({.ignoring = !p.present, .child = content});
            content = ui::make<HvFadeTransition>({.opacity = fade_, .child = content});
            child = ui::make<HvLayoutTransition>({.duration = ui::milliseconds(350), .enabled = p.animateLayout, .child = content});
        }
        return std::make_shared<PresenceSlot>(exiting, child);
    }

private:
    void snap() {
        if (!view().props().present) {
            inTree_ = false;
            fade_->setValue(0);
        } else {
            fade_->setValue(1);
        }
    }

    std::shared_ptr<ui::AnimationController> fade_;
    ui::Remover stopStatus_;
    bool inTree_ = false;
    bool seenDependencies_ = false;
    bool reduceMotion_ = false;
};

}  // namespace

std::optional<AnchoredRect> anchoredRectOf(const ui::RenderBox& box) {
    ui::Offset offset{};
    const ui::RenderObject* node = &box;
    while (true) {
        const ui::RenderObject* parent = node->parent();
        if (parent == nullptr) return AnchoredRect{ui::Rect::fromOffsetSize(offset, box.size()), node};
        if (dynamic_cast<const ui::RenderSliver*>(parent) != nullptr) return std::nullopt;
        if (const auto* data = dynamic_cast<const ui::BoxParentData*>(node->parentData())) offset = offset + data->offset;
        if (const auto* slot = dynamic_cast<const RenderPresenceSlot*>(parent); slot && slot->exiting()) {
            offset = offset + slot->shift();
        }
        if (parent->isRepaintBoundary() || dynamic_cast<const ui::RenderViewportBase*>(parent) != nullptr) {
            return AnchoredRect{ui::Rect::fromOffsetSize(offset, box.size()), parent};
        }
        node = parent;
    }
}

std::unique_ptr<ui::StateBase> HvLayoutTransition::createState() const {
    return std::make_unique<HvLayoutTransitionState>();
}

std::unique_ptr<ui::StateBase> HvPresence::createState() const { return std::make_unique<HvPresenceState>(); }

}  // namespace hv
