#pragma once
// The design system's gradients, described against the box they fill (as in CSS and SVG) and resolved
// at paint time: SvgLinearGradient (between two fractional points of the box), SvgRadialGradient (a
// circle centred in the box, radius = box width x radiusFactor), SvgAngleGradient (across the box at an
// angle; 0 = left to right, 90 = bottom to top) and CssLinearGradient (CSS linear-gradient with CSS stop
// positions and premultiplied transitions). They are toolkit gradients, so they can stand in any
// decoration; fillFor(rect) gives the ResolvedFill for a box.
//
//   auto g = SvgAngleGradient::make({.colors = {top, bottom}, .degrees = 90});
//   if (auto fill = g->fillFor(rect)) fill->applyTo(paint);

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/design_system/painting/gradient_fills.h"
#include "toolkit/painting/gradient.h"

namespace hv {

class HvGradient : public ui::Gradient, public std::enable_shared_from_this<HvGradient> {
public:
    explicit HvGradient(std::vector<ui::Color> colors, std::vector<double> stops)
        : colors_(std::move(colors)), stops_(std::move(stops)) {}

    const std::vector<ui::Color>& colors() const override { return colors_; }
    // Empty when absent (evenly spaced).
    const std::vector<double>& stops() const override { return stops_; }
    ui::GradientTransformPtr transform() const override { return nullptr; }

    // Stop i: the i-th given stop when there is one, else i / (n - 1) (0 for a single colour).
    std::vector<GradientStop> resolveStops() const;
    // The fill for a box; none when the gradient gives none there.
    virtual std::optional<ResolvedFill> fillFor(const ui::Rect& rect) const = 0;
    virtual std::string toString() const = 0;

    // The fill's shader; otherwise a shader of the single colour (transparent without one).
    ui::ShaderPtr createShader(const ui::Rect& rect,
                               std::optional<ui::TextDirection> direction = {}) const override;
    // Nothing or another class: scaling, or the nearer of the two.
    ui::GradientPtr lerpFrom(const ui::GradientPtr& a, double t) const override;
    ui::GradientPtr lerpTo(const ui::GradientPtr& b, double t) const override;

protected:
    // Interpolation between two gradients of this class.
    virtual ui::GradientPtr lerpSame(const HvGradient& a, const HvGradient& b, double t) const = 0;
    std::vector<ui::Color> scaledColors(double t) const;

private:
    std::vector<ui::Color> colors_;
    std::vector<double> stops_;
};

using HvGradientPtr = std::shared_ptr<const HvGradient>;

// Colours and stops of two SVG gradients at t (pairwise when the stop counts agree, else over the union
// of their offsets); `nearer` supplies them when either has no colours.
void lerpSvgStops(const HvGradient& a, const HvGradient& b, double t, std::vector<ui::Color>& colors,
                  std::vector<double>& stops);

struct SvgLinearGradientProps {
    std::vector<ui::Color> colors{};
    std::vector<double> stops{};
    GradientCoords coords{0, 0, 1, 0};
    bool snapToPixels = true;
};

class SvgLinearGradient final : public HvGradient {
public:
    using Props = SvgLinearGradientProps;
    explicit SvgLinearGradient(Props p)
        : HvGradient(std::move(p.colors), std::move(p.stops)),
          coords_(p.coords),
          snapToPixels_(p.snapToPixels) {}
    static std::shared_ptr<const SvgLinearGradient> make(Props p) {
        return std::make_shared<const SvgLinearGradient>(std::move(p));
    }
    const GradientCoords& coords() const { return coords_; }
    bool snapToPixels() const { return snapToPixels_; }

    std::optional<ResolvedFill> fillFor(const ui::Rect& rect) const override;
    ui::GradientPtr scale(double t) const override;
    bool equals(const ui::Gradient& other) const override;
    std::string toString() const override;

protected:
    ui::GradientPtr lerpSame(const HvGradient& a, const HvGradient& b, double t) const override;

private:
    GradientCoords coords_;
    bool snapToPixels_;
};

struct SvgRadialGradientProps {
    std::vector<ui::Color> colors{};
    std::vector<double> stops{};
    double radiusFactor = 0.5;
    bool snapToPixels = true;
};

class SvgRadialGradient final : public HvGradient {
public:
    using Props = SvgRadialGradientProps;
    explicit SvgRadialGradient(Props p)
        : HvGradient(std::move(p.colors), std::move(p.stops)),
          radiusFactor_(p.radiusFactor),
          snapToPixels_(p.snapToPixels) {}
    static std::shared_ptr<const SvgRadialGradient> make(Props p) {
        return std::make_shared<const SvgRadialGradient>(std::move(p));
    }
    double radiusFactor() const { return radiusFactor_; }
    bool snapToPixels() const { return snapToPixels_; }

    std::optional<ResolvedFill> fillFor(const ui::Rect& rect) const override;
    ui::GradientPtr scale(double t) const override;
    bool equals(const ui::Gradient& other) const override;
    std::string toString() const override;

protected:
    ui::GradientPtr lerpSame(const HvGradient& a, const HvGradient& b, double t) const override;

private:
    double radiusFactor_;
    bool snapToPixels_;
};

struct SvgAngleGradientProps {
    std::vector<ui::Color> colors{};
    std::vector<double> stops{};
    double degrees = 0;
    bool snapToPixels = true;
};

class SvgAngleGradient final : public HvGradient {
public:
    using Props = SvgAngleGradientProps;
    explicit SvgAngleGradient(Props p)
        : HvGradient(std::move(p.colors), std::move(p.stops)),
          degrees_(p.degrees),
          snapToPixels_(p.snapToPixels) {}
    static std::shared_ptr<const SvgAngleGradient> make(Props p) {
        return std::make_shared<const SvgAngleGradient>(std::move(p));
    }
    double degrees() const { return degrees_; }
    bool snapToPixels() const { return snapToPixels_; }

    std::optional<ResolvedFill> fillFor(const ui::Rect& rect) const override;
    ui::GradientPtr scale(double t) const override;
    bool equals(const ui::Gradient& other) const override;
    std::string toString() const override;

protected:
    ui::GradientPtr lerpSame(const HvGradient& a, const HvGradient& b, double t) const override;

private:
    double degrees_;
    bool snapToPixels_;
};

struct CssLinearGradientProps {
    std::vector<ui::Color> colors{};
    // Fractions of the box; absent start is (0.5, 0), absent end (0.5, 1) (top to bottom).
    std::optional<ui::Offset> start = std::nullopt;
    std::optional<ui::Offset> end = std::nullopt;
    // CSS stop positions, one per colour; absent entries are placed by the CSS rules.
    std::optional<std::vector<std::optional<double>>> locations = std::nullopt;
};

class CssLinearGradient final : public HvGradient {
public:
    using Props = CssLinearGradientProps;
    explicit CssLinearGradient(Props p)
        : HvGradient(std::move(p.colors), {}),
          start_(p.start),
          end_(p.end),
          locations_(std::move(p.locations)) {}
    static std::shared_ptr<const CssLinearGradient> make(Props p) {
        return std::make_shared<const CssLinearGradient>(std::move(p));
    }
    const std::optional<ui::Offset>& start() const { return start_; }
    const std::optional<ui::Offset>& end() const { return end_; }
    const std::optional<std::vector<std::optional<double>>>& locations() const { return locations_; }

    std::optional<ResolvedFill> fillFor(const ui::Rect& rect) const override;
    ui::GradientPtr scale(double t) const override;
    bool equals(const ui::Gradient& other) const override;
    std::string toString() const override;

protected:
    ui::GradientPtr lerpSame(const HvGradient& a, const HvGradient& b, double t) const override;

private:
    std::optional<ui::Offset> start_;
    std::optional<ui::Offset> end_;
    std::optional<std::vector<std::optional<double>>> locations_;
};

// A copy of an SVG gradient with pixel snapping off (any other gradient is returned unchanged).
ui::GradientPtr withoutSnap(const ui::GradientPtr& gradient);

// End points of a gradient line through the centre of a box at an angle (degrees, 0 = left to right,
// counter-clockwise), reaching just to the box corners as in CSS.
std::pair<ui::Offset, ui::Offset> angleEndpoints(ui::Size size, double degrees);
// The CSS direction (0 = towards the top, clockwise) of a start and end fraction; 180 when both absent.
double cssAngle(std::optional<ui::Offset> start, std::optional<ui::Offset> end);
// CSS colour-stop fix-up of n positions.
std::vector<double> cssStopPositions(std::size_t n,
                                     const std::optional<std::vector<std::optional<double>>>& locations);
// Stops whose transitions behave as if interpolated with premultiplied alpha.
std::vector<GradientStop> premultipliedStops(const std::vector<GradientStop>& stops);
std::optional<ResolvedFill> cssFill(const std::vector<ui::Color>& colors, std::optional<ui::Offset> start,
                                    std::optional<ui::Offset> end,
                                    const std::optional<std::vector<std::optional<double>>>& locations,
                                    ui::Offset origin, ui::Size size);

}  // namespace hv
