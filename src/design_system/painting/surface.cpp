#include "src/design_system/painting/surface.h"

#include <algorithm>

#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/pixel_snapped.h"
#include "src/design_system/painting/raster_cache.h"
#include "src/design_system/painting/shape_decoration.h"
#include "src/theme/colors.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {

namespace {

// The shape's outline as a clip.
class ShapeClipper final : public ui::CustomClipper<ui::Path> {
public:
    ShapeClipper(ui::ShapeBorderPtr shape, std::optional<ui::TextDirection> direction)
        : shape_(std::move(shape)), direction_(direction) {}
    ui::Path getClip(ui::Size size) const override {
        return shape_->outerPath(ui::Rect::fromOffsetSize({}, size), direction_);
    }
    bool shouldReclip(const ui::CustomClipper<ui::Path>& oldClipper) const override {
        auto* old = dynamic_cast<const ShapeClipper*>(&oldClipper);
        return !old || !ui::shapeBordersEqual(old->shape_, shape_) || old->direction_ != direction_;
    }

private:
    ui::ShapeBorderPtr shape_;
    std::optional<ui::TextDirection> direction_;
};

// Lays its child out at the largest size its constraints allow (snapped for pixel-snapped shapes),
// anchored top-left and free to overflow, so a background is sized to the whole surface.
class RenderPaintSizedLayer final : public ui::RenderProxyBox {
public:
    explicit RenderPaintSizedLayer(bool snapShape) : snapShape_(snapShape) {}
    void setSnapShape(bool v) {
        if (snapShape_ == v) return;
        snapShape_ = v;
        markNeedsLayout();
    }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& c) override { return c.biggest(); }
    void performLayout() override {
        setSize(constraints().biggest());
        if (!child()) return;
        ui::Size area = constraints().biggest();
        if (snapShape_) area = snapShapeSize(area);
        laidOut_ = area.width > 0 && area.height > 0 && area.isFinite();
        child()->layout(ui::BoxConstraints::tight(laidOut_ ? area : ui::Size::zero()));
    }

public:
    void paint(ui::PaintingContext& context, ui::Offset offset) override {
        if (laidOut_) ui::RenderProxyBox::paint(context, offset);
    }

private:
    bool snapShape_;
    bool laidOut_ = false;
};

struct PaintSizedLayerProps {
    bool snapShape = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class PaintSizedLayer final : public ui::SingleChildPropsView<PaintSizedLayerProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext&) const override {
        return std::make_shared<RenderPaintSizedLayer>(props_.snapShape);
    }
    void updateRenderObject(ui::BuildContext&, ui::RenderObject& ro) const override {
        static_cast<RenderPaintSizedLayer&>(ro).setSnapShape(props_.snapShape);
    }
};

bool snapsToPixels(const ui::ShapeBorderPtr& shape) {
    auto* snapped = dynamic_cast<const PixelSnappedBorder*>(shape.get());
    return snapped && snapped->snapToPixels();
}

}  // namespace

ui::ViewPtr HvSurface::build(ui::BuildContext& context) const {
    ui::ShapeBorderPtr shape = props_.shape ? props_.shape : CutCornerBorder::make({});
    ui::ViewPtr content = props_.child ? props_.child : ui::make<ui::SizedBox>({.width = 0, .height = 0});

    std::vector<ui::Color> fills;
    if (props_.gradient)
        fills = props_.gradient->colors();
    else if (props_.color)
        fills = {*props_.color};
    if (!fills.empty()) {
        std::vector<ui::Color> blended;
        for (ui::Color fill : fills) {
            for (ui::Color under : themeSurfaceColors(context)) {
                ui::Color c = ui::Color::alphaBlend(fill, under);
                if (std::find(blended.begin(), blended.end(), c) == blended.end()) blended.push_back(c);
            }
        }
        content = ui::make<HvSurfaceColors>(
            {.palette = paletteOf(context), .colors = std::move(blended), .child = content});
    }
    if (props_.alignment) content = ui::make<ui::Align>({.alignment = *props_.alignment, .child = content});
    if (props_.padding) content = ui::make<ui::Padding>({.padding = *props_.padding, .child = content});

    const std::optional<ui::Color> color = props_.gradient ? std::nullopt : props_.color;
    std::shared_ptr<const HvShapeDecoration> decoration;
    if (!props_.layer) {
        decoration = HvShapeDecoration::make({.color = color, .gradient = props_.gradient, .shape = shape});
    } else {
        ui::ShapeBorderPtr fillShape = shape;
        if (auto* outlined = dynamic_cast<const ui::OutlinedBorder*>(shape.get()))
            fillShape = outlined->copyWithSide(ui::BorderSide::none());
        decoration =
            HvShapeDecoration::make({.color = color, .gradient = props_.gradient, .shape = fillShape});
        const bool snap = snapsToPixels(shape);
        ui::ViewPtr layer = ui::make<ui::ClipPath>(
            {.clipper = std::make_shared<ShapeClipper>(shape, ui::Directionality::maybeOf(context)),
             .child = ui::make<PaintSizedLayer>({.snapShape = snap, .child = props_.layer})});
        if (snap) layer = ui::make<HvPixelSnapped>({.origin = HvPixelSnapOrigin::svgOrigin, .child = layer});
        content = ui::make<ui::Stack>(
            {.clipBehavior = ui::Clip::none,
             .children = {ui::Positioned::fill(ui::make<ui::IgnorePointer>({.child = layer})),
                          ui::Positioned::fill(ui::make<ui::IgnorePointer>(
                              {.child = ui::make<ui::DecoratedBox>(
                                   {.decoration = HvShapeDecoration::make({.shape = shape})})})),
                          ui::make<HvRasterCache>({.enabled = false, .child = content})}});
    }
    ui::ViewPtr result = ui::make<ui::DecoratedBox>({.decoration = decoration, .child = content});

    std::optional<ui::BoxConstraints> limits;
    if (!props_.width && !props_.height) {
        limits = props_.constraints;
    } else if (props_.constraints) {
        limits = props_.constraints->tighten(props_.width, props_.height);
    } else {
        limits = ui::BoxConstraints{props_.width.value_or(0), props_.width.value_or(ui::kInfinity),
                                    props_.height.value_or(0), props_.height.value_or(ui::kInfinity)};
    }
    if (limits) result = ui::make<ui::ConstrainedBox>({.constraints = *limits, .child = result});
    return result;
}

ui::ViewPtr HvSnappedLayer::build(ui::BuildContext&) const {
    return ui::make<HvPixelSnapped>({.origin = HvPixelSnapOrigin::devicePixel,
                                     .child = ui::make<ui::RepaintBoundary>({.child = props_.child})});
}

}  // namespace hv
