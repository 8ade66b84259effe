#include "src/design_system/painters/card_finish_painters.h"

#include <cmath>
#include <numbers>

#include "src/design_system/hv_effects.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/hv_gradient.h"
#include "src/design_system/painting/pixel_snap.h"

namespace hv {

namespace {

std::shared_ptr<ui::Listenable> finishRepaint(const PlayerCardFinishPainterProps& p) {
    // The effects tier is a process-wide notifier that lives as long as the process.
    std::shared_ptr<ui::Listenable> tier(&HvEffects::tier(), [](ui::Listenable*) {});
    return ui::Listenable::merge({p.phase, p.pointer, tier});
}

double round2(double v) {
    return std::round(v * 100) / 100;
}

double valueOf(const ui::AnimationPtr<double>& a) {
    return a ? a->value() : 0.0;
}

}  // namespace

PlayerCardFinishPainter::PlayerCardFinishPainter(Props props)
    : ui::CustomPainter(finishRepaint(props)), props_(std::move(props)) {}

const std::vector<ui::Path>& PlayerCardFinishPainter::cells() {
    static const std::vector<ui::Path> paths = [] {
        std::vector<HexCell> kept;
        for (const HexCell& c : hexCells())
            if (c.x > 15 && c.x < 240 && (c.x < 42 || c.x > 220) && c.y > 202 && c.y < 306 && c.weight > 0.15)
                kept.push_back(c);
        std::vector<ui::Path> out;
        for (std::size_t i = 0; i < kept.size() && out.size() < 12; i += 3) {
            std::vector<ui::Offset> corners;
            for (int k = 0; k < 6; ++k) {
                const double a = k * 60 * std::numbers::pi / 180;
                corners.push_back(
                    {round2(kept[i].x + 7.65 * std::cos(a)), round2(kept[i].y + 7.65 * std::sin(a))});
            }
            ui::Path hex;
            hex.addPolygon(corners, true);
            out.push_back(hex);
        }
        return out;
    }();
    return paths;
}

void PlayerCardFinishPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (!(size.width > 0) || !(size.height > 0) || props_.tier == OvrTier::normal) return;
    if (HvEffects::tier().value() == PerformanceTier::low) return;
    const ui::Color tone = ovrTierColors(props_.tier)[0];
    const CardFit fit = CardFit::of(size);
    canvas.save();
    canvas.translate(fit.offset.dx, fit.offset.dy);
    canvas.scale(fit.scale, fit.scale);

    if (props_.animate && props_.pointer && props_.pointer->value()) {
        const ui::Offset p = *props_.pointer->value();
        ui::Paint glare;
        glare.shader = ui::GradientShader::linear(
            {kCardWidth * p.dx - 110, kCardHeight * p.dy - 90},
            {kCardWidth * p.dx + 110, kCardHeight * p.dy + 90},
            {tone.withOpacity(0), tone.withOpacity(0.13), tone.withOpacity(0)}, {0, 0.5, 1});
        canvas.drawPath(CardArt::cardInnerPoints(), glare);
    }

    const std::vector<ui::Path>& hexes = cells();
    if (shines_.empty()) {
        for (const ui::Path& hex : hexes) {
            const ui::Rect b = hex.getBounds();
            shines_.push_back(ui::GradientShader::linear(
                b.topLeft(), b.bottomRight(),
                {tone.withOpacity(0.12), tone.withOpacity(1), tone.withOpacity(0.25), tone.withOpacity(0.05)},
                {0, 0.38, 0.52, 1}));
        }
    }
    const double t = props_.animate ? valueOf(props_.phase) : 0.0;
    const double peak = props_.tier == OvrTier::elite ? 0.42 : 0.3;
    for (std::size_t i = 0; i < hexes.size(); ++i) {
        const double f = std::pow((std::sin(2 * std::numbers::pi * t - 1.71 * double(i)) + 1) / 2, 6);
        ui::Paint cell;
        cell.shader = shines_[i];
        cell.color = ui::Color::white().withOpacity(peak * f + 0.1);
        canvas.drawPath(hexes[i], cell);
    }
    canvas.restore();
}

bool PlayerCardFinishPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const PlayerCardFinishPainter&>(oldDelegate).props_;
    return old.tier != props_.tier || old.phase != props_.phase || old.pointer != props_.pointer ||
           old.animate != props_.animate;
}

void CollapseArrowsPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double a = std::clamp(valueOf(props_.animation), 0.0, 1.0);
    if (!(a > 0)) return;
    const ui::Paint fill{.color = props_.color.withOpacity(props_.color.a() * a)};
    const ui::Paint echo{.color = props_.color.withOpacity(props_.color.a() * 0.5 * a),
                         .style = ui::PaintingStyle::stroke,
                         .strokeWidth = 1,
                         .strokeJoin = ui::StrokeJoin::miter,
                         .strokeMiterLimit = 10};
    const ui::Offset origin = PixelSnap::forCanvas(canvas, 1).snap({0, 0});
    canvas.save();
    canvas.translate(origin.dx, origin.dy);
    canvas.scale(size.width / 15, size.height / 8.4);
    canvas.clipRect(ui::Rect::fromLTWH(0, 0, 15, 8.4));
    canvas.translate(-219.1, -307.5);
    canvas.drawPath(CardArt::collapseArrow(), fill);
    canvas.drawPath(CardArt::collapseArrowEcho(), echo);
    canvas.restore();
}

bool CollapseArrowsPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const CollapseArrowsPainter&>(oldDelegate).props_;
    return old.animation != props_.animation || old.color != props_.color;
}

void JerseyTab::paint(ui::Canvas& canvas, ui::Size size) const {
    if (!(size.width > 0) || !(size.height > 0)) return;
    static const ui::Paint edge{.color = ui::Color(0xFF575756),
                                .style = ui::PaintingStyle::stroke,
                                .strokeWidth = 0.92,
                                .strokeJoin = ui::StrokeJoin::miter,
                                .strokeMiterLimit = 10};
    const CardFit fit = CardFit::of(size);
    canvas.save();
    canvas.translate(fit.offset.dx, fit.offset.dy);
    canvas.scale(fit.scale, fit.scale);
    canvas.drawPath(CardArt::jerseyTabBody(), ui::Paint{.color = ui::Color(0x99101419)});
    canvas.drawPath(CardArt::jerseyTabBody(), edge);
    const ui::Paint shirt{.color = props_.color};
    canvas.drawPath(CardArt::jerseyTabStub(), shirt);
    canvas.drawPath(CardArt::jerseyTabShirt(), shirt);
    canvas.restore();
}

bool JerseyTab::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    return static_cast<const JerseyTab&>(oldDelegate).props_.color != props_.color;
}

void TacticRoleOverlayPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const ui::Size shape = snapShapeSize(size);
    if (shape.isEmpty()) return;
    const ui::Color c = props_.color;
    const double t = std::clamp(valueOf(props_.tint), 0.0, 1.0);
    if (t > 0) {
        const ui::Rect box = ui::Rect::fromOffsetSize({}, size);
        auto outline = CutCornerBorder::make({.cut = props_.cut});
        auto gradient = SvgLinearGradient::make(
            {.colors = {c.withOpacity(0.22 * c.a()), c.withOpacity(0.4 * c.a())}, .coords = {0, 0, 1, 0}});
        ui::Paint plate{.color = ui::Color::black().withOpacity(t)};
        if (std::optional<ResolvedFill> fill = gradient->fillFor(box)) {
            fill->applyTo(plate);
            if (!fill->hasShader()) plate.color = plate.color.withOpacity(plate.color.a() * t);
            canvas.drawPath(outline->outerPath(box), plate);
        }
    }
    for (int i = 0; i < 4; ++i) {
        std::vector<ui::Offset> column;
        for (int j = 0; j < 6; ++j) column.push_back({size.width - 5 - 6.0 * i, size.height - 5 - 6.0 * j});
        const ui::Paint dots{.color = c.withOpacity(c.a() * ((1 - i / 4.0) * 0.18 + 0.06)),
                             .style = ui::PaintingStyle::stroke,
                             .strokeWidth = 2,
                             .strokeCap = ui::StrokeCap::round};
        canvas.drawPoints(ui::PointMode::points, column, dots);
    }
}

bool TacticRoleOverlayPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const TacticRoleOverlayPainter&>(oldDelegate).props_;
    return old.color != props_.color || old.cut != props_.cut || old.tint != props_.tint;
}

}  // namespace hv
