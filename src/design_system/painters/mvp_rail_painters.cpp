#include "src/design_system/painters/mvp_rail_painters.h"

#include <algorithm>

#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/pixel_snap.h"
#include "src/design_system/recolor/theme_animation_color.h"

namespace hv {

namespace {

struct Chrome {
    ui::Path plate;
    ui::Path divider;
    std::vector<ui::Path> cells;
};

const Chrome& chrome() {
    static const Chrome c = [] {
        Chrome out;
        const ui::Rect plate = ui::Rect::fromLTRB(0.37, 0.37, 291.5, 52.23);
        out.plate = CutCornerBorder::make({.cut = 6.73})->outerPath(plate);
        out.divider.addPolygon(
            {{6.06, 50.86}, {283.78, 50.86}, {283.78, 51.64}, {281.03, 54.39}, {8.81, 54.39}, {6.06, 51.64}},
            true);
        for (double x : {9.21, 64.2, 119.2, 174.21, 229.21}) {
            ui::Path cell;
            cell.addPolygon({{x, 53.33},
                             {x + 49.96, 53.33},
                             {x + 49.96, 67.36},
                             {x + 45.65, 71.67},
                             {x + 4.31, 71.67},
                             {x, 67.36}},
                            true);
            out.cells.push_back(cell);
        }
        return out;
    }();
    return c;
}

double valueOf(const ui::AnimationPtr<double>& a) {
    return a ? a->value() : 0.0;
}

ui::Paint strokeOf(ui::Color color, double width) {
    return ui::Paint{.color = color,
                     .style = ui::PaintingStyle::stroke,
                     .strokeWidth = width,
                     .strokeCap = ui::StrokeCap::butt,
                     .strokeJoin = ui::StrokeJoin::miter};
}

}  // namespace

void MvpVotingChromePainter::paint(ui::Canvas& canvas, ui::Size) const {
    auto themed = [this](std::uint32_t argb) {
        return themeAnimationColor("mvpVotingCard", props_.theme, ui::Color(argb), "MVPvoting");
    };
    const Chrome& c = chrome();
    for (std::size_t i = 0; i < c.cells.size(); ++i) {
        const MvpVoteState state = i < props_.states.size() ? props_.states[i] : MvpVoteState::grayed;
        std::uint32_t fill = 0xFF0C0D0F, stroke = 0xFF494F57;
        if (state == MvpVoteState::filled) fill = stroke = 0xFFFF9508;
        if (state == MvpVoteState::active) stroke = 0xFFFF9508;
        canvas.drawPath(c.cells[i], ui::Paint{.color = themed(fill)});
        canvas.drawPath(c.cells[i], strokeOf(themed(stroke), 0.75));
    }
    canvas.drawPath(c.divider, ui::Paint{.color = themed(0xFFFF9C00)});
    canvas.drawPath(c.plate, ui::Paint{.color = themed(0xFF101519)});
    canvas.drawPath(c.plate, strokeOf(themed(0xFF1D2125), 0.74));
    canvas.drawCircle({261.23, 26.73}, 18.74, strokeOf(themed(0xFFDADADA), 0.663));
}

bool MvpVotingChromePainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const MvpVotingChromePainter&>(oldDelegate).props_;
    return old.states != props_.states || old.theme != props_.theme;
}

double railSpineLength(int count) {
    return (count - 3) * 35.79 + 82.55;
}

double railCapLength(int count) {
    return (count - 3) * 35.79 + 82.54;
}

std::optional<ui::Path> RailSpinePainter::spine(int count) {
    if (count <= 1) return std::nullopt;
    const double l = railSpineLength(count);
    ui::Path p;
    p.addPolygon({{10.76, 10.68}, {10.76, l - 10.77}, {0, l}, {0, 0}, {10.67, 10.68}}, true);
    return p;
}

std::optional<ui::Path> RailCapPainter::cap(int count) {
    if (count < 1) return std::nullopt;
    const double l = railCapLength(count);
    const double c = std::min(l / 2, 10.67);
    ui::Path p;
    p.addPolygon({{c, 0}, {l - c, 0}, {l, 10.77}, {0, 10.77}}, true);
    return p;
}

void RailSpinePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const std::optional<ui::Path> path = spine(props_.count);
    if (!path) return;
    const double o = std::clamp(1 - valueOf(props_.progress) / 0.3, 0.0, 1.0);
    if (!(o > 0) || !(size.width > 0) || !(size.height > 0)) return;
    const ui::Offset origin = PixelSnap::forCanvas(canvas, 1).snap({0, 0});
    canvas.save();
    canvas.translate(origin.dx + (size.width - 10.76) / 2, origin.dy);
    canvas.drawPath(*path, ui::Paint{.color = props_.color.withOpacity(o)});
    canvas.restore();
}

bool RailSpinePainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const RailSpinePainter&>(oldDelegate).props_;
    return old.count != props_.count || old.color != props_.color || old.progress != props_.progress;
}

void RailCapPainter::paint(ui::Canvas& canvas, ui::Size) const {
    const std::optional<ui::Path> path = cap(props_.count);
    if (!path) return;
    const double o = std::clamp((valueOf(props_.progress) - 0.7) / 0.3, 0.0, 1.0);
    if (!(o > 0)) return;
    const ui::Offset origin = PixelSnap::forCanvas(canvas, 1).snap({0, 0});
    canvas.save();
    canvas.translate(origin.dx, origin.dy);
    canvas.drawPath(*path, ui::Paint{.color = props_.color.withOpacity(o)});
    canvas.restore();
}

bool RailCapPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const RailCapPainter&>(oldDelegate).props_;
    return old.count != props_.count || old.color != props_.color || old.progress != props_.progress;
}

}  // namespace hv
