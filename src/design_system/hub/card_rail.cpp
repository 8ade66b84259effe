#include "src/design_system/hub/card_rail.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/controls/window_class.h"
#include "src/design_system/hub/drag_scroll_rail.h"
#include "src/design_system/hub/panel_scroll_view.h"
#include "toolkit/animation/simulation.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/flex.h"
#include "toolkit/rendering/painting_context.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

std::optional<double> HvCardRailSnapPhysics::snapTarget(const ui::ScrollMetrics& m, double velocity) const {
    const double lo = m.minScrollExtent(), hi = m.maxScrollExtent();
    std::vector<double> candidates{lo, hi};
    if (cardOffsets_)
        for (double o : cardOffsets_()) candidates.push_back(std::clamp(o, lo, std::max(lo, hi)));
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    const ui::Tolerance tolerance = toleranceFor(m);
    const double pixels = m.pixels();
    double nearest = candidates.front();
    for (double c : candidates)
        if (std::abs(c - pixels) < std::abs(nearest - pixels)) nearest = c;  // ties keep the smaller
    double target = nearest;
    if (velocity > tolerance.velocity) {
        target = candidates.back();
        for (double c : candidates)
            if (c > pixels + tolerance.distance) {
                target = c;
                break;
            }
    } else if (velocity < -tolerance.velocity) {
        target = candidates.front();
        for (double c : candidates)
            if (c < pixels - tolerance.distance) target = c;
    }
    if (std::abs(target - pixels) <= tolerance.distance) return std::nullopt;
    return target;
}

std::shared_ptr<ui::Simulation> HvCardRailSnapPhysics::createBallisticSimulation(const ui::ScrollMetrics& m,
                                                                                double velocity) const {
    if (m.outOfRange()) return parent() ? parent()->createBallisticSimulation(m, velocity) : nullptr;
    const auto target = snapTarget(m, velocity);
    if (!target) return nullptr;
    return std::make_shared<ui::ScrollSpringSimulation>(spring(), m.pixels(), *target, velocity, toleranceFor(m));
}

namespace {

// Lets its child reach `bleed` pixels beyond both sides of its own box.
class RenderPanelBleed final : public ui::RenderProxyBox {
public:
    explicit RenderPanelBleed(double bleed) : bleed_(bleed) {}
    void setBleed(double bleed) {
        if (bleed == bleed_) return;
        bleed_ = bleed;
        markNeedsLayout();
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (child()) context.paintChild(*child(), offset + ui::Offset{-bleed_, 0});
    }
    ui::Rect paintBounds() const override { return ui::Rect::fromLTRB(-bleed_, 0, size().width + bleed_, size().height); }
    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override {
        if (!paintBounds().contains(position) || !child()) return false;
        const bool hit = result.addWithPaintOffset(ui::Offset{-bleed_, 0}, position, [this](ui::BoxHitTestResult& r, ui::Offset p) {
            return child()->hitTest(r, p);
        });
        if (hit) result.add(ui::HitTestEntry(*this, position));
        return hit;
    }
    void applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const override { transform.translate(-bleed_, 0); }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& c) override {
        if (!child()) return c.smallest();
        return sized(c, child()->getDryLayout(widened(c)));
    }
    double computeMinIntrinsicWidth(double h) override {
        return child() ? std::max(child()->getMinIntrinsicWidth(h) - 2 * bleed_, 0.0) : 0;
    }
    double computeMaxIntrinsicWidth(double h) override {
        return child() ? std::max(child()->getMaxIntrinsicWidth(h) - 2 * bleed_, 0.0) : 0;
    }
    void performLayout() override {
        const ui::BoxConstraints& c = constraints();
        if (!child()) {
            setSize(c.smallest());
            return;
        }
        child()->layout(widened(c), true);
        setSize(sized(c, child()->size()));
    }

private:
    ui::BoxConstraints widened(ui::BoxConstraints c) const {
        c.minWidth += 2 * bleed_;
        c.maxWidth += 2 * bleed_;
        return c;
    }
    ui::Size sized(const ui::BoxConstraints& c, ui::Size s) const {
        return c.constrain({std::max(s.width - 2 * bleed_, 0.0), s.height});
    }
    double bleed_;
};

struct PanelBleedProps {
    double bleed = 16;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class PanelBleed final : public ui::SingleChildRenderObjectView {
public:
    using Props = PanelBleedProps;
    explicit PanelBleed(Props p) : SingleChildRenderObjectView(p.key, p.child), bleed_(p.bleed) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderPanelBleed>(bleed_);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderPanelBleed&>(ro).setBleed(bleed_);
    }

private:
    double bleed_;
};

class HvCardRailState final : public ui::State<HvCardRail> {
public:
    void dispose() override {
        alive_.reset();
        if (controller_) controller_->dispose();
    }

    ui::ViewPtr build(ui::BuildContext& context) override {
        if (!controller_) controller_ = std::make_shared<ui::ScrollController>();
        ui::Scheduler::instance().addPostFrameCallback([this, alive = std::weak_ptr<bool>(alive_)](ui::Duration) {
            if (!alive.expired() && mounted()) measureCardOffsets();
        });
        const auto& p = view().props();
        const bool narrow = isNarrowWindow(context);
        ui::ScrollPhysicsPtr physics;
        if (narrow) {
            physics = std::make_shared<HvCardRailSnapPhysics>(
                [offsets = measured_] { return *offsets; }, std::make_shared<ui::ClampingScrollPhysics>());
        }
        const auto props = p;
        const auto controller = controller_;
        const ui::Key rowKey = rowKey_;
        return ui::make<PanelBleed>(
            {.child = ui::make<HvDragScrollRail>(
                 {.controller = controller_,
                  .enabled = !p.fitsWidth,
                  .child = ui::make<ui::LayoutBuilder>(
                      {.builder = [props, controller, physics, rowKey](ui::BuildContext&, const ui::BoxConstraints& c) {
                           const double minWidth = props.fitsWidth && std::isfinite(c.maxWidth)
                                                       ? std::max(0.0, c.maxWidth - props.padding.horizontal())
                                                       : 0;
                           ui::ViewPtr row = ui::make<ui::Row>(
                               {.mainAxisAlignment = props.fitsWidth ? ui::MainAxisAlignment::center : ui::MainAxisAlignment::start,
                                .crossAxisAlignment = props.crossAxisAlignment,
                                .spacing = props.spacing,
                                .children = props.children,
                                .key = rowKey});
                           row = ui::make<ui::ConstrainedBox>(
                               {.constraints = ui::BoxConstraints{minWidth, ui::kInfinity, 0, ui::kInfinity}, .child = row});
                           return ui::make<PanelScrollView>({.child = row,
                                                             .scrollDirection = ui::Axis::horizontal,
                                                             .controller = controller,
                                                             .padding = props.padding,
                                                             .physics = physics,
                                                             .fade = true,
                                                             .fadeExtent = props.fadeExtent,
                                                             .fadeLeadingEdge = true,
                                                             .clipBehavior = ui::Clip::hardEdge,
                                                             .scrollbars = false,
                                                             .rememberOffset = false});
                       }})})});
    }

private:
    // Where each card starts in scroll coordinates; the physics reads it at the next fling.
    void measureCardOffsets() {
        auto* row = dynamic_cast<ui::RenderFlex*>(rowKey_.currentContext() ? rowKey_.currentContext()->findRenderObject() : nullptr);
        if (!row || !row->hasSize()) return;
        const bool rtl = ui::Directionality::of(context()) == ui::TextDirection::rtl;
        std::vector<double> offsets;
        for (ui::RenderBox* child = row->firstChild(); child; child = row->childAfter(*child)) {
            const double x = ui::RenderFlex::parentDataOf(*child).offset.dx;
            offsets.push_back(rtl ? row->size().width - x - child->size().width : x);
        }
        *measured_ = std::move(offsets);
    }

    std::shared_ptr<ui::ScrollController> controller_;
    ui::GlobalKey<> rowKey_{"card-rail-row"};
    std::shared_ptr<std::vector<double>> measured_ = std::make_shared<std::vector<double>>();
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace

std::unique_ptr<ui::StateBase> HvCardRail::createState() const { return std::make_unique<HvCardRailState>(); }

}  // namespace hv
