#include "src/design_system/painters/chrome_painters.h"

#include <cmath>

#include "src/design_system/art/art_path.h"
#include "src/design_system/art/ball_art.h"
#include "src/design_system/art_cache.h"
#include "src/design_system/painters/emblem_art.h"
#include "src/design_system/painting/cut_corner_border.h"
#include "src/design_system/painting/device_pixels.h"
#include "src/design_system/painting/pixel_snap.h"
#include "src/theme/colors.h"
#include "toolkit/painting/decoration_image.h"

namespace hv {

namespace {

// A size that is positive in both directions, or has a NaN side (left for the canvas to ignore).
bool notPositive(ui::Size s) {
    return s.width <= 0 || s.height <= 0;
}

ui::Path polygon(std::vector<ui::Offset> points) {
    ui::Path p;
    p.addPolygon(points, true);
    return p;
}

// The colour at 0, 1 and 0 times its alpha across a band.
ui::ShaderPtr fadeBand(ui::Color c, ui::Offset from, ui::Offset to) {
    return ui::GradientShader::linear(from, to, {c.scaleAlpha(0), c, c.scaleAlpha(0)}, {0, 0.5, 1});
}

ui::Paint bandStroke(ui::Color c, double width, ui::Offset from, ui::Offset to) {
    ui::Paint p{.color = ui::Color::white(),
                .style = ui::PaintingStyle::stroke,
                .strokeWidth = width,
                .strokeJoin = ui::StrokeJoin::miter,
                .strokeMiterLimit = 6};
    p.shader = fadeBand(c, from, to);
    return p;
}

void drawImageCover(ui::Canvas& canvas, const ui::Rect& rect, const PainterImageSource& source,
                    double opacity) {
    const ui::Image* image = source.image();
    if (!image) return;
    ui::paintImage(canvas, rect, *image,
                   {.scale = source.imageScale(),
                    .opacity = opacity,
                    .fit = ui::BoxFit::cover,
                    .filterQuality = ui::FilterQuality::medium});
}

struct TrimArt {
    ui::Rect art;
    std::vector<ui::Path> paths;
};

const std::array<TrimArt, 3>& trims() {
    static const std::array<TrimArt, 3> t = {
        TrimArt{ui::Rect::fromLTRB(0, 297, 26, 322),
                {parseArtPath(
                    "M15.46 318.96L14.75 318.67L3.31 307.23L3.02 306.52L3.02 300.2C1.84 299.02 1.18 298.36 0 "
                    "297.18L0 297.18L0 308.18L4.85 313.03C7.71 315.9 10.27 318.46 13.8 321.98L24.28 "
                    "321.98C23.1 320.8 22.44 320.14 21.26 318.96L15.46 318.96Z")}},
        TrimArt{ui::Rect::fromLTRB(426.6, 297, 452.6, 322),
                {parseArtPath(
                    "M452.53 297.18L449.51 300.2L449.51 306.52L449.22 307.23L437.78 318.67L437.07 "
                    "318.96L431.27 318.96L428.25 321.98L428.25 321.98C428.25 321.98 438.73 321.98 438.73 "
                    "321.98L443.45 317.26C446.37 314.34 448.95 311.76 452.53 308.18L452.53 297.18L452.53 "
                    "297.18Z")}},
        TrimArt{ui::Rect::fromLTRB(200.8, 317.9, 254.8, 322),
                {parseArtPath("M248.05 321.98L204.62 321.98C206.2 320.39 207.09 319.51 208.68 317.92L243.99 "
                              "317.92C245.58 319.51 246.46 320.39 248.05 321.98Z"),
                 parseArtPath("M200.81 318.96L205 318.96C203.82 320.14 203.16 320.8 201.98 321.98L197.79 "
                              "321.98C198.97 320.8 199.63 320.14 200.81 318.96Z"),
                 parseArtPath("M254.76 321.98L250.57 321.98C249.39 320.8 248.73 320.14 247.55 318.96L251.74 "
                              "318.96C252.92 320.14 253.58 320.8 254.76 321.98Z")}},
    };
    return t;
}

}  // namespace

// ---------------------------------------------------------------- skill ticks

void SkillTicksPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (notPositive(size) || props_.count <= 0) return;
    const PixelSnap snap = PixelSnap::forCanvas(canvas, props_.devicePixelRatio);
    const int n = props_.count;
    const double s = (size.width - (n - 1) * 2.0) / n;
    const double level = props_.value.value_or(double(props_.level));
    const ui::Paint track{.color = props_.trackColor};
    const ui::Paint filled{.color = props_.fillColor};
    for (int i = 0; i < n; ++i) {
        const double x = i * (2 + s);
        const ui::Rect r = snap.snapRect(ui::Rect::fromLTRB(x, 0, x + s, size.height));
        canvas.drawRect(r, track);
        const double f = std::clamp(level - i, 0.0, 1.0);
        if (f > 0) canvas.drawRect(ui::Rect::fromLTWH(r.left, r.top, f * r.width(), r.height()), filled);
    }
}

bool SkillTicksPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& o = static_cast<const SkillTicksPainter&>(oldDelegate).props_;
    return o.count != props_.count || o.level != props_.level || o.value != props_.value ||
           o.fillColor != props_.fillColor || o.devicePixelRatio != props_.devicePixelRatio ||
           o.trackColor != props_.trackColor;
}

// ---------------------------------------------------------------- stats trim

void StatsTrimPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (notPositive(size)) return;
    const PixelSnap snap = PixelSnap::forCanvas(canvas, 1);
    const ui::Size rounded{std::round(size.width), std::round(size.height)};
    if (rounded.width > 0 && rounded.height > 0) {
        if (!rounded_ || !(*rounded_ == rounded)) {
            rounded_ = rounded;
            outline_ = polygonPath(insetOutline(rounded, CutCorners::all(), 13.1, 2.5, true), {});
            outlinePaint_ = ui::Paint{.color = ui::Color::white(),
                                      .style = ui::PaintingStyle::stroke,
                                      .strokeWidth = 0.5,
                                      .strokeJoin = ui::StrokeJoin::miter};
            const ui::Rect area = ui::Rect::fromLTRB(2.5, 2.5, rounded.width - 2.5, rounded.height - 2.5);
            if (auto fill = resolveFill(area, {0, 0, 0, 1},
                                        {{0, ui::Color(0x0015181C)},
                                         {0.45, ui::Color(0xFF31353B).withOpacity(0.54)},
                                         {0.8, ui::Color(0xFF42484F).withOpacity(0.88)},
                                         {1.0, ui::Color(0xFF494F57)}}))
                fill->applyTo(outlinePaint_);
        }
        const ui::Offset origin = snap.snap({0, 0});
        canvas.save();
        canvas.translate(origin.dx, origin.dy);
        canvas.drawPath(outline_, outlinePaint_);
        canvas.restore();
    }
    const ui::Offset offsets[3] = {{0, size.height - 25},
                                   {size.width - 26, size.height - 25},
                                   {(size.width - 54) / 2, size.height - 4.1}};
    const ui::Paint trimPaint{.color = color_};
    for (std::size_t i = 0; i < 3; ++i) {
        const TrimArt& t = trims()[i];
        const ui::Offset origin = snap.snap(offsets[i]);
        canvas.save();
        canvas.translate(origin.dx, origin.dy);
        canvas.clipRect(ui::Rect::fromLTWH(0, 0, t.art.width(), t.art.height()));
        canvas.translate(-t.art.left, -t.art.top);
        for (const ui::Path& p : t.paths) canvas.drawPath(p, trimPaint);
        canvas.restore();
    }
}

bool StatsTrimPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    return static_cast<const StatsTrimPainter&>(oldDelegate).color_ != color_;
}

// ---------------------------------------------------------------- team banner

void TeamBannerPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (notPositive(size)) return;
    const double w = size.width, h = size.height;
    const ui::Rect area = ui::Rect::fromLTWH(0, 0, w, h);
    if (props_.image && props_.image->image()) {
        ui::Rect target = area;
        if (props_.wideBanner) {
            const double c = std::max(h, w / 6.84);
            target = ui::Rect::fromCenter(area.center(), 11.4 * c, c);
        }
        drawImageCover(canvas, target, *props_.image, 0.9);
    }
    canvas.drawRect(area, ui::Paint{.color = props_.tint.scaleAlpha(0.08)});
    const ui::Color dark = HvColors::bgLogoDark;
    if (!overlay_ || overlayWidth_ != w || overlayColor_ != dark.value()) {
        overlay_ = ui::GradientShader::linear(
            {0, 0}, {w, 0},
            {dark.withAlpha(250), dark.withAlpha(219), dark.withAlpha(138), dark.withAlpha(184)},
            {0, 0.42, 0.76, 1.0});
        overlayWidth_ = w;
        overlayColor_ = dark.value();
    }
    ui::Paint overlay;
    overlay.color = ui::Color::white();
    overlay.shader = overlay_;
    canvas.drawRect(area, overlay);
}

bool TeamBannerPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& o = static_cast<const TeamBannerPainter&>(oldDelegate).props_;
    return o.image != props_.image || o.tint != props_.tint || o.wideBanner != props_.wideBanner;
}

// ---------------------------------------------------------------- emblems and top lines

EmblemPainter::EmblemPainter(Props props) : ui::CustomPainter(props.image), props_(std::move(props)) {
    const ui::Color c = props_.color;
    hexOuter_ = bandStroke(c, 1.5, {524.38, 174.32}, {524.38, 30.32});
    hexInner_ = bandStroke(c, 3, {524.38, 174.32}, {524.38, 30.32});
    topBrace_ = bandStroke(c, 2, {492.21, 51.84}, {556.56, 51.84});
    bottomBrace_ = bandStroke(c, 2, {492.21, 154.2}, {556.56, 154.2});
    handle_ = ui::Paint{.color = c};
}

void EmblemPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (notPositive(size)) return;
    const double s = std::min(size.width / 139, size.height / 150);
    const ui::Offset origin = PixelSnap::forCanvas(canvas, 1).snap({0, 0});
    canvas.save();
    canvas.translate(origin.dx + (size.width - 139 * s) / 2, origin.dy + (size.height - 150 * s) / 2);
    canvas.scale(s, s);
    canvas.translate(-455, -27);
    canvas.drawPath(EmblemArt::hexInnerFill(), ui::Paint{.color = HvColors::bgInput});
    if (props_.image && props_.image->image()) {
        canvas.save();
        canvas.clipPath(EmblemArt::hexInnerFill());
        drawImageCover(canvas, ui::Rect::fromLTRB(466.17, 35.1, 582.59, 169.53), *props_.image, 1);
        canvas.restore();
    }
    canvas.drawPath(EmblemArt::hexOuter(), hexOuter_);
    canvas.drawPath(EmblemArt::hexInner(), hexInner_);
    canvas.drawPath(EmblemArt::topBrace(), topBrace_);
    canvas.drawPath(EmblemArt::bottomBrace(), bottomBrace_);
    for (const ui::Path& handle : EmblemArt::handles()) canvas.drawPath(handle, handle_);
    canvas.restore();
}

bool EmblemPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& o = static_cast<const EmblemPainter&>(oldDelegate).props_;
    return o.color != props_.color || o.image != props_.image;
}

TopLinePainter::TopLinePainter(ui::Color color)
    : color_(color), paint_(bandStroke(color, 3, {0, 0}, {978.15, 0})) {}

void TopLinePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (notPositive(size)) return;
    const double s = std::min(size.width / 978.15, size.height / 29.15);
    const ui::Offset origin = PixelSnap::forCanvas(canvas, 1).snap({0, 0});
    canvas.save();
    canvas.translate(origin.dx + (size.width - 978.15 * s) / 2, origin.dy + (size.height - 29.15 * s) / 2);
    canvas.scale(s, s);
    canvas.drawPath(EmblemArt::topLine(), paint_);
    canvas.restore();
}

bool TopLinePainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    return static_cast<const TopLinePainter&>(oldDelegate).color_ != color_;
}

// ---------------------------------------------------------------- boxes, rules, washes

void SnappedBoxPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const ui::Rect r =
        PixelSnap::forCanvas(canvas, devicePixelRatio_).snapRect(ui::Rect::fromOffsetSize({}, size));
    if (r.left >= r.right || r.top >= r.bottom) return;
    const ui::Paint paint{.color = color_};
    if (oval_)
        canvas.drawOval(r, paint);
    else
        canvas.drawRect(r, paint);
}

bool SnappedBoxPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& o = static_cast<const SnappedBoxPainter&>(oldDelegate);
    return o.color_ != color_ || o.devicePixelRatio_ != devicePixelRatio_ || o.oval_ != oval_;
}

std::vector<Dash> dashLayout(double length, double t) {
    if (!(length > 0) || !(t > 0) || !std::isfinite(length)) return {};
    const double e = t >= 3 ? 2 * t : 3 * t;
    const double g = t >= 3 ? t : 2 * t;
    if (length <= e) return {{0, length}};
    // A rule longer than any screen would need a huge count; stay within a bound.
    constexpr double kMaxDashes = 100000;
    double n = std::min(std::floor((length + g) / (e + g)), kMaxDashes);
    const double spreadN = n > 1 ? (length - n * e) / (n - 1) : INFINITY;
    const double spreadN1 = (length - (n + 1) * e) / n;
    double gap = spreadN;
    if (spreadN1 > 0 && std::abs(spreadN1 - g) <= std::abs(spreadN - g)) {
        n += 1;
        gap = spreadN1;
    }
    std::vector<Dash> out;
    for (int k = 0; k < int(n); ++k) {
        out.push_back({k * (gap + e), e});
        if (!std::isfinite(gap)) break;
    }
    return out;
}

void DashedLinePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double t = snapLengthToDevicePixels(2, devicePixelRatio_);
    const PixelSnap snap = PixelSnap::forCanvas(canvas, devicePixelRatio_);
    const ui::Paint paint{.color = color_};
    for (const Dash& d : dashLayout(size.height, t)) {
        double top = d.start;
        double bottom = std::min(d.start + d.length, size.height);
        if (snap.active()) {
            top = snap.snapY(top);
            bottom = snap.snapY(bottom);
        }
        canvas.drawRect(ui::Rect::fromLTRB(0, top, t, bottom), paint);
    }
}

bool DashedLinePainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& o = static_cast<const DashedLinePainter&>(oldDelegate);
    return o.color_ != color_ || o.devicePixelRatio_ != devicePixelRatio_;
}

void CornerWashPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (notPositive(size)) return;
    const double w = size.width, h = size.height;
    auto glow = [&](double cx, double cy, ui::Color color, double fadeEnd) {
        const double rx = std::max(cx, w - cx) * std::sqrt(2.0);
        const double ry = std::max(cy, h - cy) * std::sqrt(2.0);
        if (!(rx > 0) || !(ry > 0)) return;
        canvas.save();
        canvas.translate(cx, cy);
        canvas.scale(rx, ry);
        ui::Paint paint;
        paint.shader = ui::GradientShader::radial({0, 0}, 1, {color, color.withAlpha(0)}, {0, fadeEnd});
        canvas.drawRect(ui::Rect::fromLTRB(-cx / rx, -cy / ry, (w - cx) / rx, (h - cy) / ry), paint);
        canvas.restore();
    };
    canvas.save();
    canvas.clipRect(ui::Rect::fromLTWH(0, 0, w, h));
    glow(0, h, bottomLeft_, 0.38);
    glow(w, 0.15 * h, topRight_, 0.42);
    canvas.restore();
}

bool CornerWashPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& o = static_cast<const CornerWashPainter&>(oldDelegate);
    return o.topRight_ != topRight_ || o.bottomLeft_ != bottomLeft_;
}

void SidebarFadePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (notPositive(size)) return;
    const double w = size.width, h = size.height;
    const ui::Color c = HvColors::bgSidebar;
    ui::Paint paint;
    paint.shader = ui::GradientShader::linear(
        {w / 2, 0}, {w / 2, h},
        {c.withOpacity(0), c.withOpacity(0.35), c.withOpacity(0.78), c.withOpacity(1), c.withOpacity(1)},
        {0, 0.20970873786407768, 0.34951456310679613, 0.46601941747572817, 1.0});
    const ui::Path clip =
        CutCornerBorder::make({.cut = 15})->outerPath(ui::Rect::fromLTRB(0, h - footerHeight_, w, h));
    canvas.save();
    canvas.clipPath(clip);
    canvas.drawRect(ui::Rect::fromLTWH(0, 0, w, h), paint);
    canvas.restore();
}

bool SidebarFadePainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    return static_cast<const SidebarFadePainter&>(oldDelegate).footerHeight_ != footerHeight_;
}

// ---------------------------------------------------------------- match chip backdrop

const ui::PicturePtr& MatchChipBackdropPainter::ballPicture() {
    static const ui::PicturePtr picture = [] {
        ui::PictureRecorder recorder;
        {
            ui::Canvas canvas(recorder, ui::Rect::fromLTWH(0, 0, 126, 126));
            canvas.scale(126 / HvBallArt::kDiameter);
            canvas.drawPath(HvBallArt::path(), ui::Paint{.color = ui::Color(0x1FFFFFFF)});
        }
        return recorder.endRecording();
    }();
    return picture;
}

void MatchChipBackdropPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (notPositive(size)) return;
    const double w = size.width, h = size.height, e = props_.slantWidth;
    const ui::Color c = props_.color;
    auto horizontal = [&](ui::Rect over, double a0, double a1) {
        ui::Paint p;
        p.shader = ui::GradientShader::linear(over.centerLeft(), over.centerRight(),
                                              {c.withOpacity(a0), c.withOpacity(a1), c.withOpacity(0)},
                                              {0, 0.42, 1});
        return p;
    };
    canvas.drawPath(polygon({{e - 0.5, 0.5}, {w, 0}, {w, h}, {0.5, h - 0.5}}),
                    horizontal(ui::Rect::fromLTWH(0, 0, w, h), 0.12, 0.035));
    if (props_.highlight)
        canvas.drawPath(polygon({{e - 1, 1}, {w, 1}, {w, h - 1}, {1, h - 1}}),
                        horizontal(ui::Rect::fromLTRB(0, 1, w, h - 1), 0.1, 0.04));
    canvas.save();
    canvas.clipPath(polygon({{1.5 + e, 0.5}, {w, 0}, {w, h}, {2.5, h - 0.5}}));
    canvas.translate(0, -15);
    HvArtCache::draw(canvas, "topbar-match-ball", ballPicture(), ui::Rect::fromLTWH(0, 0, 126, 126),
                     props_.devicePixelRatio, {.source = ui::Rect::fromLTWH(0, 0, 126, 126)});
    canvas.restore();
    const double sx = e / 64, sy = h / 64;
    std::vector<ui::Offset> edge = {{64, 0}, {62.59, 2.83}, {2.83, 62.59},
                                    {0, 64}, {1.41, 61.17}, {61.17, 1.41}};
    for (ui::Offset& p : edge) p = {p.dx * sx, p.dy * sy};
    canvas.drawPath(polygon(edge), ui::Paint{.color = c});
}

bool MatchChipBackdropPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& o = static_cast<const MatchChipBackdropPainter&>(oldDelegate).props_;
    return o.highlight != props_.highlight || o.color != props_.color ||
           o.devicePixelRatio != props_.devicePixelRatio || o.slantWidth != props_.slantWidth;
}

void HeaderBackIconPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double k = size.width / 24;
    std::vector<ui::Offset> points = {{20, 11}, {7.83, 11},     {13.42, 5.41}, {12, 4}, {4, 12},
                                      {12, 20}, {13.41, 18.59}, {7.83, 13},    {20, 13}};
    for (ui::Offset& p : points) p = p * k;
    canvas.drawPath(polygon(points), ui::Paint{.color = HvColors::textPrimary});
}

void DiagonalRulePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double sx = size.width / 48, sy = size.height / 64;
    std::vector<ui::Offset> points = {{0, 0},   {2.83, 1.41},   {46.59, 61.17},
                                      {48, 64}, {45.17, 62.59}, {1.41, 2.83}};
    for (ui::Offset& p : points) p = {p.dx * sx, p.dy * sy};
    canvas.drawPath(polygon(points), ui::Paint{.color = HvColors::orange});
}

ui::Path conferenceBarOutline(ui::Size size) {
    const double w = size.width, h = size.height;
    return polygon({{w - 13.09, 0.5},
                    {13.09, 0.5},
                    {0.5, 13.09},
                    {0.5, h - 13.09},
                    {13.09, h - 0.5},
                    {w - 13.09, h - 0.5},
                    {w - 0.5, h - 13.09},
                    {w - 0.5, 13.09}});
}

std::vector<GradientStop> vignetteHorizontalStops(ui::Color base, bool darker, bool oneSided) {
    if (oneSided)
        return {{0, base.withOpacity(0.96)}, {0.5, base.withOpacity(0.76)}, {1, base.withOpacity(0.08)}};
    return {{0, base.withOpacity(darker ? 0.9 : 0.84)},
            {0.5, base.withOpacity(darker ? 0.5 : 0.4)},
            {1, base.withOpacity(darker ? 0.76 : 0.66)}};
}

std::vector<GradientStop> vignetteVerticalStops(ui::Color base, bool darker, bool oneSided) {
    const double x = oneSided ? 0.16 : (darker ? 0.56 : 0.42);
    return {{0, base.withOpacity(0.08)}, {0.54, base.withOpacity(0.04)}, {1, base.withOpacity(x)}};
}

}  // namespace hv
