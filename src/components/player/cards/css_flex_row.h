#pragma once
// CssFlexRow: one horizontal line laid out the way a browser lays out a single-line row flex
// container. Each child has a base size (its basis, else its natural width); free space is shared by
// grow factors, or taken back by shrink factors weighted by the base size, never below zero; a fixed
// gap separates the children and `spaceBetween` spreads what is left when nothing grows. A child
// without a CssFlexItem neither grows nor shrinks (the row then overflows on the right).
//
//   ui::make<CssFlexRow>({.gap = 4, .children = {
//       ui::make<CssFlexItem>({.grow = 1, .shrink = 1, .basis = 0, .child = tile}), label}});

#include <optional>
#include <vector>

#include "toolkit/rendering/box.h"
#include "toolkit/views/multi_child.h"

namespace hv {

enum class CssFlexCross { start, center, end };
enum class CssFlexJustify { start, spaceBetween };

struct CssFlexParentData : ui::ContainerBoxParentData {
    double grow = 0;
    double shrink = 0;
    std::optional<double> basis = std::nullopt;
    // The child's leading margin, on the left.
    double margin = 0;
};

class RenderCssFlexRow final : public ui::RenderBoxContainer<CssFlexParentData> {
public:
    RenderCssFlexRow(double gap, CssFlexCross cross, CssFlexJustify justify)
        : gap_(gap), cross_(cross), justify_(justify) {}
    void setGap(double v);
    void setCross(CssFlexCross v);
    void setJustify(CssFlexJustify v);

    // Whether the child takes a share of free space (its grow factor is above 0).
    static bool grows(const RenderBox& child);
    // The children's widths for a line `width` wide (none: unbounded, the base sizes).
    std::vector<double> resolveSizes(std::optional<double> width);

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        return defaultHitTestChildren(result, position);
    }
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
        std::vector<double> sizes;
        double contentWidth = 0;
        double height = 0;
        ui::Size size{};
    };
    Layout computeLayout(const ui::BoxConstraints& constraints, ui::ChildLayouter measure);
    std::vector<double> baseSizes();
    double gapTotal() const;

    double gap_;
    CssFlexCross cross_;
    CssFlexJustify justify_;
};

struct CssFlexRowProps {
    double gap = 0;
    CssFlexCross cross = CssFlexCross::center;
    CssFlexJustify justify = CssFlexJustify::start;
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};

class CssFlexRow final : public ui::MultiChildPropsView<CssFlexRowProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;
};

struct CssFlexItemProps {
    double grow = 0;
    double shrink = 0;
    std::optional<double> basis = std::nullopt;
    double margin = 0;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// The flex settings of one child of a CssFlexRow.
class CssFlexItem final : public ui::ParentDataView {
public:
    using Props = CssFlexItemProps;
    explicit CssFlexItem(Props p)
        : ParentDataView(p.key, p.child),
          grow_(p.grow),
          shrink_(p.shrink),
          basis_(p.basis),
          margin_(p.margin) {}
    void applyParentData(ui::RenderObject& renderObject) const override;

private:
    double grow_;
    double shrink_;
    std::optional<double> basis_;
    double margin_;
};

}  // namespace hv
