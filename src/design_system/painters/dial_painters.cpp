#include "src/design_system/painters/dial_painters.h"

#include <cmath>
#include <list>
#include <numbers>

#include "src/design_system/painting/pixel_snap.h"
#include "src/theme/color_helpers.h"
#include "src/theme/colors.h"
#include "toolkit/painting/font_registry.h"
#include "toolkit/painting/text_painter.h"

namespace hv {

namespace {

constexpr double kPi = std::numbers::pi;

double radians(double degrees) {
    return degrees * kPi / 180.0;
}

ui::Paint stroke(ui::Color color, double width, ui::StrokeCap cap = ui::StrokeCap::butt) {
    return ui::Paint{
        .color = color, .style = ui::PaintingStyle::stroke, .strokeWidth = width, .strokeCap = cap};
}

ui::Paint fill(ui::Color color) {
    return ui::Paint{.color = color};
}

// A point at radius r and dial angle a (degrees clockwise from twelve o'clock) around (110, 110).
ui::Offset dialPoint(double r, double a) {
    return {110 + r * std::sin(radians(a)), 110 - r * std::cos(radians(a))};
}

// ---------------------------------------------------------------- label cache

struct LabelKey {
    std::string text;
    double size;
    std::uint32_t color;
    int epoch;
    bool operator==(const LabelKey&) const = default;
};

struct LabelCache {
    std::list<std::pair<LabelKey, std::unique_ptr<ui::TextPainter>>> entries;  // least recently used first
    std::size_t disposed = 0;
};

LabelCache& labels() {
    static auto* cache = new LabelCache();
    return *cache;
}

const ui::TextPainter& labelPainter(const std::string& text, double size, ui::Color color) {
    LabelCache& cache = labels();
    LabelKey key{text, size, color.value(), ui::FontRegistry::instance().epoch()};
    for (auto it = cache.entries.begin(); it != cache.entries.end(); ++it) {
        if (it->first == key) {
            cache.entries.splice(cache.entries.end(), cache.entries, it);
            return *cache.entries.back().second;
        }
    }
    ui::TextStyle style;
    style.fontFamily = "RedHatDisplay";
    style.fontWeight = ui::FontWeight::w700;
    style.fontSize = size;
    style.color = color;
    auto painter = std::make_unique<ui::TextPainter>(ui::TextPainterProps{
        .text = ui::TextSpan::make({.text = text, .style = style}), .textDirection = ui::TextDirection::ltr});
    painter->layout();
    cache.entries.emplace_back(std::move(key), std::move(painter));
    while (cache.entries.size() > OvrDialPainter::kLabelCacheLimit) {
        cache.entries.front().second->dispose();
        cache.entries.pop_front();
        ++cache.disposed;
    }
    return *cache.entries.back().second;
}

}  // namespace

ui::Color dialProgressColor(double value) {
    const double v = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    if (v > 0.5) return mixHexColors("#FF9508", "#4CAF50", (v - 0.5) / 0.5);
    return mixHexColors("#FFFFFF", "#FF9508", v / 0.5);
}

// ---------------------------------------------------------------- CardDialPainter

ui::Color CardDialPainter::progressColor() const {
    if (props_.color) return *props_.color;
    if (!props_.value) return HvColors::textMuted;
    return dialProgressColor(*props_.value);
}

void CardDialPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double w = size.width;
    if (!(w > 0)) return;
    const ui::Offset origin = PixelSnap::forCanvas(canvas, 1).snap({0, 0});
    const ui::Offset centre = origin + ui::Offset{w / 2, w / 2};
    const double c = 0.085 * w;
    const double d = 0.375 * w;
    const ui::Rect ring = ui::Rect::fromCircle(centre, d);
    const std::optional<double> value =
        props_.value ? std::optional<double>(std::clamp(*props_.value, 0.0, 1.0)) : std::nullopt;
    const bool hasProgress = value && *value > 0;

    auto drawProgress = [&](double width) {
        ui::Paint p = stroke(progressColor(), width, ui::StrokeCap::round);
        if (*value >= 1)
            canvas.drawCircle(centre, d, p);
        else
            canvas.drawArc(ring, -kPi / 2, *value * 2 * kPi, false, p);
    };

    if (!props_.light) {
        if (!disc_ || !(discOrigin_ == origin) || discWidth_ != w) {
            disc_ = ui::GradientShader::radial(
                origin + ui::Offset{0.34 * w, 0.3 * w}, 0.75 * w,
                {ui::Color(0xFF6A7480), ui::Color(0xFF3B3F46), ui::Color(0xFF25272D)}, {0, 0.45, 1});
            discOrigin_ = origin;
            discWidth_ = w;
        }
        const ui::Paint inner = fill(ui::Color(0xFF25272D));
        if (props_.shaded) {
            ui::Paint shaded;
            shaded.shader = disc_;
            canvas.drawCircle(centre, w / 2, shaded);
        } else {
            canvas.drawCircle(centre, w / 2, inner);
        }
        canvas.drawCircle(centre, w / 2 - std::max(0.03 * w, 1.0), inner);
        canvas.drawCircle(centre, d, stroke(ui::Color(0xFF353A3F), c));
        if (hasProgress) drawProgress(c);
        return;
    }
    canvas.drawCircle(centre, d, stroke(ui::Color(0xFF515861), c + 2));
    canvas.drawCircle(centre, d, stroke(ui::Color(0xFFD2D6DA), c));
    if (hasProgress) {
        ui::Paint outline = stroke(ui::Color(0xFF515861), c + 2, ui::StrokeCap::round);
        if (*value >= 1)
            canvas.drawCircle(centre, d, outline);
        else
            canvas.drawArc(ring, -kPi / 2, *value * 2 * kPi, false, outline);
        drawProgress(c);
    }
}

bool CardDialPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const CardDialPainter&>(oldDelegate).props_;
    return old.value != props_.value || old.color != props_.color || old.light != props_.light ||
           old.shaded != props_.shaded;
}

// ---------------------------------------------------------------- OvrDialPainter

void OvrDialPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double s = std::min(size.width, size.height) / 220;
    if (!(s > 0)) return;
    const HvPalette& p = props_.palette;
    const double value = props_.value;
    canvas.save();
    canvas.translate((size.width - 220 * s) / 2, (size.height - 220 * s) / 2);
    canvas.scale(s, s);
    const ui::Offset centre{110, 110};

    canvas.drawCircle(centre, 69, fill(p[HvToken::bg]));
    canvas.drawCircle(centre, 69, stroke(p[HvToken::border], 1));
    canvas.drawCircle(centre, 62, stroke(p[HvToken::border], 0.6));

    const ui::Rect track = ui::Rect::fromCircle(centre, 77);
    canvas.drawArc(track, radians(-225), radians(270), false, stroke(p[HvToken::border], 11));
    if (value > 0)
        canvas.drawArc(track, radians(-225), radians(value * 2.7), false, stroke(props_.accent, 11));

    for (int i = 0; i <= 60; ++i) {
        const double a = i * 4.5 - 135;
        const bool major = i % 6 == 0;
        const ui::Color color = major && i <= 0.6 * value ? props_.accent : p[HvToken::textMuted];
        canvas.drawLine(dialPoint(major ? 89 : 91, a), dialPoint(major ? 97 : 94, a),
                        stroke(color, major ? 2 : 0.65));
    }

    for (int mark = 0; mark <= 100; mark += 20) {
        const bool active = mark == 0 ? value == 0 : value >= mark;
        const std::string text = mark == 0 ? props_.zeroLabel : std::to_string(mark);
        const ui::Color color = active ? props_.accent : p[HvToken::textSecondary];
        const ui::TextPainter& label = labelPainter(text, mark == 0 ? 6 : 8, color);
        const ui::Offset at = dialPoint(105, mark * 2.7 - 135) + ui::Offset{0, 2.5};
        double scale = 1;
        if (auto it = props_.labelScales.find(mark); it != props_.labelScales.end() && it->second)
            scale = it->second->value();
        canvas.save();
        canvas.translate(at.dx, at.dy);
        canvas.scale(scale, scale);
        label.paintAnchored(canvas, {0, 0}, ui::TextAnchor::center);
        canvas.restore();
    }

    const double a = value * 2.7 - 135;
    ui::Path needle;
    needle.addPolygon({dialPoint(88, a), dialPoint(68, a + 6), dialPoint(68, a - 6)}, true);
    canvas.drawPath(needle, fill(props_.accent));
    ui::Paint edge = stroke(p[HvToken::bg], 1.5);
    edge.strokeJoin = ui::StrokeJoin::miter;
    canvas.drawPath(needle, edge);
    canvas.restore();
}

bool OvrDialPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const OvrDialPainter&>(oldDelegate).props_;
    return old.value != props_.value || old.accent != props_.accent || old.zeroLabel != props_.zeroLabel ||
           old.labelScales != props_.labelScales || !(old.palette == props_.palette);
}

std::size_t OvrDialPainter::debugLabelCacheSize() {
    return labels().entries.size();
}

std::size_t OvrDialPainter::debugLabelsDisposed() {
    return labels().disposed;
}

// ---------------------------------------------------------------- OvrDialFramePainter

void OvrDialFramePainter::paint(ui::Canvas& canvas, ui::Size size) const {
    const double w = size.width, h = size.height;
    const HvPalette& p = props_.palette;
    const ui::Paint line = stroke(p[HvToken::slate], 1);
    const ui::Paint tab = fill(props_.accent.withOpacity(0.65 * props_.accent.a()));
    const ui::Paint chevron = fill(p[HvToken::textMuted].withOpacity(0.65));
    auto polyline = [](std::vector<ui::Offset> points, bool close) {
        ui::Path path;
        path.addPolygon(points, close);
        return path;
    };
    for (int side = 0; side < 2; ++side) {
        canvas.save();
        if (side == 1) {
            canvas.translate(w, 0);
            canvas.scale(-1, 1);
        }
        canvas.drawPath(
            polyline(
                {{8, 58}, {8, 0.32 * h}, {13, 0.32 * h + 5}, {13, 0.62 * h}, {8, 0.62 * h + 5}, {8, h - 58}},
                false),
            line);
        canvas.drawPath(polyline({{2, 0.39 * h}, {7, 0.39 * h + 5}, {7, 0.53 * h}, {2, 0.53 * h + 5}}, true),
                        tab);
        for (int j = 0; j < 3; ++j) {
            const ui::Offset o{7, h - 92 + 9.0 * j};
            canvas.drawPath(
                polyline({o, o + ui::Offset{6, 6}, o + ui::Offset{6, 10}, o + ui::Offset{0, 4}}, true),
                chevron);
        }
        canvas.restore();
    }
    auto notch = [&](double y, double dy) {
        const ui::Offset a{w / 2 - 38, y};
        const ui::Offset b = a + ui::Offset{7, dy};
        const ui::Offset c = b + ui::Offset{62, 0};
        const ui::Offset d = c + ui::Offset{7, -dy};
        canvas.drawPath(polyline({a, b, c, d}, false), line);
    };
    notch(5, 5);
    notch(h - 5, -5);
    const ui::Paint corner = stroke(props_.accent, 3);
    canvas.drawLine({1, 20}, {20, 1}, corner);
    canvas.drawLine({w - 20, 1}, {w - 1, 20}, corner);
    canvas.drawLine({1, h - 20}, {20, h - 1}, corner);
    canvas.drawLine({w - 20, h - 1}, {w - 1, h - 20}, corner);
}

bool OvrDialFramePainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto& old = static_cast<const OvrDialFramePainter&>(oldDelegate).props_;
    return old.accent != props_.accent || !(old.palette == props_.palette);
}

}  // namespace hv
