#pragma once
// BoxShadow: a shadow cast by a box (colour, offset, blur radius, spread), and the radius-to-sigma rule
// shared with the blur mask filter.

#include <optional>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"

namespace ui {

// How a blur spreads relative to the shape (mask filters and shadows).
enum class BlurStyle { normal, solid, outer, inner };

// The Gaussian sigma that visually matches a blur radius: radius * 0.57735 + 0.5 (0 for radius 0).
inline double convertRadiusToSigma(double radius) {
    return radius > 0 ? radius * 0.57735 + 0.5 : 0.0;
}

struct BoxShadow {
    Color color = Color::black();
    Offset offset{};
    double blurRadius = 0;
    double spreadRadius = 0;
    BlurStyle blurStyle = BlurStyle::normal;

    double blurSigma() const { return convertRadiusToSigma(blurRadius); }
    // Offset, blur and spread scaled by t; the colour stays.
    BoxShadow scale(double t) const {
        return {color, offset * t, blurRadius * t, spreadRadius * t, blurStyle};
    }
    bool operator==(const BoxShadow&) const = default;

    // Blur and spread never go below 0. An absent end is the other shadow scaled to nothing.
    static BoxShadow lerp(const BoxShadow& a, const BoxShadow& b, double t);
    static std::optional<BoxShadow> lerp(std::optional<BoxShadow> a, std::optional<BoxShadow> b, double t);
    // Pairs up shadows by index; extra shadows on the longer side fade out (or in) by scaling.
    static std::vector<BoxShadow> lerpList(const std::vector<BoxShadow>& a, const std::vector<BoxShadow>& b,
                                           double t);
};

}  // namespace ui
