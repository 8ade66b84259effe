#include "src/design_system/painters/scene_painters.h"

#include <cmath>
#include <deque>
#include <map>
#include <numbers>

#include "src/design_system/art/logo_art.h"
#include "src/design_system/art_cache.h"
#include "src/design_system/hv_effects.h"
#include "src/theme/colors.h"
#include "toolkit/painting/decoration_image.h"
#include "toolkit/painting/text_painter.h"

namespace hv {

namespace {

// Medium and high sampling are capped to low while the client renders without a GPU.
ui::FilterQuality softwareClamp(ui::FilterQuality q) {
    if (HvEffects::softwareRendering().value() &&
        (q == ui::FilterQuality::medium || q == ui::FilterQuality::high))
        return ui::FilterQuality::low;
    return q;
}

enum class VAlign { top, center, bottom };

void drawLabel(ui::Canvas& canvas, const std::string& text, ui::Color color, ui::Offset at, bool centred,
               VAlign vertical) {
    ui::TextStyle style;
    style.fontFamily = "RedHatDisplay";
    style.fontWeight = ui::FontWeight::w700;
    style.fontSize = 10;
    style.color = color;
    style.fontFeatures = std::vector<ui::FontFeature>{ui::FontFeature::tabularFigures()};
    ui::TextPainter painter({.text = ui::TextSpan::make({.text = text, .style = style}),
                             .textDirection = ui::TextDirection::ltr});
    painter.layout();
    const double x = centred ? at.dx - painter.width() / 2 : at.dx;
    double y = at.dy;
    if (vertical == VAlign::bottom) y = at.dy - painter.height();
    if (vertical == VAlign::center) y = at.dy - painter.height() / 2;
    painter.paint(canvas, {x, y});
}

}  // namespace

// ---------------------------------------------------------------- match flow

int MatchFlowPainter::axisRange(const MatchFlow& flow) {
    int m = 0;
    for (const MatchFlow::Point& p : flow.points) m = std::max(m, std::abs(p.first - p.second));
    return 5 * std::max(1, int(std::ceil(m / 5.0)));
}

void MatchFlowPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double w = size.width, h = size.height;
    if (props_.total <= 0 || !(w > 28)) return;
    const ui::Rect P = ui::Rect::fromLTRB(28, 16, w, h - 8);
    const double yc = P.center().dy;
    const int A = axisRange(props_.flow);
    auto x = [&](double t) { return P.left + P.width() * t / props_.total; };
    auto y = [&](double v) { return yc - (P.height() / 2) * v / A; };
    const ui::Color grid = HvColors::border, line = HvColors::textSecondary, text = HvColors::textMuted;

    const ui::Paint gridPaint{.color = grid, .style = ui::PaintingStyle::stroke, .strokeWidth = 1};
    ui::Paint faint = gridPaint;
    faint.color = grid.withOpacity(0.4);
    canvas.drawLine(P.centerLeft(), P.centerRight(), gridPaint);
    canvas.drawLine(P.topLeft(), P.topRight(), faint);
    canvas.drawLine(P.bottomLeft(), P.bottomRight(), faint);

    const std::string range = "+" + std::to_string(A);
    drawLabel(canvas, range, props_.firstColor, {0, P.top}, false, VAlign::top);
    drawLabel(canvas, "0", text, {0, yc}, false, VAlign::center);
    drawLabel(canvas, range, props_.secondColor, {0, P.bottom}, false, VAlign::bottom);

    const auto& lengths = props_.flow.segmentLengths;
    double start = 0;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const double end = start + lengths[i];
        const double x0 = x(start);
        const double x1 = i + 1 < lengths.size() ? x(end) : P.right;
        if (i > 0) canvas.drawLine({x0, P.top}, {x0, P.bottom}, gridPaint);
        if (i < props_.labels.size())
            drawLabel(canvas, props_.labels[i], text, {(x0 + x1) / 2, 0}, true, VAlign::top);
        start = end;
    }

    const auto& points = props_.flow.points;
    if (!points.empty()) {
        auto margin = [&](const MatchFlow::Point& p) {
            return double(props_.firstTeamView ? p.first - p.second : p.second - p.first);
        };
        ui::Path first, second, trace;
        first.moveTo(P.left, yc);
        second.moveTo(P.left, yc);
        trace.moveTo(P.left, y(margin(points.front())));
        for (std::size_t k = 0; k < points.size(); ++k) {
            const double v = margin(points[k]);
            const double x0 = x(points[k].time);
            const double x1 = k + 1 < points.size() ? x(points[k + 1].time) : P.right;
            trace.lineTo(x0, y(v));
            trace.lineTo(x1, y(v));
            const double Y = v > 0 ? y(v) : yc;
            first.lineTo(x0, Y);
            first.lineTo(x1, Y);
            const double Y2 = v < 0 ? y(v) : yc;
            second.lineTo(x0, Y2);
            second.lineTo(x1, Y2);
        }
        first.lineTo(P.right, yc);
        first.close();
        second.lineTo(P.right, yc);
        second.close();
        canvas.drawPath(first, ui::Paint{.color = props_.firstColor.withOpacity(0.35)});
        canvas.drawPath(second, ui::Paint{.color = props_.secondColor.withOpacity(0.35)});
        canvas.drawPath(trace, ui::Paint{.color = line,
                                         .style = ui::PaintingStyle::stroke,
                                         .strokeWidth = 1.5,
                                         .strokeJoin = ui::StrokeJoin::round});
    }

    for (const MatchFlow::Event& e : props_.flow.events) {
        const double ex = x(e.time);
        ui::Path triangle;
        triangle.addPolygon({{ex, P.bottom - 6}, {ex - 3, P.bottom}, {ex + 3, P.bottom}}, true);
        const bool first = (e.side == 0) == props_.firstTeamView;
        canvas.drawPath(triangle, ui::Paint{.color = first ? props_.firstColor : props_.secondColor});
    }
}

// ---------------------------------------------------------------- city mist

void CityMistPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double T = props_.frozenTime.value_or(props_.clock ? props_.clock->value() : 0.0);
    const double night = std::isnan(props_.nightMix) ? 0.0 : std::clamp(props_.nightMix, 0.0, 1.0);
    const ui::Color M = ui::Color::lerp(ui::Color(0xFFF0F5F7), ui::Color(0xFF8398B4), night);
    const double w = size.width, h = size.height;
    canvas.save();
    canvas.clipRect(ui::Rect::fromLTWH(0, 0, w, h));
    for (int i = 0; i < 2; ++i) {
        const double d = (72 * T - (i == 0 ? 7 : 39)) / 25;
        if (!(d > 0 && d < 1)) continue;
        const double e = 0.12 * std::pow(std::sin(std::numbers::pi * d), 4);
        canvas.save();
        canvas.translate((1.4 * d - 0.2) * w, (0.32 * i + 0.3 - 0.14 * d) * h);
        canvas.scale(1, 0.45);
        for (int j = 0; j < 5; ++j) {
            const ui::Offset centre{(j - 2) * 0.065 * w, std::sin(1.8 * j) * 0.05 * h};
            const double radius = (0.11 + 0.018 * (j % 3)) * w;
            ui::Paint puff;
            puff.shader = ui::GradientShader::radial(
                centre, radius, {M.withOpacity(e), M.withOpacity(0.55 * e), M.withOpacity(0)}, {0, 0.45, 1});
            canvas.drawCircle(centre, radius, puff);
        }
        canvas.restore();
    }
    canvas.restore();
}

// ---------------------------------------------------------------- sprites

void SpritePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const CitySprite& s = props_.sprite;
    std::shared_ptr<const ui::Image> main =
        props_.image ? props_.image : (props_.showAlt ? props_.altImage : nullptr);
    if (!main || (s.requiresMask && !props_.mask)) return;
    const ui::Size cropPixels{main->width() * s.crop.width(), main->height() * s.crop.height()};
    const ui::Size destination = ui::applyBoxFit(s.fit, cropPixels, size).destination * s.scale;
    const ui::Rect R = s.alignment.inscribe(destination, ui::Rect::fromOffsetSize({}, size));

    if (s.clip) {
        std::vector<ui::Offset> points;
        for (ui::Offset p : *s.clip) points.push_back({R.left + p.dx * R.width(), R.top + p.dy * R.height()});
        ui::Path clip;
        clip.addPolygon(points, true);
        canvas.save();
        canvas.clipPath(clip, false);
    }
    if (props_.mask) canvas.saveLayer(R, ui::Paint{});

    ui::Paint paint{.filterQuality = softwareClamp(ui::FilterQuality::high)};
    paint.colorFilter = s.colorFilter;
    if (s.kind == "nature" || s.kind == "sculpted") {
        const bool nature = s.kind == "nature";
        paint.colorFilter = ui::ColorFilter::matrix({nature ? 0.91 : 1.0,
                                                     0,
                                                     0,
                                                     0,
                                                     0,  //
                                                     0,
                                                     nature ? 1.0 : 0.92,
                                                     0,
                                                     0,
                                                     0,  //
                                                     0,
                                                     0,
                                                     nature ? 0.89 : 1.0,
                                                     0,
                                                     0,  //
                                                     0,
                                                     0,
                                                     0,
                                                     1,
                                                     0});
    }
    auto draw = [&](const ui::Image& image, double opacity, const ui::Rect& crop) {
        ui::Paint p = paint;
        p.color = ui::Color::white().withOpacity(opacity);
        const ui::Rect src = ui::Rect::fromLTRB(crop.left * image.width(), crop.top * image.height(),
                                                crop.right * image.width(), crop.bottom * image.height());
        canvas.drawImageRect(image, src, R, p);
    };
    const double t = std::isnan(s.mix) ? 0.0 : std::clamp(s.mix, 0.0, 1.0);
    if (props_.image && (t < 1 || !props_.altImage)) draw(*props_.image, 1, s.crop);
    if (props_.altImage && (t > 0 || (props_.showAlt && !props_.image)))
        draw(*props_.altImage, props_.image ? t : 1.0, s.altCrop.value_or(s.crop));
    if (props_.mask) {
        ui::Paint maskPaint{.blendMode = ui::BlendMode::dstIn,
                            .filterQuality = softwareClamp(ui::FilterQuality::high)};
        canvas.drawImageRect(*props_.mask,
                             ui::Rect::fromLTWH(0, 0, props_.mask->width(), props_.mask->height()), R,
                             maskPaint);
        canvas.restore();
    }
    if (s.clip) canvas.restore();
}

// ---------------------------------------------------------------- backdrop

namespace {

struct GridCache {
    std::map<std::pair<int, int>, ui::Path> grids;
    std::deque<std::pair<int, int>> order;
};

GridCache& gridCache() {
    static auto* cache = new GridCache();
    return *cache;
}

constexpr int kMaxGridCells = 1000;

}  // namespace

BackdropPainter::BackdropPainter(Props props)
    : ui::CustomPainter(props.watermark), props_(std::move(props)) {}

const ui::Path& BackdropPainter::hexGrid(int columns, int rows) {
    GridCache& cache = gridCache();
    const std::pair<int, int> key{columns, rows};
    if (auto it = cache.grids.find(key); it != cache.grids.end()) return it->second;
    if (cache.grids.size() > 15) {
        cache.grids.erase(cache.order.front());
        cache.order.pop_front();
    }
    const double H = 15 * std::sqrt(3.0);
    ui::Path path;
    for (int i = 0; i <= rows; ++i) {
        for (int j = 0; j <= columns; ++j) {
            const ui::Offset o{45.0 * j, i * H};
            path.addPolygon({o + ui::Offset{15, 0}, o + ui::Offset{30, 0}, o + ui::Offset{37.5, H / 2},
                             o + ui::Offset{30, H}, o + ui::Offset{15, H}, o + ui::Offset{7.5, H / 2}},
                            true);
            path.addPolygon({o + ui::Offset{0, H / 2}, o + ui::Offset{7.5, H / 2}}, false);
            path.addPolygon({o + ui::Offset{37.5, H / 2}, o + ui::Offset{45, H / 2}}, false);
        }
    }
    cache.order.push_back(key);
    return cache.grids.emplace(key, std::move(path)).first->second;
}

std::size_t BackdropPainter::debugGridCacheSize() {
    return gridCache().grids.size();
}

void BackdropPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double w = size.width, h = size.height;
    if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
    const double x = props_.intensity * 0.82;
    const ui::Rect area = ui::Rect::fromLTWH(0, 0, w, h);
    const ui::Color toned = ui::Color::lerp(props_.tint, ui::Color::lerp(props_.c1, props_.c2, 0.3), x);
    const int columns = std::min(int(std::ceil(w / 45)), kMaxGridCells);
    const int rows = std::min(int(std::ceil(h / (15 * std::sqrt(3.0)))), kMaxGridCells);
    ui::Paint gridPaint{.style = ui::PaintingStyle::stroke, .strokeWidth = 1.5};
    if (HvEffects::tier().value() != PerformanceTier::low) {
        canvas.saveLayer(area, ui::Paint{.color = ui::Color::black().withOpacity(std::clamp(x, 0.0, 1.0))});
        canvas.clipRect(area);
        canvas.drawRect(area, ui::Paint{.color = props_.c1});
        canvas.drawRect(area, ui::Paint{.color = props_.c2.withOpacity(0.3)});
        gridPaint.color = props_.c3.withOpacity(0.28);
        canvas.drawPath(hexGrid(columns, rows), gridPaint);
        canvas.restore();
    } else {
        canvas.drawRect(area, ui::Paint{.color = toned});
        canvas.save();
        canvas.clipRect(area);
        gridPaint.color = props_.c3.withOpacity(std::clamp(0.28 * x, 0.0, 1.0));
        canvas.drawPath(hexGrid(columns, rows), gridPaint);
        canvas.restore();
    }

    if (!props_.watermark || !props_.watermark->image()) return;
    const ui::Image& image = *props_.watermark->image();
    const double S = std::min({0.78 * w, 1.1 * h, 900.0});
    const ui::Rect square = ui::Rect::fromCenter(area.center(), S, S);
    auto draw = [&](std::optional<ui::ColorFilter> filter, double opacity) {
        ui::paintImage(canvas, square, image,
                       {.scale = props_.watermark->imageScale(),
                        .opacity = opacity,
                        .colorFilter = filter,
                        .fit = ui::BoxFit::contain,
                        .filterQuality = softwareClamp(ui::FilterQuality::medium)});
    };
    draw(ui::ColorFilter::mode(toned, ui::BlendMode::srcIn), 1);
    const double o = std::clamp(props_.intensity * 0.035 / 0.8, 0.0, 1.0);
    if (props_.watermarkOverlay)
        draw(ui::ColorFilter::mode(props_.watermarkOverlay->withOpacity(o), ui::BlendMode::srcIn), 1);
    else
        draw(std::nullopt, o);
}

bool BackdropPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& o = static_cast<const BackdropPainter&>(oldDelegate).props_;
    return o.c1 != props_.c1 || o.c2 != props_.c2 || o.c3 != props_.c3 || o.tint != props_.tint ||
           o.animate != props_.animate || o.intensity != props_.intensity ||
           o.watermark != props_.watermark || o.watermarkOverlay != props_.watermarkOverlay;
}

// ---------------------------------------------------------------- logos

namespace {

HvArtCacheOptions logoOptions(double opacity, ui::Rect source) {
    HvArtCacheOptions options{.source = source};
    if (opacity < 1)
        options.paint = ui::Paint{.color = ui::Color::white().withOpacity(opacity),
                                  .filterQuality = ui::FilterQuality::none};
    return options;
}

}  // namespace

void paintStaticBootLogo(ui::Canvas& canvas, const ui::Rect& r, double opacity, double devicePixelRatio) {
    if (!(opacity > 0) || r.isEmpty()) return;
    const double c = std::min(r.width() / 1005, r.height() / 830);
    HvArtCache::draw(canvas, "boot-static-logo", HvLogoArt::picture(),
                     ui::Rect::fromCenter(r.center(), 1005 * c, 830 * c), devicePixelRatio,
                     logoOptions(opacity, ui::Rect::fromLTRB(10, 134, 1015, 964)));
}

void HeaderLogoPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (props_.hidden) return;
    const double p = props_.progress ? props_.progress->value() : 1.0;
    if (!(p > 0)) return;
    const ui::Rect box = ui::Rect::fromLTWH(0, -size.height * (1 - p), size.width, size.height);
    if (box.isEmpty()) return;
    const double side = box.shortestSide();
    HvArtCache::draw(canvas, "header-logo", HvLogoArt::picture(),
                     ui::Rect::fromCenter(box.center(), side, side), props_.devicePixelRatio,
                     logoOptions(p, ui::Rect::fromLTWH(0, 0, 1024, 1024)));
}

bool HeaderLogoPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& o = static_cast<const HeaderLogoPainter&>(oldDelegate).props_;
    return o.hidden != props_.hidden || o.devicePixelRatio != props_.devicePixelRatio ||
           o.progress != props_.progress;
}

}  // namespace hv
