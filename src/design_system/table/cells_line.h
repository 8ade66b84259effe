#pragma once
// CellsLine: the line of cells of a data-table row. With two children the first is the pinned part
// (the leading cells that stay put) and the second the scrolling part, which takes the rest of the
// width; with one child it is the scrolling part. Both sit at the top; the pinned part is hit first.
//
//   ui::make<CellsLine>({.children = {pinnedCells, scrollingCells}});

#include <vector>

#include "toolkit/rendering/box.h"
#include "toolkit/views/multi_child.h"

namespace hv {

class RenderCellsLine final : public ui::RenderBoxContainer<ui::ContainerBoxParentData> {
public:
    RenderBox* pinned() const { return childCount() == 2 ? firstChild() : nullptr; }
    RenderBox* scrolling() const { return childCount() == 0 ? nullptr : lastChild(); }

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override { defaultPaint(context, offset); }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    struct Layout {
        ui::Size pinned{};
        ui::Size size{};
    };
    Layout computeLayout(const ui::BoxConstraints& constraints, ui::ChildLayouter measure);
    double intrinsicHeight(double width, bool maximum);
};

struct CellsLineProps {
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};

class CellsLine final : public ui::MultiChildPropsView<CellsLineProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    // Every update asks for a new layout: the row's cells may have changed in ways no setting shows.
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;
};

}  // namespace hv
