#pragma once
// BorderSide: one side of a border (colour, width, style, stroke alignment).
// strokeAlign places the stroke relative to the edge: -1 inside (the default), 0 centred, 1 outside.

#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/painting/geometry.h"

namespace ui {

enum class BorderStyle { none, solid };

struct BorderSide {
    static constexpr double strokeAlignInside = -1.0;
    static constexpr double strokeAlignCenter = 0.0;
    static constexpr double strokeAlignOutside = 1.0;

    Color color = Color::black();
    double width = 1.0;
    BorderStyle style = BorderStyle::solid;
    double strokeAlign = strokeAlignInside;

    static BorderSide none() { return {Color::black(), 0.0, BorderStyle::none}; }

    bool isNone() const { return style == BorderStyle::none; }
    // How far the stroke reaches inside and outside the edge.
    double strokeInset() const { return width * (1 - (1 + strokeAlign) / 2); }
    double strokeOutset() const { return width * (1 + strokeAlign) / 2; }
    // Distance from the edge to the centre of the stroke (positive outwards).
    double strokeOffset() const { return width * strokeAlign / 2; }

    // Width scaled by t (clamped at 0); a scale to 0 or below turns the style to none.
    BorderSide scale(double t) const;
    BorderSide copyWith(std::optional<Color> c = {}, std::optional<double> w = {},
                        std::optional<BorderStyle> s = {}, std::optional<double> align = {}) const {
        return {c.value_or(color), w.value_or(width), s.value_or(style), align.value_or(strokeAlign)};
    }
    // Sides that can be merged end to end: same style, colour and stroke alignment (or either is none).
    static bool canMerge(const BorderSide& a, const BorderSide& b);
    // The two sides joined, widths added; only valid when canMerge.
    static BorderSide merge(const BorderSide& a, const BorderSide& b);

    bool operator==(const BorderSide&) const = default;

    // Interpolation of colour, width and alignment. When the styles differ, a side without a style
    // counts as its colour at alpha 0, so it fades in or out; a negative width gives none().
    static BorderSide lerp(const BorderSide& a, const BorderSide& b, double t);
};

}  // namespace ui
