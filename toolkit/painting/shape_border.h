#pragma once
// ShapeBorder: the outline of a shape and how its border is painted. outerPath is the shape's outline,
// innerPath the outline inside the border; dimensions the space the border takes. scale(t) thickens or
// thins it; lerpFrom/lerpTo interpolate with other shapes, and ShapeBorder::lerp falls back to switching
// from a to b at t = 0.5 when neither side knows the other.
//
// OutlinedBorder: a shape border drawn with a single BorderSide, which can be swapped with copyWithSide.

#include <memory>
#include <optional>

#include "toolkit/painting/border_side.h"
#include "toolkit/painting/direction.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/paint.h"

namespace ui {

class Canvas;
class Path;

class ShapeBorder;
using ShapeBorderPtr = std::shared_ptr<const ShapeBorder>;

class ShapeBorder {
public:
    virtual ~ShapeBorder() = default;

    virtual EdgeInsetsGeometry dimensions() const = 0;
    virtual Path outerPath(const Rect& rect, std::optional<TextDirection> textDirection = {}) const = 0;
    virtual Path innerPath(const Rect& rect, std::optional<TextDirection> textDirection = {}) const = 0;
    // Paints the border (not the interior).
    virtual void paint(Canvas& canvas, const Rect& rect,
                       std::optional<TextDirection> textDirection = {}) const = 0;
    // Fills the shape; the default draws outerPath.
    virtual void paintInterior(Canvas& canvas, const Rect& rect, const Paint& paint,
                               std::optional<TextDirection> textDirection = {}) const;
    virtual bool preferPaintInterior() const { return false; }

    virtual ShapeBorderPtr scale(double t) const = 0;
    // Default: from/to nothing is scaling; other shapes are not known (nullptr).
    virtual ShapeBorderPtr lerpFrom(const ShapeBorderPtr& a, double t) const {
        return a ? nullptr : scale(t);
    }
    virtual ShapeBorderPtr lerpTo(const ShapeBorderPtr& b, double t) const {
        return b ? nullptr : scale(1.0 - t);
    }
    // Same type and same values.
    virtual bool equals(const ShapeBorder& other) const = 0;

    static ShapeBorderPtr lerp(const ShapeBorderPtr& a, const ShapeBorderPtr& b, double t);
};

bool shapeBordersEqual(const ShapeBorderPtr& a, const ShapeBorderPtr& b);

class OutlinedBorder : public ShapeBorder {
public:
    explicit OutlinedBorder(BorderSide side = BorderSide::none()) : side_(side) {}
    const BorderSide& side() const { return side_; }
    virtual std::shared_ptr<const OutlinedBorder> copyWithSide(const BorderSide& side) const = 0;
    EdgeInsetsGeometry dimensions() const override {
        return EdgeInsets::all(std::max(side_.strokeInset(), 0.0));
    }

protected:
    BorderSide side_{};
};
using OutlinedBorderPtr = std::shared_ptr<const OutlinedBorder>;

// Shape interpolation whose result is kept only when it is an outlined border (else nullptr).
OutlinedBorderPtr lerpOutlinedBorder(const OutlinedBorderPtr& a, const OutlinedBorderPtr& b, double t);

// A rectangle with rounded corners (BorderRadiusGeometry) and one side all round.
class RoundedRectangleBorder final : public OutlinedBorder {
public:
    explicit RoundedRectangleBorder(BorderSide side = BorderSide::none(), BorderRadiusGeometry radius = {})
        : OutlinedBorder(side), radius_(radius) {}
    const BorderRadiusGeometry& borderRadius() const { return radius_; }

    Path outerPath(const Rect& rect, std::optional<TextDirection> textDirection = {}) const override;
    Path innerPath(const Rect& rect, std::optional<TextDirection> textDirection = {}) const override;
    void paint(Canvas& canvas, const Rect& rect,
               std::optional<TextDirection> textDirection = {}) const override;
    void paintInterior(Canvas& canvas, const Rect& rect, const Paint& paint,
                       std::optional<TextDirection> textDirection = {}) const override;
    bool preferPaintInterior() const override { return true; }
    ShapeBorderPtr scale(double t) const override;
    ShapeBorderPtr lerpFrom(const ShapeBorderPtr& a, double t) const override;
    ShapeBorderPtr lerpTo(const ShapeBorderPtr& b, double t) const override;
    bool equals(const ShapeBorder& other) const override;
    std::shared_ptr<const OutlinedBorder> copyWithSide(const BorderSide& side) const override;

private:
    BorderRadiusGeometry radius_{};
};

// The largest circle centred in the rectangle (or, with eccentricity 1, the inscribed oval).
class CircleBorder final : public OutlinedBorder {
public:
    explicit CircleBorder(BorderSide side = BorderSide::none(), double eccentricity = 0.0)
        : OutlinedBorder(side), eccentricity_(eccentricity) {}
    double eccentricity() const { return eccentricity_; }

    Path outerPath(const Rect& rect, std::optional<TextDirection> textDirection = {}) const override;
    Path innerPath(const Rect& rect, std::optional<TextDirection> textDirection = {}) const override;
    void paint(Canvas& canvas, const Rect& rect,
               std::optional<TextDirection> textDirection = {}) const override;
    ShapeBorderPtr scale(double t) const override;
    ShapeBorderPtr lerpFrom(const ShapeBorderPtr& a, double t) const override;
    ShapeBorderPtr lerpTo(const ShapeBorderPtr& b, double t) const override;
    bool equals(const ShapeBorder& other) const override;
    std::shared_ptr<const OutlinedBorder> copyWithSide(const BorderSide& side) const override;

    // The circle's (or oval's) rectangle inside rect.
    Rect adjustRect(const Rect& rect) const;

private:
    double eccentricity_{};
};

}  // namespace ui
