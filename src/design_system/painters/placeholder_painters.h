#pragma once
// Small painters whose drawing belongs with the painting primitives: the breathing loading placeholders
// (text lines and a panel outline), the category rail's line and circle track, the circle menu item's
// marker, the section menu's scrim, the focus ring's shared paint and the uniform box border.

#include <memory>
#include <optional>
#include <vector>

#include "src/design_system/painting/cut_corner_border.h"
#include "toolkit/animation/animation.h"
#include "toolkit/painting/box_border.h"
#include "toolkit/rendering/custom_paint.h"

namespace hv {

// The colour unchanged at opacity 1 or more, else with its alpha multiplied by opacity.
ui::Color colorWithOpacity(ui::Color color, double opacity);
// A border with the same solid side on all four edges.
ui::BoxBorderPtr uniformBorder(ui::Color color, double width = 1);

// The paint every focus ring strokes with (created on first use): stroke of width 2.
ui::Paint& focusRingPaint();

struct MarksPainterProps {
    // The breathing value, 0..1.
    ui::AnimationPtr<double> breath = nullptr;
    // 0 to 5 text lines; 0 is one block over the whole size.
    int lines = 0;
};

class MarksPainter final : public ui::CustomPainter {
public:
    using Props = MarksPainterProps;
    explicit MarksPainter(Props props) : ui::CustomPainter(props.breath), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;
    // The height its element gives it: lines x 24 - 16 (0 for no lines).
    static double heightFor(int lines) { return lines > 0 ? lines * 24.0 - 16 : 0; }

private:
    Props props_;
    mutable std::optional<ui::Size> size_;
    mutable std::vector<ui::RRect> bars_;
};

struct OutlinePainterProps {
    ui::AnimationPtr<double> breath = nullptr;
};

class OutlinePainter final : public ui::CustomPainter {
public:
    using Props = OutlinePainterProps;
    explicit OutlinePainter(Props props) : ui::CustomPainter(props.breath), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    Props props_;
    mutable std::optional<ui::Size> size_;
    mutable ui::Path outline_;
    mutable std::optional<ShapeStroke> stroke_;
};

// The line beside the category rail, in an 8 px wide column.
class RailLinePainter final : public ui::CustomPainter {
public:
    explicit RailLinePainter(ui::Color color) : color_(color) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    ui::Color color_;
};

class CircleTrackPainter final : public ui::CustomPainter {
public:
    CircleTrackPainter(ui::Color color, bool atEnd) : color_(color), atEnd_(atEnd) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    ui::Color color_;
    bool atEnd_;
};

// The circle menu item's marker, in a 32 x 10 box.
class MarkerPainter final : public ui::CustomPainter {
public:
    MarkerPainter(ui::Color color, bool dotAtStart) : color_(color), dotAtStart_(dotAtStart) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;

private:
    ui::Color color_;
    bool dotAtStart_;
};

struct ScrimPainterProps {
    // The menu's progress (its current value is read).
    ui::AnimationPtr<double> progress = nullptr;
    // Where the scrim becomes solid, 0..1 of the height.
    double stop = 0.3;
    bool light = false;
};

// A scrim fading in from transparent at the top to solid at `stop` and below, faded by the progress.
class ScrimPainter final : public ui::CustomPainter {
public:
    using Props = ScrimPainterProps;
    explicit ScrimPainter(Props props) : ui::CustomPainter(props.progress), props_(std::move(props)) {}
    void paint(ui::Canvas& canvas, ui::Size size) const override;
    bool shouldRepaint(const ui::CustomPainter& oldDelegate) const override;
    bool debugHasShader() const { return shader_ != nullptr; }

private:
    Props props_;
    mutable std::optional<double> height_;
    mutable ui::ShaderPtr shader_;
};

}  // namespace hv
