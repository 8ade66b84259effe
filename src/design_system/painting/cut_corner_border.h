#pragma once
// CutCornerBorder: the outline of nearly every framed element (panels, cards, buttons, badges, tabs,
// clips): a rectangle whose corners are cut off at 45 degrees, with a stroke that lies inside the
// shape. It is a toolkit shape border (outer and inner paths, stroke painting, scaling, interpolation)
// and a PixelSnappedBorder, which tells painters and surfaces that it wants its offset snapped to the
// pixel grid. DashedCutCornerBorder is the same shape with a dashed stroke. The fill is
// HvShapeDecoration's (shape_decoration.h).
//
//   auto border = CutCornerBorder::make({.side = {.color = HvColors::border, .width = 1}, .cut = 10});
//   auto corner = CutCornerBorder::corner(ClipCorner::bottomLeft, 12);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/design_system/painting/cut_corner_geometry.h"
#include "toolkit/painting/gradient.h"
#include "toolkit/painting/shape_border.h"

namespace hv {

// The single-corner form's corner (or all four).
enum class ClipCorner { bottomLeft, bottomRight, topLeft, topRight, all };
CutCorners cutCornersOf(ClipCorner corner);

// A shape that wants painters and surfaces to snap it to the pixel grid.
class PixelSnappedBorder {
public:
    virtual ~PixelSnappedBorder() = default;
    virtual bool snapToPixels() const = 0;
};

// The stroke of a shape: a paint and the path it draws.
struct ShapeStroke {
    ui::Paint paint;
    ui::Path path;
};

struct CutCornerBorderProps {
    ui::BorderSide side = ui::BorderSide::none();
    // Requested length of each cut along an edge from the corner.
    double cut = kMaxCornerCut;
    CutCorners corners = CutCorners::all();
    // The cut is the whole height (a 45-degree end on a strip), unclamped.
    bool cutFollowsHeight = false;
    // The cut is this fraction of the height instead of `cut`.
    std::optional<double> cutHeightFraction = std::nullopt;
    // The stroke leaves out the bottom edge.
    bool openBottom = false;
    // Paints the stroke with a gradient instead of the side colour.
    ui::GradientPtr sideGradient = nullptr;
    bool snapToPixels = true;
};

class CutCornerBorder : public ui::OutlinedBorder, public PixelSnappedBorder {
public:
    using Props = CutCornerBorderProps;
    explicit CutCornerBorder(Props props, std::optional<ClipCorner> corner = std::nullopt);
    static std::shared_ptr<const CutCornerBorder> make(Props props) {
        return std::make_shared<const CutCornerBorder>(std::move(props));
    }
    // The single-corner form: `corner` cut (all four for ClipCorner::all), no pixel snapping.
    static std::shared_ptr<const CutCornerBorder> corner(ClipCorner corner, double cut,
                                                         ui::BorderSide side = ui::BorderSide::none());

    const Props& props() const { return props_; }
    std::optional<ClipCorner> clipCorner() const { return corner_; }
    double cut() const { return props_.cut; }
    const CutCorners& corners() const { return props_.corners; }
    bool snapToPixels() const override { return props_.snapToPixels; }

    // The cut used for a size (clamped unless it follows the height).
    double effectiveCut(ui::Size size) const;
    // The outline points for a size; with an inset, the outline moved inward by it.
    std::vector<ui::Offset> outlinePoints(ui::Size size, double inset = 0) const;
    // The stroke for a rectangle, or none (no side, a side that is not above 0 wide, an empty size, a
    // gradient that gives no fill).
    std::optional<ShapeStroke> strokeFor(const ui::Rect& rect,
                                         std::optional<ui::TextDirection> direction = {}) const;

    ui::Path outerPath(const ui::Rect& rect, std::optional<ui::TextDirection> direction = {}) const override;
    ui::Path innerPath(const ui::Rect& rect, std::optional<ui::TextDirection> direction = {}) const override;
    void paint(ui::Canvas& canvas, const ui::Rect& rect,
               std::optional<ui::TextDirection> direction = {}) const override;

    ui::ShapeBorderPtr scale(double t) const override;
    ui::ShapeBorderPtr lerpFrom(const ui::ShapeBorderPtr& a, double t) const override;
    ui::ShapeBorderPtr lerpTo(const ui::ShapeBorderPtr& b, double t) const override;
    bool equals(const ui::ShapeBorder& other) const override;
    std::shared_ptr<const ui::OutlinedBorder> copyWithSide(const ui::BorderSide& side) const override;

    // A given argument replaces the field; the flags and the corner are carried over.
    virtual std::shared_ptr<const CutCornerBorder> copyWith(
        std::optional<double> cut = std::nullopt, std::optional<double> cutHeightFraction = std::nullopt,
        std::optional<ui::BorderSide> side = std::nullopt, ui::GradientPtr sideGradient = nullptr) const;
    virtual std::string toString() const;

    // Interpolation between two cut-corner borders of either class.
    static std::shared_ptr<const CutCornerBorder> lerp(const CutCornerBorder& a, const CutCornerBorder& b,
                                                       double t);

protected:
    virtual ui::Path strokePath(ui::Path path) const { return path; }

    Props props_;
    std::optional<ClipCorner> corner_;
};

using CutCornerBorderPtr = std::shared_ptr<const CutCornerBorder>;

// A cut-corner border whose stroke is dashed by `dashPattern` (alternating dash and gap lengths in
// logical pixels, e.g. {8, 6}).
class DashedCutCornerBorder final : public CutCornerBorder {
public:
    DashedCutCornerBorder(Props props, std::vector<double> dashPattern)
        : CutCornerBorder(std::move(props)), dashPattern_(std::move(dashPattern)) {}
    static std::shared_ptr<const DashedCutCornerBorder> make(Props props, std::vector<double> dashPattern) {
        return std::make_shared<const DashedCutCornerBorder>(std::move(props), std::move(dashPattern));
    }
    const std::vector<double>& dashPattern() const { return dashPattern_; }

    ui::ShapeBorderPtr scale(double t) const override;
    bool equals(const ui::ShapeBorder& other) const override;
    std::shared_ptr<const ui::OutlinedBorder> copyWithSide(const ui::BorderSide& side) const override;
    std::shared_ptr<const CutCornerBorder> copyWith(std::optional<double> cut = std::nullopt,
                                                    std::optional<double> cutHeightFraction = std::nullopt,
                                                    std::optional<ui::BorderSide> side = std::nullopt,
                                                    ui::GradientPtr sideGradient = nullptr) const override;
    std::shared_ptr<const DashedCutCornerBorder> copyWithPattern(std::vector<double> dashPattern) const;

protected:
    ui::Path strokePath(ui::Path path) const override { return dashPath(path, dashPattern_); }

private:
    std::vector<double> dashPattern_;
};

// The points of the single-corner form for a size and an effective cut x.
std::vector<ui::Offset> cornerShapePoints(ui::Size size, ClipCorner corner, double x);

}  // namespace hv
