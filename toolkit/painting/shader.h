#pragma once
// Shader: what a Paint fills or strokes with instead of its plain colour. GradientShader covers the
// linear, radial, two-point conical and sweep kinds in device-independent (local) coordinates with an
// optional 4x4 transform. A paint's colour alpha modulates its shader: toBrush(opacity) multiplies the
// shader's alpha by that opacity.
//
// Tile modes: clamp, repeated and mirror map onto Qt's pad/repeat/reflect spreads; decal (transparent
// outside the range) is emulated for linear, plain radial and sweep shaders, and treated as clamp for
// two-point conical ones. Hard stops (two stops at one position) stay hard.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"

class QBrush;

namespace ui {

enum class TileMode { clamp, repeated, mirror, decal };

class Shader {
public:
    virtual ~Shader() = default;
    // The Qt brush for this shader, its alpha multiplied by opacity (0..1).
    virtual QBrush toBrush(double opacity = 1.0) const = 0;
    // Equal for shaders that paint the same. By default the shader's identity: whoever compares keeps
    // both shaders alive, so two live shaders never share it.
    virtual std::uint64_t contentHash() const;
};
using ShaderPtr = std::shared_ptr<const Shader>;

class GradientShader final : public Shader {
public:
    enum class Kind { linear, radial, sweep };

    // `stops` empty means evenly spaced; otherwise it must have one entry per colour
    // (std::invalid_argument otherwise). Stops are clamped into 0..1 and made non-decreasing.
    static std::shared_ptr<const GradientShader> linear(Offset from, Offset to, std::vector<Color> colors,
                                                        std::vector<double> stops = {},
                                                        TileMode tileMode = TileMode::clamp,
                                                        std::optional<Matrix4> transform = {});
    // With a focal point (and focal radius) the gradient is two-point conical: it runs from the circle
    // (focal, focalRadius) to the circle (center, radius).
    static std::shared_ptr<const GradientShader> radial(
        Offset center, double radius, std::vector<Color> colors, std::vector<double> stops = {},
        TileMode tileMode = TileMode::clamp, std::optional<Matrix4> transform = {},
        std::optional<Offset> focal = {}, double focalRadius = 0);
    // Angles in radians, clockwise from the positive x axis (y down); the colours run from startAngle to
    // endAngle.
    static std::shared_ptr<const GradientShader> sweep(Offset center, std::vector<Color> colors,
                                                       std::vector<double> stops = {},
                                                       TileMode tileMode = TileMode::clamp,
                                                       double startAngle = 0,
                                                       double endAngle = 2 * 3.14159265358979323846,
                                                       std::optional<Matrix4> transform = {});

    QBrush toBrush(double opacity = 1.0) const override;
    std::uint64_t contentHash() const override;

    Kind kind() const { return kind_; }
    const std::vector<Color>& colors() const { return colors_; }
    // Always one stop per colour (filled in when none were given).
    const std::vector<double>& stops() const { return stops_; }
    TileMode tileMode() const { return tileMode_; }
    const std::optional<Matrix4>& transform() const { return transform_; }
    Offset from() const { return p0_; }
    Offset to() const { return p1_; }
    Offset center() const { return p0_; }
    double radius() const { return r0_; }
    std::optional<Offset> focal() const { return focal_; }
    double focalRadius() const { return r1_; }
    double startAngle() const { return a0_; }
    double endAngle() const { return a1_; }

    // Construct through the factories.
    GradientShader() = default;

private:
    Kind kind_ = Kind::linear;
    std::vector<Color> colors_{};
    std::vector<double> stops_{};
    TileMode tileMode_ = TileMode::clamp;
    std::optional<Matrix4> transform_{};
    Offset p0_, p1_;
    double r0_ = 0, r1_ = 0;
    std::optional<Offset> focal_{};
    double a0_ = 0, a1_ = 0;
};

}  // namespace ui
