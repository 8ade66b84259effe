#include "toolkit/painting/shader.h"

#include <QBrush>
#include <QConicalGradient>
#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkit/painting/content_hash.h"
#include "toolkit/painting/gradient.h"

namespace ui {

namespace {

constexpr double kPi = 3.14159265358979323846;

std::vector<double> resolveStops(const std::vector<Color>& colors, std::vector<double> stops) {
    if (stops.empty()) {
        size_t n = colors.size();
        for (size_t i = 0; i < n; ++i) stops.push_back(n > 1 ? double(i) / double(n - 1) : 0.0);
        return stops;
    }
    if (stops.size() != colors.size())
        throw std::invalid_argument("gradient: " + std::to_string(stops.size()) + " stops for " +
                                    std::to_string(colors.size()) + " colours");
    double last = 0.0;
    for (double& s : stops) {
        s = std::isnan(s) ? last : std::clamp(s, 0.0, 1.0);
        s = std::max(s, last);
        last = s;
    }
    return stops;
}

QColor withOpacity(Color c, double opacity) {
    QColor q = c.toQt();
    if (opacity < 1.0)
        q.setAlphaF(float(q.alphaF() * std::clamp(std::isnan(opacity) ? 1.0 : opacity, 0.0, 1.0)));
    return q;
}

QGradient::Spread spreadFor(TileMode m) {
    switch (m) {
        case TileMode::repeated:
            return QGradient::RepeatSpread;
        case TileMode::mirror:
            return QGradient::ReflectSpread;
        default:
            return QGradient::PadSpread;
    }
}

// Applies a tile mode to a gradient parameter; nullopt means transparent (decal outside 0..1).
std::optional<double> tile(double t, TileMode m) {
    switch (m) {
        case TileMode::clamp:
            return std::clamp(t, 0.0, 1.0);
        case TileMode::decal:
            if (t < 0 || t > 1) return std::nullopt;
            return t;
        case TileMode::repeated:
            return t - std::floor(t);
        case TileMode::mirror: {
            double f = std::fmod(std::abs(t), 2.0);
            return f > 1 ? 2 - f : f;
        }
    }
    return t;
}

// QGradient keeps one colour per position (a repeated position replaces the earlier stop), which would
// turn hard edges into blends. Spread the positions by a hair so every stop survives.
void setStrictStops(QGradient& g, QGradientStops qs) {
    const double eps = 1e-6;
    int n = int(qs.size());
    for (int i = 0; i < n; ++i) qs[i].first = std::clamp(qs[i].first, 0.0, 1.0) * (1 - n * eps) + i * eps;
    g.setStops(qs);
}

void setStops(QGradient& g, const std::vector<Color>& colors, const std::vector<double>& stops,
              double opacity, double scale = 1.0, double shift = 0.0) {
    QGradientStops qs;
    for (size_t i = 0; i < colors.size(); ++i)
        qs.append({stops[i] * scale + shift, withOpacity(colors[i], opacity)});
    if (colors.size() == 1) qs.append({1.0 * scale + shift, withOpacity(colors[0], opacity)});
    setStrictStops(g, qs);
}

}  // namespace

std::shared_ptr<const GradientShader> GradientShader::linear(Offset from, Offset to,
                                                             std::vector<Color> colors,
                                                             std::vector<double> stops, TileMode tileMode,
                                                             std::optional<Matrix4> transform) {
    auto s = std::make_shared<GradientShader>();
    s->kind_ = Kind::linear;
    s->stops_ = resolveStops(colors, std::move(stops));
    s->colors_ = std::move(colors);
    s->tileMode_ = tileMode;
    s->transform_ = transform;
    s->p0_ = from;
    s->p1_ = to;
    return s;
}

std::shared_ptr<const GradientShader> GradientShader::radial(
    Offset center, double radius, std::vector<Color> colors, std::vector<double> stops, TileMode tileMode,
    std::optional<Matrix4> transform, std::optional<Offset> focal, double focalRadius) {
    auto s = std::make_shared<GradientShader>();
    s->kind_ = Kind::radial;
    s->stops_ = resolveStops(colors, std::move(stops));
    s->colors_ = std::move(colors);
    s->tileMode_ = tileMode;
    s->transform_ = transform;
    s->p0_ = center;
    s->r0_ = radius;
    if (focal && !(*focal == center && focalRadius == 0)) {
        s->focal_ = focal;
        s->r1_ = focalRadius;
    }
    return s;
}

std::shared_ptr<const GradientShader> GradientShader::sweep(Offset center, std::vector<Color> colors,
                                                            std::vector<double> stops, TileMode tileMode,
                                                            double startAngle, double endAngle,
                                                            std::optional<Matrix4> transform) {
    auto s = std::make_shared<GradientShader>();
    s->kind_ = Kind::sweep;
    s->stops_ = resolveStops(colors, std::move(stops));
    s->colors_ = std::move(colors);
    s->tileMode_ = tileMode;
    s->transform_ = transform;
    s->p0_ = center;
    s->a0_ = startAngle;
    s->a1_ = endAngle;
    return s;
}

std::uint64_t Shader::contentHash() const {
    return ContentHash().add(static_cast<const void*>(this)).value();
}

std::uint64_t GradientShader::contentHash() const {
    ContentHash h(0x47524144ull);
    h.add(static_cast<int>(kind_)).add(static_cast<int>(tileMode_));
    for (const Color& c : colors_) h.add(std::uint64_t(c.value())).add(static_cast<int>(c.colorSpace()));
    h.add(static_cast<std::uint64_t>(colors_.size()));
    for (double s : stops_) h.add(s);
    h.add(transform_.has_value());
    if (transform_)
        for (double v : transform_->storage()) h.add(v);
    h.add(p0_).add(p1_).add(r0_).add(r1_).add(focal_.has_value());
    if (focal_) h.add(*focal_);
    return h.add(a0_).add(a1_).value();
}

QBrush GradientShader::toBrush(double opacity) const {
    if (colors_.empty()) return QBrush(Qt::NoBrush);
    QTransform userTransform = transform_ ? transform_->toQTransform() : QTransform();
    bool decal = tileMode_ == TileMode::decal;
    switch (kind_) {
        case Kind::linear: {
            QLinearGradient g;
            if (decal) {
                // Widen the gradient line threefold and keep the real range in the middle third, with
                // transparent guards that the pad spread carries outwards.
                Offset d = p1_ - p0_;
                g.setStart((p0_ - d).toQt());
                g.setFinalStop((p1_ + d).toQt());
                setStops(g, colors_, stops_, opacity, 1.0 / 3.0, 1.0 / 3.0);
                QGradientStops qs = g.stops();
                qs.prepend({1.0 / 3.0 - 1e-4, Qt::transparent});
                qs.append({2.0 / 3.0 + 1e-4, Qt::transparent});
                setStrictStops(g, qs);
            } else {
                g.setStart(p0_.toQt());
                g.setFinalStop(p1_.toQt());
                setStops(g, colors_, stops_, opacity);
            }
            g.setSpread(spreadFor(tileMode_));
            QBrush b(g);
            b.setTransform(userTransform);
            return b;
        }
        case Kind::radial: {
            QRadialGradient g;
            if (focal_) {
                g = QRadialGradient(p0_.toQt(), r0_, focal_->toQt(), r1_);
                setStops(g, colors_, stops_, opacity);
            } else if (decal) {
                g = QRadialGradient(p0_.toQt(), r0_ * 2);
                setStops(g, colors_, stops_, opacity, 0.5);
                QGradientStops qs = g.stops();
                qs.append({0.5 + 1e-4, Qt::transparent});
                setStrictStops(g, qs);
            } else {
                g = QRadialGradient(p0_.toQt(), r0_);
                setStops(g, colors_, stops_, opacity);
            }
            g.setSpread(spreadFor(tileMode_));
            QBrush b(g);
            b.setTransform(userTransform);
            return b;
        }
        case Kind::sweep: {
            // Qt's conical gradient runs counter-clockwise on screen from its angle over one full turn; a
            // vertical flip makes it clockwise. The start/end range and tile mode are baked into stops
            // over the full turn, with doubled stops at every discontinuity.
            double span = a1_ - a0_;
            auto colorAt = [&](double u) -> QColor {
                double theta = u * 2 * kPi;
                double t = span != 0 ? (theta - a0_) / span : 0.0;
                auto tt = tile(t, tileMode_);
                if (!tt) return Qt::transparent;
                return withOpacity(sampleGradient(colors_, stops_, *tt), opacity);
            };
            std::vector<double> marks{0.0, 1.0};
            auto addAngle = [&](double theta) {
                double u = theta / (2 * kPi);
                if (u >= 0 && u <= 1) marks.push_back(u);
            };
            if (span != 0) {
                // Every stop position over every repetition that can fall within one turn.
                int reps = int(std::min(1000.0, std::ceil(2 * kPi / std::abs(span)) + 2));
                for (int k = -reps; k <= reps; ++k)
                    for (double st : stops_) addAngle(a0_ + (st + k) * span);
                // Sample between marks too, so that long spans keep their curvature in the premultiplied
                // interpolation Qt does between stops.
                for (int i = 1; i < 64; ++i) marks.push_back(i / 64.0);
            }
            std::sort(marks.begin(), marks.end());
            marks.erase(std::unique(marks.begin(), marks.end()), marks.end());
            QGradientStops qs;
            const double eps = 1e-7;
            for (double u : marks) {
                QColor left = colorAt(std::max(0.0, u - eps)), right = colorAt(std::min(1.0, u + eps));
                if (u > 0 && u < 1 && left != right) {
                    qs.append({std::max(0.0, u - eps), left});
                    qs.append({std::min(1.0, u + eps), right});
                } else {
                    qs.append({u, colorAt(u)});
                }
            }
            QConicalGradient g(QPointF(0, 0), 0);
            setStrictStops(g, qs);
            QBrush b(g);
            QTransform place;
            place.translate(p0_.dx, p0_.dy);
            place.scale(1, -1);
            b.setTransform(place * userTransform);
            return b;
        }
    }
    return QBrush(Qt::NoBrush);
}

}  // namespace ui
