#include "toolkit/animation/curves.h"

#include <algorithm>
#include <cmath>

namespace ui {

double Curve::transform(double t) const {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return transformInternal(t);
}

namespace {
double evaluateCubic(double a, double b, double m) {
    return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
}
constexpr double kCubicErrorBound = 0.001;
}  // namespace

double Cubic::transformInternal(double t) const {
    double start = 0.0;
    double end = 1.0;
    while (true) {
        const double midpoint = (start + end) / 2;
        const double estimate = evaluateCubic(a_, c_, midpoint);
        if (std::abs(t - estimate) < kCubicErrorBound) return evaluateCubic(b_, d_, midpoint);
        if (estimate < t) {
            start = midpoint;
        } else {
            end = midpoint;
        }
    }
}

Interval::Interval(double begin, double end, CurvePtr curve) : begin_(begin), end_(end), curve_(std::move(curve)) {}

double Interval::transformInternal(double t) const {
    t = std::clamp((t - begin_) / (end_ - begin_), 0.0, 1.0);
    if (t == 0.0 || t == 1.0) return t;
    return curve_ ? curve_->transform(t) : t;
}

double SawTooth::transformInternal(double t) const {
    t *= count_;
    return t - std::trunc(t);
}

namespace Curves {
const CurvePtr linear = std::make_shared<Linear>();
const CurvePtr decelerate = std::make_shared<DecelerateCurve>();
const CurvePtr ease = std::make_shared<Cubic>(0.25, 0.1, 0.25, 1.0);
const CurvePtr easeIn = std::make_shared<Cubic>(0.42, 0.0, 1.0, 1.0);
const CurvePtr easeInSine = std::make_shared<Cubic>(0.47, 0.0, 0.745, 0.715);
const CurvePtr easeInQuad = std::make_shared<Cubic>(0.55, 0.085, 0.68, 0.53);
const CurvePtr easeInCubic = std::make_shared<Cubic>(0.55, 0.055, 0.675, 0.19);
const CurvePtr easeOut = std::make_shared<Cubic>(0.0, 0.0, 0.58, 1.0);
const CurvePtr easeOutSine = std::make_shared<Cubic>(0.39, 0.575, 0.565, 1.0);
const CurvePtr easeOutQuad = std::make_shared<Cubic>(0.25, 0.46, 0.45, 0.94);
const CurvePtr easeOutCubic = std::make_shared<Cubic>(0.215, 0.61, 0.355, 1.0);
const CurvePtr easeInOut = std::make_shared<Cubic>(0.42, 0.0, 0.58, 1.0);
const CurvePtr easeInOutSine = std::make_shared<Cubic>(0.445, 0.05, 0.55, 0.95);
const CurvePtr easeInOutQuad = std::make_shared<Cubic>(0.455, 0.03, 0.515, 0.955);
const CurvePtr easeInOutCubic = std::make_shared<Cubic>(0.645, 0.045, 0.355, 1.0);
const CurvePtr fastOutSlowIn = std::make_shared<Cubic>(0.4, 0.0, 0.2, 1.0);
}  // namespace Curves

}  // namespace ui
