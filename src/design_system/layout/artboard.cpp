#include "src/design_system/layout/artboard.h"

#include <algorithm>
#include <cmath>

#include "toolkit/rendering/painting_context.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/layout_builder.h"
#include "toolkit/views/stack.h"

namespace hv {

namespace {

class ArtboardScope final : public ui::InheritedView {
public:
    ArtboardScope(double scale, ui::ViewPtr child) : InheritedView({}, std::move(child)), scale_(scale) {}
    double scale() const { return scale_; }
    bool updateShouldNotify(const ui::InheritedView& old) const override {
        return static_cast<const ArtboardScope&>(old).scale_ != scale_;
    }

private:
    double scale_;
};

}  // namespace

double HvArtboard::scaleOf(ui::BuildContext& context) {
    const auto* scope = context.dependOnInheritedViewOfExactType<ArtboardScope>();
    return scope ? scope->scale() : 1;
}

ui::ViewPtr HvArtboard::build(ui::BuildContext&) const {
    const auto props = props_;
    return ui::make<ui::LayoutBuilder>({.builder = [props](ui::BuildContext&, const ui::BoxConstraints& c) -> ui::ViewPtr {
        const double w = props.designSize.width;
        const double scale = std::isfinite(c.maxWidth) && w > 0 ? c.maxWidth / w : 1;
        ui::ViewPtr canvas = ui::make<ui::SizedBox>(
            {.width = props.designSize.width,
             .height = props.designSize.height,
             .child = ui::make<ui::Stack>({.alignment = ui::Alignment::topLeft(),
                                           .clipBehavior = props.clipBehavior,
                                           .children = props.children})});
        canvas = ui::make<ui::SizedBox>({.width = props.designSize.width * scale,
                                         .height = props.designSize.height * scale,
                                         .child = ui::make<ui::FittedBox>({.fit = ui::BoxFit::fill, .child = canvas})});
        return std::make_shared<const ArtboardScope>(scale, ui::make<ui::RepaintBoundary>({.child = canvas}));
    }});
}

void RenderHvArtboardLabel::set(ui::Offset position, HvArtboardAnchor anchor, std::optional<double> maxWidth) {
    if (position == position_ && anchor == anchor_ && maxWidth == maxWidth_) return;
    position_ = position;
    anchor_ = anchor;
    maxWidth_ = maxWidth;
    markNeedsLayout();
}

void RenderHvArtboardLabel::setupParentData(ui::RenderObject& child) {
    if (!dynamic_cast<ui::BoxParentData*>(child.parentData())) child.setParentData(std::make_unique<ui::BoxParentData>());
}

ui::BoxConstraints RenderHvArtboardLabel::childConstraints(double W) const {
    double w;
    if (maxWidth_) {
        w = *maxWidth_;
    } else {
        switch (anchor_) {
        case HvArtboardAnchor::start: w = W - position_.dx; break;
        case HvArtboardAnchor::center: w = 2 * std::min(position_.dx, W - position_.dx); break;
        case HvArtboardAnchor::end: w = position_.dx; break;
        }
    }
    return ui::BoxConstraints{0, std::max(w, 0.0), 0, ui::kInfinity};
}

ui::Offset RenderHvArtboardLabel::offsetFor(ui::Size s, double baseline) const {
    double x = position_.dx;
    if (anchor_ == HvArtboardAnchor::center) x -= s.width / 2;
    if (anchor_ == HvArtboardAnchor::end) x -= s.width;
    return {x, position_.dy - baseline};
}

ui::Size RenderHvArtboardLabel::ownSize(const ui::BoxConstraints& c, ui::Offset o, ui::Size s) const {
    const double w = std::isfinite(c.maxWidth) ? c.maxWidth : std::max(0.0, o.dx + s.width);
    const double h = std::isfinite(c.maxHeight) ? c.maxHeight : std::max(0.0, o.dy + s.height);
    return c.constrain({w, h});
}

ui::Size RenderHvArtboardLabel::dry(const ui::BoxConstraints& c) {
    if (!child()) return std::isfinite(c.maxWidth) && std::isfinite(c.maxHeight) ? c.biggest() : c.smallest();
    if (std::isfinite(c.maxWidth) && std::isfinite(c.maxHeight)) return c.biggest();
    const ui::BoxConstraints cc = childConstraints(c.maxWidth);
    const ui::Size s = child()->getDryLayout(cc);
    const double b = child()->getDryBaseline(cc, ui::TextBaseline::alphabetic).value_or(s.height);
    return ownSize(c, offsetFor(s, b), s);
}

ui::Size RenderHvArtboardLabel::computeDryLayout(const ui::BoxConstraints& c) { return dry(c); }

void RenderHvArtboardLabel::performLayout() {
    const ui::BoxConstraints& c = constraints();
    if (!child()) {
        setSize(std::isfinite(c.maxWidth) && std::isfinite(c.maxHeight) ? c.biggest() : c.smallest());
        return;
    }
    child()->layout(childConstraints(c.maxWidth), true);
    const ui::Size s = child()->size();
    const double b = child()->getDistanceToActualBaseline(ui::TextBaseline::alphabetic).value_or(s.height);
    childOffset_ = offsetFor(s, b);
    static_cast<ui::BoxParentData*>(child()->parentData())->offset = childOffset_;
    setSize(ownSize(c, childOffset_, s));
}

double RenderHvArtboardLabel::computeMinIntrinsicWidth(double) { return dry(ui::BoxConstraints{}).width; }
double RenderHvArtboardLabel::computeMaxIntrinsicWidth(double) { return dry(ui::BoxConstraints{}).width; }
double RenderHvArtboardLabel::computeMinIntrinsicHeight(double width) {
    const double w = std::isfinite(width) ? width : ui::kInfinity;
    return dry(ui::BoxConstraints{0, w, 0, ui::kInfinity}).height;
}
double RenderHvArtboardLabel::computeMaxIntrinsicHeight(double width) { return computeMinIntrinsicHeight(width); }

void RenderHvArtboardLabel::paint(ui::PaintingContext& context, ui::Offset offset) {
    if (child()) context.paintChild(*child(), offset + childOffset_);
}

bool RenderHvArtboardLabel::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    if (!child()) return false;
    return result.addWithPaintOffset(childOffset_, position,
                                     [this](ui::BoxHitTestResult& r, ui::Offset p) { return child()->hitTest(r, p); });
}

void RenderHvArtboardLabel::applyPaintTransform(const ui::RenderObject&, ui::Matrix4& transform) const {
    transform.translate(childOffset_.dx, childOffset_.dy);
}

std::shared_ptr<ui::RenderObject> HvArtboardLabel::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderHvArtboardLabel>(props_.position, props_.anchor, props_.maxWidth);
}

void HvArtboardLabel::updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const {
    static_cast<RenderHvArtboardLabel&>(ro).set(props_.position, props_.anchor, props_.maxWidth);
}

}  // namespace hv
