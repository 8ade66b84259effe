#pragma once
// HvShapeDecoration: a shape (usually a CutCornerBorder) filled with a plain colour or a gradient and
// stroked by the shape. Its painter keeps the fill path and paint, and the stroke of a cut-corner shape,
// for one (size, text direction, palette) and rebuilds them only when one of those changes; a
// pixel-snapped shape is painted at an offset rounded to whole units.
//
//   ui::make<ui::DecoratedBox>({.decoration = HvShapeDecoration::make({
//       .color = HvColors::bgPanel, .shape = CutCornerBorder::make({.cut = 10})}), .child = body});

#include <memory>
#include <optional>

#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/gradient_fills.h"
#include "src/theme/hv_palette.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/painting/shape_border.h"

namespace hv {

struct HvShapeDecorationProps {
    std::optional<ui::Color> color = std::nullopt;
    ui::GradientPtr gradient = nullptr;
    ui::ShapeBorderPtr shape = nullptr;
};

class HvShapeDecoration final : public ui::Decoration {
public:
    using Props = HvShapeDecorationProps;
    explicit HvShapeDecoration(Props p);
    static std::shared_ptr<const HvShapeDecoration> make(Props p) {
        return std::make_shared<const HvShapeDecoration>(std::move(p));
    }
    const std::optional<ui::Color>& color() const { return props_.color; }
    const ui::GradientPtr& gradient() const { return props_.gradient; }
    const ui::ShapeBorderPtr& shape() const { return props_.shape; }

    std::unique_ptr<ui::BoxPainter> createBoxPainter(std::function<void()> onChanged = {}) const override;
    ui::EdgeInsetsGeometry padding() const override;
    bool hitTest(ui::Size size, ui::Offset position,
                 std::optional<ui::TextDirection> direction = {}) const override;
    bool equals(const ui::Decoration& other) const override;
    ui::DecorationPtr scale(double t) const override;
    ui::DecorationPtr lerpFrom(const ui::DecorationPtr& a, double t) const override;
    ui::DecorationPtr lerpTo(const ui::DecorationPtr& b, double t) const override;

    static std::shared_ptr<const HvShapeDecoration> lerp(const HvShapeDecoration& a,
                                                         const HvShapeDecoration& b, double t);

private:
    Props props_;
};

// The fill of a decoration for a rectangle: its gradient (without pixel snapping on a cut-corner
// shape), else its colour unless transparent; none without either.
std::optional<ResolvedFill> decorationFill(const HvShapeDecoration& decoration, const ui::Rect& rect,
                                           std::optional<ui::TextDirection> direction = {});

class HvShapeDecorationPainter final : public ui::BoxPainter {
public:
    HvShapeDecorationPainter(std::shared_ptr<const HvShapeDecoration> decoration,
                             std::function<void()> onChanged);

    void paint(ui::Canvas& canvas, ui::Offset offset, const ui::ImageConfiguration& configuration) override;
    // Rebuilds the cached paths and paints unless size, direction and palette are those of the cache.
    void prepare(ui::Size size, std::optional<ui::TextDirection> direction);
    int debugPreparations() const { return preparations_; }

private:
    std::shared_ptr<const HvShapeDecoration> decoration_;
    std::optional<ui::Size> size_;
    std::optional<ui::TextDirection> direction_;
    std::optional<HvPalette> palette_;
    std::optional<ui::Path> fillPath_;
    std::optional<ui::Paint> fillPaint_;
    std::optional<ShapeStroke> stroke_;
    int preparations_ = 0;
};

}  // namespace hv
