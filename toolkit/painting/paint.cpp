#include "toolkit/painting/paint.h"

#include <QBrush>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace ui {

QPainter::CompositionMode toCompositionMode(BlendMode mode) {
    using CM = QPainter::CompositionMode;
    switch (mode) {
        case BlendMode::clear:
            return CM::CompositionMode_Clear;
        case BlendMode::src:
            return CM::CompositionMode_Source;
        case BlendMode::dst:
            return CM::CompositionMode_Destination;
        case BlendMode::srcOver:
            return CM::CompositionMode_SourceOver;
        case BlendMode::dstOver:
            return CM::CompositionMode_DestinationOver;
        case BlendMode::srcIn:
            return CM::CompositionMode_SourceIn;
        case BlendMode::dstIn:
            return CM::CompositionMode_DestinationIn;
        case BlendMode::srcOut:
            return CM::CompositionMode_SourceOut;
        case BlendMode::dstOut:
            return CM::CompositionMode_DestinationOut;
        case BlendMode::srcATop:
            return CM::CompositionMode_SourceAtop;
        case BlendMode::dstATop:
            return CM::CompositionMode_DestinationAtop;
        case BlendMode::xor_:
            return CM::CompositionMode_Xor;
        case BlendMode::plus:
            return CM::CompositionMode_Plus;
        case BlendMode::modulate:
            return CM::CompositionMode_Multiply;
        case BlendMode::screen:
            return CM::CompositionMode_Screen;
        case BlendMode::overlay:
            return CM::CompositionMode_Overlay;
        case BlendMode::darken:
            return CM::CompositionMode_Darken;
        case BlendMode::lighten:
            return CM::CompositionMode_Lighten;
        case BlendMode::colorDodge:
            return CM::CompositionMode_ColorDodge;
        case BlendMode::colorBurn:
            return CM::CompositionMode_ColorBurn;
        case BlendMode::hardLight:
            return CM::CompositionMode_HardLight;
        case BlendMode::softLight:
            return CM::CompositionMode_SoftLight;
        case BlendMode::difference:
            return CM::CompositionMode_Difference;
        case BlendMode::exclusion:
            return CM::CompositionMode_Exclusion;
        case BlendMode::multiply:
            return CM::CompositionMode_Multiply;
        case BlendMode::hue:
        case BlendMode::saturation:
        case BlendMode::color:
        case BlendMode::luminosity:
            return CM::CompositionMode_SourceOver;
    }
    return CM::CompositionMode_SourceOver;
}

// ---- ColorFilter

ColorFilter ColorFilter::mode(Color color, BlendMode blendMode) {
    ColorFilter f;
    f.kind_ = Kind::mode;
    f.color_ = color;
    f.blendMode_ = blendMode;
    return f;
}

ColorFilter ColorFilter::matrix(const std::array<double, 20>& m) {
    ColorFilter f;
    f.kind_ = Kind::matrix;
    f.matrix_ = m;
    return f;
}

ColorFilter ColorFilter::linearToSrgbGamma() {
    ColorFilter f;
    f.kind_ = Kind::linearToSrgbGamma;
    return f;
}

ColorFilter ColorFilter::srgbToLinearGamma() {
    ColorFilter f;
    f.kind_ = Kind::srgbToLinearGamma;
    return f;
}

namespace {

double toSrgb(double v) {
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}
double toLinear(double v) {
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Premultiplied composite of source s over destination d (both premultiplied 0..1) with a blend mode,
// used for mode colour filters where the source is the filter colour and the destination the pixel.
void blendPremul(BlendMode mode, const double s[4], const double d[4], double out[4]) {
    // Channel order r, g, b, a.
    double sa = s[3], da = d[3];
    auto porterDuff = [&](double fs, double fd) {
        for (int i = 0; i < 4; ++i) out[i] = s[i] * fs + d[i] * fd;
    };
    auto separable = [&](auto B) {
        for (int i = 0; i < 3; ++i) {
            double cs = sa > 0 ? s[i] / sa : 0, cd = da > 0 ? d[i] / da : 0;
            out[i] = (1 - da) * s[i] + (1 - sa) * d[i] + sa * da * B(cs, cd);
        }
        out[3] = sa + da - sa * da;
    };
    switch (mode) {
        case BlendMode::clear:
            porterDuff(0, 0);
            break;
        case BlendMode::src:
            porterDuff(1, 0);
            break;
        case BlendMode::dst:
            porterDuff(0, 1);
            break;
        case BlendMode::dstOver:
            porterDuff(1 - da, 1);
            break;
        case BlendMode::srcIn:
            porterDuff(da, 0);
            break;
        case BlendMode::dstIn:
            porterDuff(0, sa);
            break;
        case BlendMode::srcOut:
            porterDuff(1 - da, 0);
            break;
        case BlendMode::dstOut:
            porterDuff(0, 1 - sa);
            break;
        case BlendMode::srcATop:
            porterDuff(da, 1 - sa);
            break;
        case BlendMode::dstATop:
            porterDuff(1 - da, sa);
            break;
        case BlendMode::xor_:
            porterDuff(1 - da, 1 - sa);
            break;
        case BlendMode::plus:
            for (int i = 0; i < 4; ++i) out[i] = std::min(1.0, s[i] + d[i]);
            break;
        case BlendMode::modulate:
            for (int i = 0; i < 4; ++i) out[i] = s[i] * d[i];
            break;
        case BlendMode::multiply:
            separable([](double a, double b) { return a * b; });
            break;
        case BlendMode::screen:
            separable([](double a, double b) { return a + b - a * b; });
            break;
        case BlendMode::darken:
            separable([](double a, double b) { return std::min(a, b); });
            break;
        case BlendMode::lighten:
            separable([](double a, double b) { return std::max(a, b); });
            break;
        case BlendMode::difference:
            separable([](double a, double b) { return std::abs(a - b); });
            break;
        case BlendMode::exclusion:
            separable([](double a, double b) { return a + b - 2 * a * b; });
            break;
        case BlendMode::overlay:
            separable([](double a, double b) { return b <= 0.5 ? 2 * a * b : 1 - 2 * (1 - a) * (1 - b); });
            break;
        case BlendMode::hardLight:
            separable([](double a, double b) { return a <= 0.5 ? 2 * a * b : 1 - 2 * (1 - a) * (1 - b); });
            break;
        default:
            porterDuff(1, 1 - sa);
            break;  // srcOver and the modes approximated by it
    }
    for (int i = 0; i < 4; ++i) out[i] = std::clamp(out[i], 0.0, 1.0);
}

// Filters one straight-alpha pixel (components 0..1, order r, g, b, a).
void filterStraight(const ColorFilter& f, double px[4]) {
    switch (f.kind()) {
        case ColorFilter::Kind::matrix: {
            const auto& m = f.matrixValues();
            double in[4] = {px[0], px[1], px[2], px[3]};
            for (int row = 0; row < 4; ++row) {
                const double* r = &m[row * 5];
                px[row] = std::clamp(r[0] * in[0] + r[1] * in[1] + r[2] * in[2] + r[3] * in[3] + r[4] / 255.0,
                                     0.0, 1.0);
            }
            break;
        }
        case ColorFilter::Kind::linearToSrgbGamma:
            for (int i = 0; i < 3; ++i) px[i] = toSrgb(px[i]);
            break;
        case ColorFilter::Kind::srgbToLinearGamma:
            for (int i = 0; i < 3; ++i) px[i] = toLinear(px[i]);
            break;
        case ColorFilter::Kind::mode: {
            Color c = f.color();
            double s[4] = {c.r() * c.a(), c.g() * c.a(), c.b() * c.a(), c.a()};
            double d[4] = {px[0] * px[3], px[1] * px[3], px[2] * px[3], px[3]};
            double o[4];
            blendPremul(f.blendMode(), s, d, o);
            px[3] = o[3];
            for (int i = 0; i < 3; ++i) px[i] = o[3] > 0 ? o[i] / o[3] : 0;
            break;
        }
    }
}

}  // namespace

Color ColorFilter::apply(Color c) const {
    double px[4] = {c.r(), c.g(), c.b(), c.a()};
    filterStraight(*this, px);
    return Color::from(px[3], px[0], px[1], px[2], c.colorSpace());
}

void ColorFilter::applyTo(QImage& image) const {
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Many pixels share a colour (flat fills, transparent areas): remember the last result.
    QRgb lastIn = 0, lastOut = 0;
    bool haveLast = false;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            QRgb p = line[x];
            if (haveLast && p == lastIn) {
                line[x] = lastOut;
                continue;
            }
            int a = qAlpha(p);
            double px[4] = {0, 0, 0, a / 255.0};
            if (a > 0) {
                px[0] = qRed(p) / double(a);
                px[1] = qGreen(p) / double(a);
                px[2] = qBlue(p) / double(a);
            }
            filterStraight(*this, px);
            int oa = colorChannelToInt(px[3]);
            QRgb out = qRgba(int(std::lround(px[0] * oa)), int(std::lround(px[1] * oa)),
                             int(std::lround(px[2] * oa)), oa);
            lastIn = p;
            lastOut = out;
            haveLast = true;
            line[x] = out;
        }
    }
}

// ---- Paint

namespace {
Qt::PenCapStyle capFor(StrokeCap c) {
    switch (c) {
        case StrokeCap::round:
            return Qt::RoundCap;
        case StrokeCap::square:
            return Qt::SquareCap;
        default:
            return Qt::FlatCap;
    }
}
Qt::PenJoinStyle joinFor(StrokeJoin j) {
    switch (j) {
        case StrokeJoin::round:
            return Qt::RoundJoin;
        case StrokeJoin::bevel:
            return Qt::BevelJoin;
        default:
            return Qt::SvgMiterJoin;
    }
}
}  // namespace

QBrush Paint::toQBrush() const {
    if (shader) return shader->toBrush(color.a());
    return QBrush(color.toQt());
}

QPen Paint::toQPen() const {
    if (style != PaintingStyle::stroke) return QPen(Qt::NoPen);
    double w = std::isfinite(strokeWidth) && strokeWidth > 0 ? strokeWidth : 0.0;
    QPen pen(toQBrush(), w, Qt::SolidLine, capFor(strokeCap), joinFor(strokeJoin));
    pen.setCosmetic(w == 0.0);
    double limit = std::isfinite(strokeMiterLimit) && strokeMiterLimit >= 0 ? strokeMiterLimit : 4.0;
    pen.setMiterLimit(limit);
    return pen;
}

}  // namespace ui
