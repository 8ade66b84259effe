#pragma once
// Box constraints: the range of sizes a parent allows a child. A bound may be infinite (unbounded) and
// may even be NaN when computed from bad input; nothing here converts to an integer, and clamping a NaN
// width yields the maximum (see clampDouble), so a NaN never leaks into a laid-out size unless a bound
// itself is NaN. Tests for "finite" treat NaN as not finite.

#include <optional>
#include <string>

#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/geometry.h"

namespace ui {

struct BoxConstraints {
    double minWidth = 0;
    double maxWidth = kInfinity;
    double minHeight = 0;
    double maxHeight = kInfinity;

    static constexpr BoxConstraints tight(Size s) { return {s.width, s.width, s.height, s.height}; }
    // Tight on the given axes, unconstrained (0..infinity) on the others.
    static BoxConstraints tightFor(std::optional<double> width = {}, std::optional<double> height = {}) {
        return {width.value_or(0), width.value_or(kInfinity), height.value_or(0), height.value_or(kInfinity)};
    }
    // Tight on each axis whose value is finite.
    static BoxConstraints tightForFinite(double width = kInfinity, double height = kInfinity) {
        bool w = std::isfinite(width), h = std::isfinite(height);
        return {w ? width : 0, w ? width : kInfinity, h ? height : 0, h ? height : kInfinity};
    }
    static constexpr BoxConstraints loose(Size s) { return {0, s.width, 0, s.height}; }
    // Tight to the given size on each axis, or to infinity where none is given (fills the parent).
    static BoxConstraints expand(std::optional<double> width = {}, std::optional<double> height = {}) {
        return {width.value_or(kInfinity), width.value_or(kInfinity), height.value_or(kInfinity),
                height.value_or(kInfinity)};
    }

    // Shrinks by the insets; the minimum never drops below 0 nor the maximum below the minimum.
    BoxConstraints deflate(const EdgeInsets& e) const {
        double h = e.horizontal(), v = e.vertical();
        double dMinW = std::max(0.0, minWidth - h), dMinH = std::max(0.0, minHeight - v);
        return {dMinW, std::max(dMinW, maxWidth - h), dMinH, std::max(dMinH, maxHeight - v)};
    }
    // Same maxima, minima 0.
    BoxConstraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
    // These constraints with each bound clamped into the range of `c` (so the result satisfies c).
    BoxConstraints enforce(const BoxConstraints& c) const {
        return {clampDouble(minWidth, c.minWidth, c.maxWidth), clampDouble(maxWidth, c.minWidth, c.maxWidth),
                clampDouble(minHeight, c.minHeight, c.maxHeight),
                clampDouble(maxHeight, c.minHeight, c.maxHeight)};
    }
    // Tight on the given axes, each value first clamped into these constraints.
    BoxConstraints tighten(std::optional<double> width = {}, std::optional<double> height = {}) const {
        BoxConstraints r = *this;
        if (width) r.minWidth = r.maxWidth = clampDouble(*width, minWidth, maxWidth);
        if (height) r.minHeight = r.maxHeight = clampDouble(*height, minHeight, maxHeight);
        return r;
    }
    BoxConstraints copyWith(std::optional<double> minW = {}, std::optional<double> maxW = {},
                            std::optional<double> minH = {}, std::optional<double> maxH = {}) const {
        return {minW.value_or(minWidth), maxW.value_or(maxWidth), minH.value_or(minHeight),
                maxH.value_or(maxHeight)};
    }
    BoxConstraints flipped() const { return {minHeight, maxHeight, minWidth, maxWidth}; }
    BoxConstraints widthConstraints() const { return {minWidth, maxWidth, 0, kInfinity}; }
    BoxConstraints heightConstraints() const { return {0, kInfinity, minHeight, maxHeight}; }

    double constrainWidth(double width = kInfinity) const { return clampDouble(width, minWidth, maxWidth); }
    double constrainHeight(double height = kInfinity) const {
        return clampDouble(height, minHeight, maxHeight);
    }
    Size constrain(Size s) const { return {constrainWidth(s.width), constrainHeight(s.height)}; }
    Size constrainDimensions(double w, double h) const { return {constrainWidth(w), constrainHeight(h)}; }
    // Constrains the size while keeping its aspect ratio where the bounds allow; a tight box wins.
    Size constrainSizeAndAttemptToPreserveAspectRatio(Size s) const;
    // The largest and smallest sizes these constraints allow.
    Size biggest() const { return {constrainWidth(), constrainHeight()}; }
    Size smallest() const { return {constrainWidth(0), constrainHeight(0)}; }

    bool hasTightWidth() const { return minWidth >= maxWidth; }
    bool hasTightHeight() const { return minHeight >= maxHeight; }
    bool isTight() const { return hasTightWidth() && hasTightHeight(); }
    // Bounded means a finite maximum; a NaN maximum counts as unbounded.
    bool hasBoundedWidth() const { return maxWidth < kInfinity; }
    bool hasBoundedHeight() const { return maxHeight < kInfinity; }
    bool hasInfiniteWidth() const { return minWidth >= kInfinity; }
    bool hasInfiniteHeight() const { return minHeight >= kInfinity; }
    // 0 <= min <= max on both axes (false when any bound is NaN).
    bool isNormalized() const {
        return minWidth >= 0 && minWidth <= maxWidth && minHeight >= 0 && minHeight <= maxHeight;
    }
    // A normalised copy: negative minima become 0 and a maximum below its minimum rises to it.
    BoxConstraints normalize() const {
        if (isNormalized()) return *this;
        double minW = minWidth >= 0 ? minWidth : 0, minH = minHeight >= 0 ? minHeight : 0;
        return {minW, minW > maxWidth ? minW : maxWidth, minH, minH > maxHeight ? minH : maxHeight};
    }
    bool isSatisfiedBy(Size s) const {
        return minWidth <= s.width && s.width <= maxWidth && minHeight <= s.height && s.height <= maxHeight;
    }

    BoxConstraints operator*(double f) const {
        return {minWidth * f, maxWidth * f, minHeight * f, maxHeight * f};
    }
    BoxConstraints operator/(double f) const {
        return {minWidth / f, maxWidth / f, minHeight / f, maxHeight / f};
    }
    // Exact comparison; two NaN bounds compare unequal (a NaN is always a change).
    bool operator==(const BoxConstraints&) const = default;

    // Interpolates each bound; an infinite bound stays infinite when both ends are, and a pair of one
    // finite and one infinite bound switches from a to b at t = 0.5. An absent end scales the other.
    static BoxConstraints lerp(const BoxConstraints& a, const BoxConstraints& b, double t);
    static std::optional<BoxConstraints> lerp(std::optional<BoxConstraints> a,
                                              std::optional<BoxConstraints> b, double t);

    // "BoxConstraints(w=100.0, 0.0<=h<=Infinity)" style text for debugging and errors.
    std::string toString() const;
};

}  // namespace ui
