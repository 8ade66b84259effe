#include "src/design_system/painters/placeholder_painters.h"

#include <algorithm>

#include "src/theme/colors.h"
#include "toolkit/painting/shader.h"

namespace hv {

namespace {

double valueOf(const ui::AnimationPtr<double>& a) {
    return a ? a->value() : 1.0;
}

ui::Paint fillOf(ui::Color c) {
    return ui::Paint{.color = c};
}

}  // namespace

ui::Color colorWithOpacity(ui::Color color, double opacity) {
    if (opacity >= 1) return color;
    return color.scaleAlpha(opacity);
}

ui::BoxBorderPtr uniformBorder(ui::Color color, double width) {
    return ui::Border::all(color, width);
}

ui::Paint& focusRingPaint() {
    static auto* paint = new ui::Paint{.style = ui::PaintingStyle::stroke, .strokeWidth = 2};
    return *paint;
}

void MarksPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (!size_ || size_->width != size.width || size_->height != size.height) {
        size_ = size;
        bars_.clear();
        const ui::Radius r = ui::Radius::circular(2);
        if (props_.lines == 0) {
            bars_.push_back(ui::RRect::fromRectAndRadius(ui::Rect::fromOffsetSize({}, size), r));
        } else {
            static constexpr double kWidths[] = {0.58, 0.82, 0.44, 0.7, 0.36};
            // Only five widths are drawn; more lines repeat the pattern.
            for (int i = 0; i < props_.lines; ++i) {
                const double f = kWidths[i % 5];
                bars_.push_back(ui::RRect::fromRectAndRadius(
                    ui::Rect::fromLTRB(0, 24.0 * i, size.width * f, 24.0 * i + 8), r));
            }
        }
    }
    const ui::Paint paint =
        fillOf(colorWithOpacity(ui::Color(HvColors::bgExpanded).withOpacity(0.9), valueOf(props_.breath)));
    for (const ui::RRect& bar : bars_) canvas.drawRRect(bar, paint);
}

bool MarksPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const MarksPainter&>(oldDelegate).props_;
    return old.breath != props_.breath || old.lines != props_.lines;
}

void OutlinePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (!size_ || size_->width != size.width || size_->height != size.height) {
        size_ = size;
        auto shape = CutCornerBorder::make({.side = {.color = HvColors::border,
                                                     .width = 1,
                                                     .strokeAlign = ui::BorderSide::strokeAlignInside},
                                            .cut = 10});
        const ui::Rect rect = ui::Rect::fromOffsetSize({}, size);
        outline_ = shape->outerPath(rect);
        stroke_ = shape->strokeFor(rect);
    }
    const double breath = valueOf(props_.breath);
    canvas.drawPath(outline_,
                    fillOf(colorWithOpacity(ui::Color(HvColors::bgPanel).withOpacity(0.35), breath)));
    if (stroke_) {
        ui::Paint p = stroke_->paint;
        p.color = colorWithOpacity(HvColors::border, breath);
        canvas.drawPath(stroke_->path, p);
    }
}

bool OutlinePainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    return static_cast<const OutlinePainter&>(oldDelegate).props_.breath != props_.breath;
}

void RailLinePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const ui::Paint ring{.color = color_, .style = ui::PaintingStyle::stroke, .strokeWidth = 1.5};
    canvas.drawCircle({4.5, 6.5}, 3.75, ring);
    canvas.drawCircle({4.5, size.height - 6.5}, 3.75, ring);
    if (size.height - 15 > 15)
        canvas.drawRect(ui::Rect::fromLTRB(4, 15, 5, size.height - 15), fillOf(color_));
}

bool RailLinePainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    return static_cast<const RailLinePainter&>(oldDelegate).color_ != color_;
}

void CircleTrackPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double x0 = atEnd_ ? size.width - 5 : 3;
    const double xc = atEnd_ ? size.width - 4 : 4;
    if (size.height > 20)
        canvas.drawRect(ui::Rect::fromLTRB(x0, 10, x0 + 2, size.height - 10), fillOf(color_));
    const ui::Paint ring{.color = color_, .style = ui::PaintingStyle::stroke, .strokeWidth = 2};
    canvas.drawCircle({xc, 5}, 4, ring);
    canvas.drawCircle({xc, size.height - 5}, 4, ring);
}

bool CircleTrackPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const CircleTrackPainter&>(oldDelegate);
    return old.color_ != color_ || old.atEnd_ != atEnd_;
}

void MarkerPainter::paint(ui::Canvas& canvas, ui::Size) const {
    const ui::Paint paint = fillOf(color_);
    canvas.drawRect(ui::Rect::fromLTRB(4, 4, 28, 6), paint);
    canvas.drawCircle({dotAtStart_ ? 4.0 : 28.0, 5}, 4, paint);
}

bool MarkerPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const MarkerPainter&>(oldDelegate);
    return old.color_ != color_ || old.dotAtStart_ != dotAtStart_;
}

void ScrimPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double a = std::clamp(props_.progress ? props_.progress->value() : 0.0, 0.0, 1.0);
    if (!(a > 0) || size.isEmpty()) return;
    if (!height_ || *height_ != size.height) {
        height_ = size.height;
        const ui::Color base =
            props_.light ? ui::Color(0xFFF2F3F1).withOpacity(0.92) : ui::Color::black().withOpacity(0.85);
        shader_ = ui::GradientShader::linear({0, 0}, {0, size.height}, {base.withAlpha(0), base, base},
                                             {0, props_.stop, 1});
    }
    ui::Paint paint;
    paint.shader = shader_;
    paint.color = ui::Color::black().withOpacity(a);
    canvas.drawRect(ui::Rect::fromOffsetSize({}, size), paint);
}

bool ScrimPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const ScrimPainter&>(oldDelegate).props_;
    return old.progress != props_.progress || old.stop != props_.stop || old.light != props_.light;
}

}  // namespace hv
