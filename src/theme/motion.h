#pragma once
// The client's own easing curves, beside the toolkit's: in-out quadratic, out cubic, in-out cubic and an in-out
// curve mirrored from the web's ease-in timing function, plus the linear curve.
//
//   auto controller = ui::AnimationController(...);
//   ui::CurvedAnimation({.parent = controller, .curve = hvInOutCubic});

#include <array>

#include "toolkit/animation/curves.h"

namespace hv {

// t < 0.5: 2t²; else 1 - (2 - 2t)² / 2.
class InOutQuadCurve final : public ui::Curve {
public:
    double transformInternal(double t) const override;
};

// 1 - (1 - t)³.
class OutCubicCurve final : public ui::Curve {
public:
    double transformInternal(double t) const override;
};

// t < 0.5: (2t)³ / 2; else 1 - (2(1 - t))³ / 2.
class InOutCubicCurve final : public ui::Curve {
public:
    double transformInternal(double t) const override;
};

// t < 0.5: ease(2t) / 2; else 1 - ease(2(1 - t)) / 2, with ease the cubic-bezier(0.42, 0, 1, 1)
// timing function.
class InOutEaseCurve final : public ui::Curve {
public:
    double transformInternal(double t) const override;
};

extern const ui::CurvePtr hvLinear;
extern const ui::CurvePtr hvInOutQuad;
extern const ui::CurvePtr hvOutCubic;
extern const ui::CurvePtr hvInOutCubic;
extern const ui::CurvePtr hvInOutEase;

namespace detail {

// A cubic-bezier timing function as the web evaluates it: a table of 11 samples of x(t), a guess from
// the table, then Newton-Raphson steps or bisection. y is solved for control points with y1 = 0 and
// y2 = 1 (the only ones the client uses).
class RnBezier {
public:
    RnBezier(double x1, double x2);
    double operator()(double x) const;

private:
    double xAt(double t) const;
    double slopeAt(double t) const;

    double a_, b_, c_;
    std::array<float, 11> samples_{};
};

// The ease-in timing function (0.42, 0, 1, 1), created on first use.
const RnBezier& easeInTiming();

}  // namespace detail

}  // namespace hv
