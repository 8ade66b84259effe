#pragma once
// TabTrapezoidBorder: the shape of panel header tabs, a strip whose ends slope at 45 degrees or are cut
// like a cut-corner border, by the tab's alignment and the edge it sits on; its stroke is placed
// inside the shape by offsetting the polygon. Also the small polygon and leading-edge clippers of the
// design system.
//
//   auto tab = TabTrapezoidBorder::make({.side = {.color = HvColors::border, .width = 1},
//                                        .align = HvPanelHeaderAlign::start, .edge = HvTabEdge::top, .cut =
//                                        10});

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/shape_border.h"
#include "toolkit/rendering/proxy_box.h"

namespace hv {

enum class HvPanelHeaderAlign { start, center, end };
enum class HvTabEdge { top, bottom };

// Corner points of a header tab, clockwise in screen coordinates, with a = clampCornerCut(size, cut).
std::vector<ui::Offset> tabPoints(ui::Size size, HvPanelHeaderAlign align, HvTabEdge edge, double cut);

// Every edge of a closed polygon moved inward by `distance`; the new corners, in the input's order.
// Repeated and closing duplicate points are dropped first; fewer than three points come back as they are.
std::vector<ui::Offset> offsetPolygon(const std::vector<ui::Offset>& points, double distance);

// Strokes a polygon so that the stroke lies inside it (nothing for a side without style or width).
void strokeTrapezoid(ui::Canvas& canvas, const ui::BorderSide& side, const std::vector<ui::Offset>& points,
                     ui::Offset origin);

struct TabTrapezoidBorderProps {
    ui::BorderSide side = ui::BorderSide::none();
    HvPanelHeaderAlign align = HvPanelHeaderAlign::start;
    HvTabEdge edge = HvTabEdge::top;
    double cut = 14.3;
};

class TabTrapezoidBorder final : public ui::OutlinedBorder {
public:
    using Props = TabTrapezoidBorderProps;
    explicit TabTrapezoidBorder(Props p) : ui::OutlinedBorder(p.side), props_(p) {}
    static std::shared_ptr<const TabTrapezoidBorder> make(Props p) {
        return std::make_shared<const TabTrapezoidBorder>(p);
    }
    const Props& props() const { return props_; }

    ui::Path outerPath(const ui::Rect& rect, std::optional<ui::TextDirection> direction = {}) const override;
    ui::Path innerPath(const ui::Rect& rect, std::optional<ui::TextDirection> direction = {}) const override;
    void paint(ui::Canvas& canvas, const ui::Rect& rect,
               std::optional<ui::TextDirection> direction = {}) const override;
    ui::ShapeBorderPtr scale(double t) const override;
    bool equals(const ui::ShapeBorder& other) const override;
    std::shared_ptr<const ui::OutlinedBorder> copyWithSide(const ui::BorderSide& side) const override;

private:
    Props props_;
};

// A point of a CSS-style polygon as fractions of the box.
struct CssPoint {
    double x = 0;
    double y = 0;
    bool operator==(const CssPoint&) const = default;
    // "CssPoint(50% 0%)"
    std::string toString() const;
};

// Clips to the polygon of its points scaled to the box; reclips when the point lists differ.
class CssPolygonClipper final : public ui::CustomClipper<ui::Path> {
public:
    explicit CssPolygonClipper(std::vector<CssPoint> points) : points_(std::move(points)) {}
    const std::vector<CssPoint>& points() const { return points_; }
    ui::Path getClip(ui::Size size) const override;
    bool shouldReclip(const ui::CustomClipper<ui::Path>& oldClipper) const override;
    std::string toString() const;

private:
    std::vector<CssPoint> points_;
};

// Clips away what scrolls under the leading (left) columns: the left edge is the scroll offset less
// the inset, within the box; the other edges reach far outside. Reclips when its notifier notifies,
// and when a new clipper has another notifier or inset.
class LeadingScrollClip final : public ui::CustomClipper<ui::Rect> {
public:
    LeadingScrollClip(std::shared_ptr<ui::Listenable> notifier, std::function<double()> scrollOffset,
                      double leadingInset)
        : CustomClipper(notifier),
          notifier_(std::move(notifier)),
          scrollOffset_(std::move(scrollOffset)),
          leadingInset_(leadingInset) {}
    ui::Rect getClip(ui::Size size) const override;
    bool shouldReclip(const ui::CustomClipper<ui::Rect>& oldClipper) const override;

private:
    std::shared_ptr<ui::Listenable> notifier_;
    std::function<double()> scrollOffset_;
    double leadingInset_;
};

}  // namespace hv
