#pragma once
// Gradients described relative to a box (the decoration protocol): LinearGradient, RadialGradient
// (optionally two-point conical through a focal point) and SweepGradient. createShader(rect, direction)
// places them on a rectangle; scale(t) fades their colours; lerpFrom/lerpTo let a gradient type
// interpolate with foreign kinds, and Gradient::lerp falls back to fading one out and the other in.
// Custom gradient types derive from Gradient and implement the same protocol.
//
// Build them with a props struct: LinearGradient::make({.begin = ..., .end = ..., .colors = {...}}).

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/painting/shader.h"

namespace ui {

// Transform applied to a gradient's shader, around the box it is painted into.
class GradientTransform {
public:
    virtual ~GradientTransform() = default;
    virtual std::optional<Matrix4> transform(const Rect& bounds,
                                             std::optional<TextDirection> direction) const = 0;
    virtual bool equals(const GradientTransform& other) const = 0;
};
using GradientTransformPtr = std::shared_ptr<const GradientTransform>;

// Rotation by radians around the centre of the box.
class GradientRotation final : public GradientTransform {
public:
    explicit GradientRotation(double radians) : radians_(radians) {}
    std::optional<Matrix4> transform(const Rect& bounds,
                                     std::optional<TextDirection> direction) const override;
    bool equals(const GradientTransform& other) const override;
    double radians() const { return radians_; }

private:
    double radians_{};
};

class Gradient;
using GradientPtr = std::shared_ptr<const Gradient>;

class Gradient {
public:
    virtual ~Gradient() = default;

    virtual const std::vector<Color>& colors() const = 0;
    // Empty when the colours are evenly spaced.
    virtual const std::vector<double>& stops() const = 0;
    virtual GradientTransformPtr transform() const = 0;

    virtual ShaderPtr createShader(const Rect& rect, std::optional<TextDirection> direction = {}) const = 0;
    // The same gradient with every colour's alpha scaled by t (t = 0: fully transparent).
    virtual GradientPtr scale(double t) const = 0;
    // Interpolation from a (which may be absent or of another type) to this; nullptr when not supported.
    virtual GradientPtr lerpFrom(const GradientPtr& a, double t) const;
    // Interpolation from this to b; nullptr when not supported.
    virtual GradientPtr lerpTo(const GradientPtr& b, double t) const;
    // Same type and same fields.
    virtual bool equals(const Gradient& other) const = 0;

    // Tries b.lerpFrom(a), then a.lerpTo(b); otherwise fades a out over the first half and b in over
    // the second. Either end may be null.
    static GradientPtr lerp(const GradientPtr& a, const GradientPtr& b, double t);

    // Stops filled in when absent (evenly spaced).
    std::vector<double> resolvedStops() const;
};

// Null-safe structural equality.
bool gradientsEqual(const GradientPtr& a, const GradientPtr& b);

struct LinearGradientProps {
    AlignmentGeometry begin = Alignment::centerLeft();
    AlignmentGeometry end = Alignment::centerRight();
    std::vector<Color> colors{};
    std::vector<double> stops{};
    TileMode tileMode = TileMode::clamp;
    GradientTransformPtr transform{};
};

class LinearGradient final : public Gradient {
public:
    explicit LinearGradient(LinearGradientProps props) : p_(std::move(props)) {}
    static std::shared_ptr<const LinearGradient> make(LinearGradientProps props) {
        return std::make_shared<const LinearGradient>(std::move(props));
    }
    const LinearGradientProps& props() const { return p_; }

    const std::vector<Color>& colors() const override { return p_.colors; }
    const std::vector<double>& stops() const override { return p_.stops; }
    GradientTransformPtr transform() const override { return p_.transform; }
    ShaderPtr createShader(const Rect& rect, std::optional<TextDirection> direction = {}) const override;
    GradientPtr scale(double t) const override;
    GradientPtr lerpFrom(const GradientPtr& a, double t) const override;
    GradientPtr lerpTo(const GradientPtr& b, double t) const override;
    bool equals(const Gradient& other) const override;

    static std::shared_ptr<const LinearGradient> lerp(const LinearGradient* a, const LinearGradient* b,
                                                      double t);

private:
    LinearGradientProps p_{};
};

struct RadialGradientProps {
    AlignmentGeometry center = Alignment::center();
    // Fraction of the shortest side of the box.
    double radius = 0.5;
    std::vector<Color> colors{};
    std::vector<double> stops{};
    TileMode tileMode = TileMode::clamp;
    // When set, a two-point conical gradient from the focal circle to the centre circle.
    std::optional<AlignmentGeometry> focal{};
    double focalRadius = 0.0;
    GradientTransformPtr transform{};
};

class RadialGradient final : public Gradient {
public:
    explicit RadialGradient(RadialGradientProps props) : p_(std::move(props)) {}
    static std::shared_ptr<const RadialGradient> make(RadialGradientProps props) {
        return std::make_shared<const RadialGradient>(std::move(props));
    }
    const RadialGradientProps& props() const { return p_; }

    const std::vector<Color>& colors() const override { return p_.colors; }
    const std::vector<double>& stops() const override { return p_.stops; }
    GradientTransformPtr transform() const override { return p_.transform; }
    ShaderPtr createShader(const Rect& rect, std::optional<TextDirection> direction = {}) const override;
    GradientPtr scale(double t) const override;
    GradientPtr lerpFrom(const GradientPtr& a, double t) const override;
    GradientPtr lerpTo(const GradientPtr& b, double t) const override;
    bool equals(const Gradient& other) const override;

    static std::shared_ptr<const RadialGradient> lerp(const RadialGradient* a, const RadialGradient* b,
                                                      double t);

private:
    RadialGradientProps p_{};
};

struct SweepGradientProps {
    AlignmentGeometry center = Alignment::center();
    // Radians, clockwise from the positive x axis.
    double startAngle = 0.0;
    double endAngle = 2 * 3.14159265358979323846;
    std::vector<Color> colors{};
    std::vector<double> stops{};
    TileMode tileMode = TileMode::clamp;
    GradientTransformPtr transform{};
};

class SweepGradient final : public Gradient {
public:
    explicit SweepGradient(SweepGradientProps props) : p_(std::move(props)) {}
    static std::shared_ptr<const SweepGradient> make(SweepGradientProps props) {
        return std::make_shared<const SweepGradient>(std::move(props));
    }
    const SweepGradientProps& props() const { return p_; }

    const std::vector<Color>& colors() const override { return p_.colors; }
    const std::vector<double>& stops() const override { return p_.stops; }
    GradientTransformPtr transform() const override { return p_.transform; }
    ShaderPtr createShader(const Rect& rect, std::optional<TextDirection> direction = {}) const override;
    GradientPtr scale(double t) const override;
    GradientPtr lerpFrom(const GradientPtr& a, double t) const override;
    GradientPtr lerpTo(const GradientPtr& b, double t) const override;
    bool equals(const Gradient& other) const override;

    static std::shared_ptr<const SweepGradient> lerp(const SweepGradient* a, const SweepGradient* b,
                                                     double t);

private:
    SweepGradientProps p_{};
};

// Interpolates two colour/stop lists: the result has the union of both stop sets, each end sampled at
// every stop (used by the gradient lerps; exposed for custom gradient types).
void interpolateColorsAndStops(const std::vector<Color>& aColors, const std::vector<double>& aStops,
                               const std::vector<Color>& bColors, const std::vector<double>& bStops, double t,
                               std::vector<Color>& outColors, std::vector<double>& outStops);
// The colour of a gradient at position s (0..1) given its colours and resolved stops.
Color sampleGradient(const std::vector<Color>& colors, const std::vector<double>& stops, double s);

}  // namespace ui
