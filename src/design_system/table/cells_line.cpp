#include "src/design_system/table/cells_line.h"

#include <algorithm>
#include <cmath>

namespace hv {

RenderCellsLine::Layout RenderCellsLine::computeLayout(const ui::BoxConstraints& c,
                                                       ui::ChildLayouter measure) {
    Layout out;
    if (childCount() == 0) {
        out.size = c.constrain({0, 0});
        return out;
    }
    if (RenderBox* p = pinned()) out.pinned = measure(*p, ui::BoxConstraints{0, c.maxWidth, 0, c.maxHeight});
    ui::BoxConstraints rest{0, ui::kInfinity, 0, c.maxHeight};
    if (c.hasBoundedWidth()) {
        const double w = std::max(0.0, c.maxWidth - out.pinned.width);
        rest.minWidth = w;
        rest.maxWidth = w;
    }
    const ui::Size s = measure(*scrolling(), rest);
    const double h = c.constrainHeight(std::max(out.pinned.height, s.height));
    out.size = c.constrain({out.pinned.width + s.width, h});
    return out;
}

ui::Size RenderCellsLine::computeDryLayout(const ui::BoxConstraints& constraints) {
    return computeLayout(constraints, ui::ChildLayoutHelper::dryLayoutChild).size;
}

void RenderCellsLine::performLayout() {
    const Layout l = computeLayout(constraints(), ui::ChildLayoutHelper::layoutChild);
    setSize(l.size);
    if (RenderBox* p = pinned()) containerData(*p).offset = {0, 0};
    if (RenderBox* s = scrolling()) containerData(*s).offset = {l.pinned.width, 0};
}

bool RenderCellsLine::hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) {
    for (RenderBox* child : {pinned(), scrolling()}) {
        if (!child) continue;
        if (result.addWithPaintOffset(
                containerData(*child).offset, position,
                [child](ui::BoxHitTestResult& r, ui::Offset p) { return child->hitTest(r, p); })) {
            return true;
        }
    }
    return false;
}

double RenderCellsLine::computeMinIntrinsicWidth(double height) {
    double total = 0;
    for (const auto& child : children()) total += child->getMinIntrinsicWidth(height);
    return total;
}

double RenderCellsLine::computeMaxIntrinsicWidth(double height) {
    double total = 0;
    for (const auto& child : children()) total += child->getMaxIntrinsicWidth(height);
    return total;
}

double RenderCellsLine::intrinsicHeight(double width, bool maximum) {
    if (childCount() == 0) return 0;
    auto heightOf = [maximum](RenderBox& child, double w) {
        return maximum ? child.getMaxIntrinsicHeight(w) : child.getMinIntrinsicHeight(w);
    };
    RenderBox* p = pinned();
    const double natural = p ? p->getMaxIntrinsicWidth(ui::kInfinity) : 0;
    const bool finite = std::isfinite(width);
    const double pinnedWidth = finite ? std::max(0.0, std::min(natural, width)) : natural;
    const double restWidth = finite ? std::max(width - pinnedWidth, 0.0) : ui::kInfinity;
    double h = heightOf(*scrolling(), restWidth);
    if (p) h = std::max(h, heightOf(*p, pinnedWidth));
    return h;
}

double RenderCellsLine::computeMinIntrinsicHeight(double width) {
    return intrinsicHeight(width, false);
}

double RenderCellsLine::computeMaxIntrinsicHeight(double width) {
    return intrinsicHeight(width, true);
}

std::shared_ptr<ui::RenderObject> CellsLine::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderCellsLine>();
}

void CellsLine::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    renderObject.markNeedsLayout();
}

}  // namespace hv
