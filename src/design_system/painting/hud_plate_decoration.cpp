#include "src/design_system/painting/hud_plate_decoration.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <typeinfo>

#include "src/design_system/painting/cut_corner_geometry.h"
#include "src/design_system/painting/gradient_fills.h"
#include "src/theme/theme_color_pair.h"

namespace hv {

namespace {

int recordings = 0;

constexpr HvThemeColorPair kHalftoneInk{ui::Color(0xFFD8D2CC), ui::Color(0xFF5F6876)};
constexpr HvThemeColorPair kShade1{ui::Color(0x57000000), ui::Color(0x0D141C28)};
constexpr HvThemeColorPair kShade2{ui::Color(0x75000000), ui::Color(0x14141C28)};

// One decimal place, as the decimal text with one fraction digit read back.
double oneDecimal(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", v);
    return std::strtod(text, nullptr);
}

struct Cuts {
    double tl, tr, br, bl;
};

Cuts cutsFor(double W, double H, double s) {
    const ui::Size size{W, H};
    return {clampCornerCut(size, 22 * s), clampCornerCut(size, 15 * s), clampCornerCut(size, 18 * s),
            clampCornerCut(size, 15 * s)};
}

ui::Path polygon(const std::vector<ui::Offset>& points, bool close) {
    ui::Path p;
    p.addPolygon(points, close);
    return p;
}

ui::Rect boundsOf(const std::vector<ui::Offset>& points) {
    ui::Rect r = ui::Rect::fromPoints(points.front(), points.front());
    for (ui::Offset p : points) r = r.expandToInclude(ui::Rect::fromPoints(p, p));
    return r;
}

ui::Paint fillPaint(const std::optional<ResolvedFill>& fill) {
    ui::Paint p{.color = ui::Color::white()};
    if (fill) fill->applyTo(p);
    return p;
}

ui::Paint strokePaint(ui::Color color, double width, ui::StrokeJoin join = ui::StrokeJoin::miter) {
    return ui::Paint{
        .color = color, .style = ui::PaintingStyle::stroke, .strokeWidth = width, .strokeJoin = join};
}

}  // namespace

int debugHudPlateRecordings() {
    return recordings;
}

std::vector<ui::Offset> octagonPoints(double W, double H, double s, double e) {
    const Cuts c = cutsFor(W, H, s);
    const double m = kDiagonalShift * e;
    std::vector<ui::Offset> points = {
        {c.tl + m, e},           {W - (c.tr + m), e}, {W - e, c.tr + m},   {W - e, H - (c.br + m)},
        {W - (c.br + m), H - e}, {c.bl + m, H - e},   {e, H - (c.bl + m)}, {e, c.tl + m}};
    for (ui::Offset& p : points) p = {oneDecimal(p.dx), oneDecimal(p.dy)};
    return points;
}

std::vector<std::vector<ui::Offset>> cornerBrackets(double W, double H, double s, double d, double ax,
                                                    double ay) {
    const Cuts c = cutsFor(W, H, s);
    const double o = kDiagonalShift * d;
    return {{{d, ay}, {d, c.tl + o}, {c.tl + o, d}, {ax, d}},
            {{W - ax, d}, {W - (c.tr + o), d}, {W - d, c.tr + o}, {W - d, ay}},
            {{W - d, H - ay}, {W - d, H - (c.br + o)}, {W - (c.br + o), H - d}, {W - ax, H - d}},
            {{ax, H - d}, {c.bl + o, H - d}, {d, H - (c.bl + o)}, {d, H - ay}}};
}

HudPlateDrawing::HudPlateDrawing(ui::Size size, ui::Color color, bool glow, bool brackets,
                                 HudHalftone halftone)
    : size_(size) {
    ++recordings;
    const double W = size.width, H = size.height;
    const double s = std::min(W / 272, H / 212);
    const double c = std::max(s, 0.8);
    auto alpha = [color](double f) { return color.withOpacity(std::clamp(color.a() * f, 0.0, 1.0)); };
    auto draw = [this](ui::Path path, ui::Paint paint) {
        commands_.push_back([path = std::move(path), paint = std::move(paint)](ui::Canvas& canvas) {
            canvas.drawPath(path, paint);
        });
    };
    const ui::Rect box = ui::Rect::fromLTWH(0, 0, W, H);
    const ui::Color plateTop = HvColors::bgPanel, plateBase = HvColors::bg;

    const std::vector<ui::Offset> platePoints = octagonPoints(W, H, s, 0);
    const ui::Path plate = polygon(platePoints, true);
    const ui::Path inner = polygon(octagonPoints(W, H, s, 0.55 * c), true);

    if (glow) {
        for (auto [width, a] : {std::pair{9 * c, 0.05}, {5 * c, 0.085}, {2.4 * c, 0.14}})
            draw(plate, strokePaint(alpha(a), width));
    }
    commands_.push_back([plate](ui::Canvas& canvas) {
        canvas.save();
        canvas.clipPath(plate);
    });
    draw(plate, fillPaint(resolveFill(boundsOf(platePoints), {0, 0, 0.2, 1},
                                      {{0, plateTop}, {0.4, plateBase}, {1, plateBase}})));

    const std::vector<ui::Offset> shade = {{0.42 * W, 0}, {W, 0.56 * H}, {W, 0}};
    draw(polygon(shade, true),
         fillPaint(resolveFill(
             boundsOf(shade), {0.3, 0, 1, 0.8},
             {{0, ui::Color::transparent()}, {0.4, ui::Color(kShade1)}, {1, ui::Color(kShade2)}})));

    ui::Path boxPath;
    boxPath.addRect(box);
    auto rim = [&](GradientCoords coords, double v) {
        draw(boxPath, fillPaint(resolveFill(box, coords,
                                            {{0, alpha(v)},
                                             {0.07, alpha(0.66 * v)},
                                             {0.18, alpha(0.24 * v)},
                                             {0.34, alpha(0.05 * v)},
                                             {0.55, alpha(0)}})));
    };
    rim({0, 0, 0, 1}, 0.22);
    rim({0, 1, 0, 0}, 0.07);
    rim({0, 0, 1, 0}, 0.08);
    rim({1, 0, 0, 0}, 0.11);

    const std::vector<ui::Offset> glint = {{0.7 * W, H}, {W, 0.44 * H}, {W, H}};
    draw(polygon(glint, true), fillPaint(resolveFill(boundsOf(glint), {0.4, 1, 1, 0.15},
                                                     {{0, alpha(0.22)}, {0.6, alpha(0.07)}, {1, alpha(0)}})));
    draw(polygon({{0.7 * W, H}, {W, 0.44 * H}}, false), strokePaint(alpha(0.38), 1.2 * c));

    if (halftone != HudHalftone::none) {
        const bool corner = halftone == HudHalftone::corner;
        const std::vector<ui::Offset> region =
            corner ? std::vector<ui::Offset>{{0, 0}, {0.34 * W, 0}, {0, 0.72 * H}}
                   : std::vector<ui::Offset>{
                         {W - 58 * s, 0.52 * H}, {W - 8 * s, 0.2 * H}, {W - 8 * s, 0.52 * H}};
        const GradientCoords direction = corner ? GradientCoords{0, 0, 1, 1} : GradientCoords{0, 1, 1, 0};
        const ui::Color ink = kHalftoneInk;
        const double a0 = corner ? 0.34 : 0.1, a1 = corner ? 0.04 : 0.34;
        const double u = 5 * s;
        const ui::Rect rb = boundsOf(region);
        const double cells = u > 0 ? std::ceil(rb.width() / u + 1) * std::ceil(rb.height() / u + 1) : 0;
        const ui::Path regionPath = polygon(region, true);
        if (u > 0 && (u < 3 || cells > kMaxHalftoneDots)) {
            // Dots this dense are drawn as a flat fill of their mean coverage.
            const double k = std::numbers::pi * 0.85 * 0.85 / 25;
            draw(regionPath,
                 fillPaint(resolveFill(box, direction,
                                       {{0, ink.withOpacity(a0 * k)}, {1, ink.withOpacity(a1 * k)}})));
        } else if (u >= 3) {
            ui::Path dots;
            const double r = 1.7 * s / 2;
            for (double y = std::floor(rb.top / u) * u; y < rb.bottom; y += u)
                for (double x = std::floor(rb.left / u) * u; x < rb.right; x += u)
                    dots.addOval(ui::Rect::fromCircle({x + 2.5 * s, y + 2.5 * s}, r));
            const ui::Paint dotPaint =
                fillPaint(resolveFill(box, direction, {{0, ink.withOpacity(a0)}, {1, ink.withOpacity(a1)}}));
            commands_.push_back([regionPath, dots, dotPaint](ui::Canvas& canvas) {
                canvas.save();
                canvas.clipPath(regionPath);
                canvas.drawPath(dots, dotPaint);
                canvas.restore();
            });
        }
    }
    commands_.push_back([](ui::Canvas& canvas) { canvas.restore(); });

    draw(inner, strokePaint(alpha(0.45), 1.1 * c));

    const double w = 0.9 * c, A = 22 * s, I = 15 * s, M = 18 * s;
    const ui::Paint tick = strokePaint(color, 2 * c);
    const std::vector<std::vector<ui::Offset>> ticks = {
        {{w, H - I - A}, {w, H - I}, {I, H - w}, {0.58 * W, H - w}},
        {{0.875 * W, H - w}, {0.65 * W, H - w}},
        {{0.915 * W, H - w}, {W - M, H - w}, {W - w, H - M}, {W - w, H - M - 30 * s}},
        {{W - w, I + A}, {W - w, I}, {W - I, w}, {0.42 * W, w}},
        {{0.125 * W, w}, {0.35 * W, w}},
        {{0.085 * W, w}, {A, w}, {w, A}, {w, A + 30 * s}},
    };
    for (const auto& t : ticks) draw(polygon(t, false), tick);
    const ui::Paint accentLine = strokePaint(alpha(0.7), 1.1 * c);
    draw(polygon({{A + 6 * s, 7.5 * s}, {0.4 * W, 7.5 * s}, {0.4 * W + 7 * s, w}}, false), accentLine);
    draw(polygon({{W - M - 6 * s, H - 7.5 * s}, {0.6 * W, H - 7.5 * s}, {0.6 * W - 7 * s, H - w}}, false),
         accentLine);

    if (brackets) {
        const double k = 4.4 * c;
        const double reach = A + k;
        const double ax = std::max(0.16 * W, reach), ay = std::max(0.3 * H, reach);
        const ui::Paint bracket = strokePaint(color, k, ui::StrokeJoin::round);
        for (const auto& b : cornerBrackets(W, H, s, k / 2, ax, ay)) draw(polygon(b, false), bracket);
    }
}

void HudPlateDrawing::replay(ui::Canvas& canvas) const {
    for (const auto& command : commands_) command(canvas);
}

namespace {

class HudPlatePainter final : public ui::BoxPainter {
public:
    HudPlatePainter(HudPlateDecorationProps props, std::function<void()> onChanged)
        : ui::BoxPainter(std::move(onChanged)), props_(props) {}

    void paint(ui::Canvas& canvas, ui::Offset offset, const ui::ImageConfiguration& configuration) override {
        if (!configuration.size) return;
        const ui::Size size = *configuration.size;
        const std::array<std::uint32_t, 6> key = {props_.color.value(),
                                                  ui::Color(HvColors::bgPanel).value(),
                                                  ui::Color(HvColors::bg).value(),
                                                  kHalftoneInk.value(),
                                                  kShade1.value(),
                                                  kShade2.value()};
        if (!drawing_ || !(drawing_->size() == size) || key != key_) {
            drawing_ = std::make_unique<HudPlateDrawing>(size, props_.color, props_.glow, props_.brackets,
                                                         props_.halftone);
            key_ = key;
        }
        const ui::Offset origin = offset + ui::Offset{-10, -10};
        canvas.save();
        if (origin != ui::Offset::zero()) canvas.translate(origin.dx, origin.dy);
        canvas.save();
        canvas.clipRect(ui::Rect::fromLTWH(0, 0, size.width + 20, size.height + 20));
        canvas.translate(10, 10);
        drawing_->replay(canvas);
        canvas.restore();
        canvas.restore();
    }

private:
    HudPlateDecorationProps props_;
    std::unique_ptr<HudPlateDrawing> drawing_;
    std::array<std::uint32_t, 6> key_{};
};

}  // namespace

std::unique_ptr<ui::BoxPainter> HudPlateDecoration::createBoxPainter(std::function<void()> onChanged) const {
    return std::make_unique<HudPlatePainter>(props_, std::move(onChanged));
}

bool HudPlateDecoration::equals(const ui::Decoration& other) const {
    if (typeid(other) != typeid(*this)) return false;
    const auto& o = static_cast<const HudPlateDecoration&>(other).props_;
    return o.color == props_.color && o.glow == props_.glow && o.brackets == props_.brackets &&
           o.halftone == props_.halftone;
}

ui::DecorationPtr HudPlateDecoration::lerp(const std::shared_ptr<const HudPlateDecoration>& a,
                                           const std::shared_ptr<const HudPlateDecoration>& b, double t) {
    if (a == b) return a;
    if (!a) {
        Props p = b->props_;
        p.color = *ui::Color::lerp(std::optional<ui::Color>{}, b->props_.color, t);
        return make(p);
    }
    if (!b) {
        Props p = a->props_;
        p.color = *ui::Color::lerp(a->props_.color, std::optional<ui::Color>{}, t);
        return make(p);
    }
    Props p = (t >= 0.5 ? b : a)->props_;
    p.color = ui::Color::lerp(a->props_.color, b->props_.color, t);
    return make(p);
}

ui::DecorationPtr HudPlateDecoration::lerpFrom(const ui::DecorationPtr& a, double t) const {
    auto other = std::dynamic_pointer_cast<const HudPlateDecoration>(a);
    if (a && !other) return nullptr;
    return lerp(other, make(props_), t);
}

ui::DecorationPtr HudPlateDecoration::lerpTo(const ui::DecorationPtr& b, double t) const {
    auto other = std::dynamic_pointer_cast<const HudPlateDecoration>(b);
    if (b && !other) return nullptr;
    return lerp(make(props_), other, t);
}

}  // namespace hv
