#include "src/design_system/hub/hub_scroll_layers.h"

#include <algorithm>
#include <functional>

#include "src/design_system/hub/hub_layout.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

namespace {

// Paints (and hit tests) its child moved by an offset read from a listenable, repainting on its own
// layer when the listenable notifies.
class RenderMovingLayer final : public ui::RenderProxyBox {
public:
    RenderMovingLayer(std::shared_ptr<ui::Listenable> source, std::function<ui::Offset()> offsetOf)
        : source_(std::move(source)), offsetOf_(std::move(offsetOf)) {}
    ~RenderMovingLayer() override { ui::runAndClear(remove_); }

    void set(std::shared_ptr<ui::Listenable> source, std::function<ui::Offset()> offsetOf) {
        offsetOf_ = std::move(offsetOf);
        if (source != source_) {
            source_ = std::move(source);
            if (attached()) subscribe();
        }
        refresh();
    }
    bool isRepaintBoundary() const override { return true; }
    void attach(ui::PipelineOwner& owner) override {
        RenderProxyBox::attach(owner);
        subscribe();
        refresh();
    }
    void detach() override {
        ui::runAndClear(remove_);
        RenderProxyBox::detach();
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child()) context.paintChild(*child(), offset + current_);
    }
    // Hit where the child is painted, also outside this box's own bounds.
    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (!child()) return false;
        const bool hit = result.addWithPaintOffset(
            current_, position, [this](ui::BoxHitTestResult& r, ui::Offset p) { return child()->hitTest(r, p); });
        if (hit) result.add(ui::HitTestEntry(*this, position));
        return hit;
    }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override {
        transform.translate(current_.dx, current_.dy);
    }

private:
    void subscribe() {
        ui::runAndClear(remove_);
        if (source_) remove_ = source_->addListener([this] { refresh(); });
    }
    void refresh() {
        const ui::Offset next = offsetOf_ ? offsetOf_() : ui::Offset{};
        if (next == current_) return;
        current_ = next;
        markNeedsPaint();
        markNeedsSemanticsUpdate();
    }
    std::shared_ptr<ui::Listenable> source_;
    std::function<ui::Offset()> offsetOf_;
    ui::Offset current_{};
    ui::Remover remove_;
};

struct MovingLayerProps {
    std::shared_ptr<ui::Listenable> source;
    std::function<ui::Offset()> offsetOf;
    ui::ViewPtr child;
    ui::Key key = {};
};

class MovingLayer final : public ui::SingleChildRenderObjectView {
public:
    using Props = MovingLayerProps;
    explicit MovingLayer(Props p)
        : SingleChildRenderObjectView(p.key, ui::make<ui::RepaintBoundary>({.child = p.child})), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderMovingLayer>(props_.source, props_.offsetOf);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderMovingLayer&>(ro).set(props_.source, props_.offsetOf);
    }

private:
    Props props_;
};

ui::ViewPtr movedByCollapse(const HubScrollData& hub, double base, ui::ViewPtr child) {
    const auto collapse = hub.collapse;
    return ui::make<MovingLayer>({.source = collapse.listenable(),
                                  .offsetOf = [collapse, base] { return ui::Offset{0, base + collapse.value()}; },
                                  .child = std::move(child)});
}

}  // namespace

ui::ViewPtr HubStaticContent::build(ui::BuildContext& context) const {
    ui::EdgeInsets padding = props_.padding;
    if (const HubScrollData* hub = HubScroll::maybeOf(context)) padding.top += hub->topInset;
    return ui::make<ui::Padding>({.padding = padding, .child = props_.child});
}

ui::ViewPtr HubSiblingOffset::build(ui::BuildContext& context) const {
    const HubScrollData* hub = HubScroll::maybeOf(context);
    if (!hub) return props_.child;
    return ui::make<ui::Padding>({.padding = ui::EdgeInsets::only(0, hub->topInset),
                                  .child = movedByCollapse(*hub, 0, props_.child)});
}

ui::ViewPtr HubInFlowOffset::build(ui::BuildContext& context) const {
    const HubScrollData* hub = HubScroll::maybeOf(context);
    if (!hub) return props_.child;
    return movedByCollapse(*hub, hub->topInset, props_.child);
}

double HubScrollParallax::driftAt(double offset, double shift) { return std::clamp(offset / 640, 0.0, 1.0) * shift; }

ui::ViewPtr HubScrollParallax::build(ui::BuildContext& context) const {
    const HubScrollData* hub = HubScroll::maybeOf(context);
    if (!hub || !hub->scrollOffset) return props_.child;
    const auto offset = hub->scrollOffset;
    const double shift = props_.shift;
    return ui::make<MovingLayer>({.source = offset,
                                  .offsetOf = [offset, shift] { return ui::Offset{0, driftAt(offset->value(), shift)}; },
                                  .child = props_.child});
}

}  // namespace hv
