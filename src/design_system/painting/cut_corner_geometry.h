#pragma once
// Geometry of cut-corner shapes: rectangles whose corners are cut off at 45 degrees. Pure functions
// over sizes and point lists; CutCornerBorder (cut_corner_border.h) builds its paths from them.
//
//   double cut = clampCornerCut({100, 40}, 20);            // 14.3: never longer than 14.3
//   auto points = insetOutline({100, 40}, CutCorners::all(), cut, 0.5, false);

#include <string>
#include <vector>

#include "toolkit/painting/geometry.h"
#include "toolkit/painting/path.h"

namespace hv {

// Which corners are cut: top-left, top-right, bottom-right, bottom-left.
struct CutCorners {
    bool tl = true;
    bool tr = true;
    bool br = true;
    bool bl = true;

    static constexpr CutCorners all() { return {true, true, true, true}; }
    static constexpr CutCorners none() { return {false, false, false, false}; }
    bool operator==(const CutCorners&) const = default;
    // "CutCorners(tl: true, tr: true, br: true, bl: true)"
    std::string toString() const;
};

// The longest cut, whatever is asked (logical pixels).
inline constexpr double kMaxCornerCut = 14.3;
// sqrt(2) - 1: how far a 45-degree diagonal moved inward by 1 shifts along an edge.
inline constexpr double kDiagonalShift = 0.41421356237309515;

// A size whose width or height is below 0.5 counts as empty (the zero size).
ui::Size snapShapeSize(ui::Size size);

// The cut actually used: 0 for a non-positive request or size; otherwise the request clamped between
// 20% of the height (at most the cap) and the cap = min(w, h) / 2 - inset x sqrt(2), at most 14.3.
double clampCornerCut(ui::Size size, double requested, double inset = 0);

struct CornerDistances {
    double tl = 0, tr = 0, br = 0, bl = 0;
};
// How far from each corner the outline's two points of that corner lie along the inset edges.
CornerDistances cornerCuts(const CutCorners& flags, double cut, double inset);

// The eight outline points clockwise from the top edge, inset by `inset` (negative grows outward);
// with `applyPolicy` the cut first goes through clampCornerCut.
std::vector<ui::Offset> insetOutline(ui::Size size, const CutCorners& flags, double cut, double inset,
                                     bool applyPolicy);

// The open polyline of a stroke that leaves out the bottom edge, from the bottom-left to the
// bottom-right corner.
std::vector<ui::Offset> openBottomPoints(ui::Size size, const CutCorners& flags, double cut, double inset);

// `path` dashed by alternating dash and gap lengths; negative entries are dropped, an odd count is
// repeated once, and an empty or all-zero pattern leaves the path solid. The pattern restarts with a
// dash on every contour. A pattern whose period is too short to draw (a border scaled towards 0) gives
// a solid path, and at most kMaxDashSegments dashes are made per contour.
ui::Path dashPath(const ui::Path& path, const std::vector<double>& pattern);
inline constexpr int kMaxDashSegments = 20000;

// A closed (or open) polygon of the points moved by `origin`.
ui::Path polygonPath(const std::vector<ui::Offset>& points, ui::Offset origin, bool close = true);

}  // namespace hv
