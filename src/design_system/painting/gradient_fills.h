#pragma once
// Fills resolved for a box: a gradient shader or a plain colour (ResolvedFill), and the builders that
// make them from gradient stops. Every builder gives no fill for an empty stop list, a plain colour for
// a single stop, and otherwise a shader with clamped edges; `origin` shifts the shader.
//
//   auto fill = resolveFill(rect, {0, 0, 0, 1}, {{0, top}, {1, bottom}});   // top to bottom
//   ui::Paint paint;
//   if (fill) fill->applyTo(paint);

#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/painting/paint.h"
#include "toolkit/painting/shader.h"

namespace hv {

struct GradientStop {
    double offset = 0;
    ui::Color color{};
    bool operator==(const GradientStop&) const = default;
    // "GradientStop(0.5, #FFFF9508)"
    std::string toString() const;
};

// Start (x1, y1) and end (x2, y2) of a linear gradient as fractions of the box (0, 0 top-left).
struct GradientCoords {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    bool operator==(const GradientCoords&) const = default;
};

// A shader, or a plain colour when there is no shader.
struct ResolvedFill {
    ui::ShaderPtr shader{};
    ui::Color color{};

    static ResolvedFill plain(ui::Color c) { return {nullptr, c}; }
    static ResolvedFill withShader(ui::ShaderPtr s) { return {std::move(s), ui::Color::white()}; }
    bool hasShader() const { return shader != nullptr; }
    // With a shader: sets the paint's shader (the paint colour's alpha still modulates it). Without:
    // clears the shader and sets the paint colour.
    void applyTo(ui::Paint& paint) const;
};

// Offsets clamped to 0..1 and made non-decreasing (each at least the previous one).
std::vector<GradientStop> normalizeGradientStops(const std::vector<GradientStop>& stops);
// The plain fill of the only stop when there is exactly one, else none.
std::optional<ResolvedFill> singleStopFill(const std::vector<GradientStop>& stops);
// The translation of an origin offset, or none for the zero offset.
std::optional<ui::Matrix4> originTranslation(ui::Offset origin);

// Linear, from (x1, y1) to (x2, y2) of the unit square mapped onto `rect`; a rectangle without area
// gives none; equal start and end points give the colour of the last stop.
std::optional<ResolvedFill> resolveFill(const ui::Rect& rect, const GradientCoords& coords,
                                        const std::vector<GradientStop>& stops, ui::Offset origin = {});
// Linear between two absolute points; equal points give the colour of the last stop.
std::optional<ResolvedFill> resolveGradientFill(ui::Offset from, ui::Offset to,
                                                const std::vector<GradientStop>& stops,
                                                ui::Offset origin = {});
// Radial around `center`; a radius not above 0 gives the colour of the last stop.
std::optional<ResolvedFill> radialFill(ui::Offset center, const std::vector<GradientStop>& stops,
                                       double radius, ui::Offset origin = {});

}  // namespace hv
