#include "src/theme/motion.h"

#include <cmath>
#include <memory>

namespace hv {

double InOutQuadCurve::transformInternal(double t) const {
    if (t < 0.5) return 2 * t * t;
    const double u = 2 - 2 * t;
    return 1 - u * u / 2;
}

double OutCubicCurve::transformInternal(double t) const {
    const double u = 1 - t;
    return 1 - u * u * u;
}

double InOutCubicCurve::transformInternal(double t) const {
    if (t < 0.5) return (2 * t) * (2 * t) * (2 * t) / 2;
    const double u = 2 * (1 - t);
    return 1 - u * u * u / 2;
}

double InOutEaseCurve::transformInternal(double t) const {
    const detail::RnBezier& ease = detail::easeInTiming();
    if (t < 0.5) return ease(2 * t) / 2;
    return 1 - ease(2 * (1 - t)) / 2;
}

const ui::CurvePtr hvLinear = std::make_shared<ui::Linear>();
const ui::CurvePtr hvInOutQuad = std::make_shared<InOutQuadCurve>();
const ui::CurvePtr hvOutCubic = std::make_shared<OutCubicCurve>();
const ui::CurvePtr hvInOutCubic = std::make_shared<InOutCubicCurve>();
const ui::CurvePtr hvInOutEase = std::make_shared<InOutEaseCurve>();

namespace detail {

namespace {
constexpr double sampleStep = 0.1;
constexpr double newtonMinSlope = 0.001;
constexpr int newtonIterations = 4;
constexpr double subdivisionPrecision = 0.0000001;
constexpr int subdivisionMaxIterations = 10;
}  // namespace

RnBezier::RnBezier(double x1, double x2) : a_(1 - 3 * x2 + 3 * x1), b_(3 * x2 - 6 * x1), c_(3 * x1) {
    for (std::size_t i = 0; i < samples_.size(); ++i) {
        samples_[i] = static_cast<float>(xAt(static_cast<double>(i) * sampleStep));
    }
}

double RnBezier::xAt(double t) const {
    return ((a_ * t + b_) * t + c_) * t;
}

double RnBezier::slopeAt(double t) const {
    return 3 * a_ * t * t + 2 * b_ * t + c_;
}

double RnBezier::operator()(double x) const {
    if (x == 0) return 0;
    if (x == 1) return 1;
    std::size_t i = 1;
    double intervalStart = 0;
    while (i != samples_.size() - 1 && samples_[i] <= x) {
        ++i;
        intervalStart += sampleStep;
    }
    const double below = samples_[i - 1];
    const double above = samples_[i];
    double t = intervalStart + (x - below) / (above - below) * sampleStep;

    const double slope = slopeAt(t);
    if (slope >= newtonMinSlope) {
        for (int k = 0; k < newtonIterations; ++k) {
            const double s = slopeAt(t);
            if (s == 0) break;
            t -= (xAt(t) - x) / s;
        }
    } else if (slope != 0) {
        double low = intervalStart;
        double high = intervalStart + sampleStep;
        int k = 0;
        double error = 0;
        do {
            t = low + (high - low) / 2;
            error = xAt(t) - x;
            if (error > 0) {
                high = t;
            } else {
                low = t;
            }
        } while (std::abs(error) > subdivisionPrecision && ++k < subdivisionMaxIterations);
    }
    return ((-2 * t + 3) * t) * t;
}

const RnBezier& easeInTiming() {
    static const RnBezier ease(0.42, 1.0);
    return ease;
}

}  // namespace detail

}  // namespace hv
