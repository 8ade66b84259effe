#pragma once
// Easing curves: a mapping of the unit interval onto itself (0 -> 0 and 1 -> 1 for the standard
// curves). Cubic Bézier curves are solved by bisection to within 0.001 of t, the standard way, so
// that motion matches the platform's reference curves exactly.

#include <memory>

namespace ui {

class Curve {
public:
    virtual ~Curve() = default;
    // transform(0) is 0 and transform(1) is 1; between them transformInternal decides.
    double transform(double t) const;
    virtual double transformInternal(double t) const { return t; }
};
using CurvePtr = std::shared_ptr<const Curve>;

class Linear final : public Curve {};

class Cubic final : public Curve {
public:
    constexpr Cubic(double a, double b, double c, double d) : a_(a), b_(b), c_(c), d_(d) {}
    double transformInternal(double t) const override;

private:
    double a_, b_, c_, d_;
};

// The curve `curve` squeezed into [begin, end]: 0 before, 1 after.
class Interval final : public Curve {
public:
    Interval(double begin, double end, CurvePtr curve = nullptr);
    double transformInternal(double t) const override;

private:
    double begin_, end_;
    CurvePtr curve_;
};

// 0 until `threshold`, then 1.
class Threshold final : public Curve {
public:
    explicit Threshold(double threshold) : threshold_(threshold) {}
    double transformInternal(double t) const override { return t < threshold_ ? 0.0 : 1.0; }

private:
    double threshold_;
};

// 1 - curve(1 - t): the curve played backwards in time.
class FlippedCurve final : public Curve {
public:
    explicit FlippedCurve(CurvePtr curve) : curve_(std::move(curve)) {}
    double transformInternal(double t) const override { return 1.0 - curve_->transform(1.0 - t); }

private:
    CurvePtr curve_;
};

// 1 - (1 - t)^2.
class DecelerateCurve final : public Curve {
public:
    double transformInternal(double t) const override { return 1.0 - (1.0 - t) * (1.0 - t); }
};

// Runs the curve `count` times over the interval.
class SawTooth final : public Curve {
public:
    explicit SawTooth(int count) : count_(count) {}
    double transformInternal(double t) const override;

private:
    int count_;
};

// The standard named curves with their exact control points.
namespace Curves {
extern const CurvePtr linear;
extern const CurvePtr decelerate;
extern const CurvePtr ease;            // (0.25, 0.1, 0.25, 1.0)
extern const CurvePtr easeIn;          // (0.42, 0.0, 1.0, 1.0)
extern const CurvePtr easeInSine;      // (0.47, 0.0, 0.745, 0.715)
extern const CurvePtr easeInQuad;      // (0.55, 0.085, 0.68, 0.53)
extern const CurvePtr easeInCubic;     // (0.55, 0.055, 0.675, 0.19)
extern const CurvePtr easeOut;         // (0.0, 0.0, 0.58, 1.0)
extern const CurvePtr easeOutSine;     // (0.39, 0.575, 0.565, 1.0)
extern const CurvePtr easeOutQuad;     // (0.25, 0.46, 0.45, 0.94)
extern const CurvePtr easeOutCubic;    // (0.215, 0.61, 0.355, 1.0)
extern const CurvePtr easeInOut;       // (0.42, 0.0, 0.58, 1.0)
extern const CurvePtr easeInOutSine;   // (0.445, 0.05, 0.55, 0.95)
extern const CurvePtr easeInOutQuad;   // (0.455, 0.03, 0.515, 0.955)
extern const CurvePtr easeInOutCubic;  // (0.645, 0.045, 0.355, 1.0)
extern const CurvePtr fastOutSlowIn;   // (0.4, 0.0, 0.2, 1.0)
}  // namespace Curves

}  // namespace ui
