#include "toolkit/painting/color.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ui {

Color Color::fromQt(const QColor& c) {
    return Color(uint32_t(c.rgba()));
}
QColor Color::toQt() const {
    return QColor::fromRgba(value_);
}

int colorChannelToInt(double v) {
    if (std::isnan(v)) return 0;
    v = std::clamp(v, 0.0, 1.0);
    return int(std::lround(v * 255.0));
}

Color Color::from(double a, double r, double g, double b, ColorSpace space) {
    Color c =
        fromARGB(colorChannelToInt(a), colorChannelToInt(r), colorChannelToInt(g), colorChannelToInt(b));
    c.space_ = space;
    return c;
}

Color Color::withValues(std::optional<double> alpha, std::optional<double> red, std::optional<double> green,
                        std::optional<double> blue) const {
    return from(alpha.value_or(a()), red.value_or(r()), green.value_or(g()), blue.value_or(b()), space_);
}

Color Color::scaleAlpha(double factor) const {
    double v = a() * factor;
    if (std::isnan(v)) return *this;
    return withAlpha(colorChannelToInt(v));
}

double Color::computeLuminance() const {
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r()) + 0.7152 * lin(g()) + 0.0722 * lin(b());
}

std::string Color::toHex() const {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%08X", unsigned(value_));
    return buf;
}

namespace {
int lerpChannel(int a, int b, double t) {
    double v = a + (b - a) * t;
    if (std::isnan(v)) return a;
    return int(std::clamp<long>(std::lround(std::clamp(v, -1.0, 256.0)), 0, 255));
}
}  // namespace

Color Color::lerp(Color a, Color b, double t) {
    Color c = fromARGB(lerpChannel(a.alpha(), b.alpha(), t), lerpChannel(a.red(), b.red(), t),
                       lerpChannel(a.green(), b.green(), t), lerpChannel(a.blue(), b.blue(), t));
    c.space_ = a.space_;
    return c;
}

std::optional<Color> Color::lerp(std::optional<Color> a, std::optional<Color> b, double t) {
    if (!a && !b) return std::nullopt;
    if (!a) return b->scaleAlpha(t);
    if (!b) return a->scaleAlpha(1.0 - t);
    return lerp(*a, *b, t);
}

Color Color::alphaBlend(Color fg, Color bg) {
    int alpha = fg.alpha();
    if (alpha == 0) return bg;
    int invAlpha = 255 - alpha;
    int backAlpha = bg.alpha();
    if (backAlpha == 255) {
        return fromARGB(255, (alpha * fg.red() + invAlpha * bg.red()) / 255,
                        (alpha * fg.green() + invAlpha * bg.green()) / 255,
                        (alpha * fg.blue() + invAlpha * bg.blue()) / 255);
    }
    backAlpha = (backAlpha * invAlpha) / 255;
    int outAlpha = alpha + backAlpha;
    return fromARGB(outAlpha, (fg.red() * alpha + bg.red() * backAlpha) / outAlpha,
                    (fg.green() * alpha + bg.green() * backAlpha) / outAlpha,
                    (fg.blue() * alpha + bg.blue() * backAlpha) / outAlpha);
}

}  // namespace ui
