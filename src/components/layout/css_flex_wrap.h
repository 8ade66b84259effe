#pragma once
// CssFlexWrap: children in horizontal rows the way a CSS flex container with wrapping lays them out.
// Each child has a flex base width; children join a row while they fit, a child that does not fit
// starts the next one, and each row's widths are resolved with the CSS rules for flexible lengths
// (grow, shrink, minimum and maximum widths, freezing of clamped items). Rows stack vertically.
//
//   ui::make<CssFlexWrap>({.spacing = 16, .children = {
//       ui::make<CssFlexWrapItem>({.basis = 680, .grow = 1, .shrink = 1, .child = wide}),
//       ui::make<CssFlexWrapItem>({.basis = 340, .grow = 1, .shrink = 1, .child = narrow})}});
//
// A child without a CssFlexWrapItem neither grows nor shrinks. The whole free space of a row is always
// handed out, also when the grow factors sum to less than 1.

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

#include "toolkit/rendering/box.h"
#include "toolkit/views/multi_child.h"

namespace hv {

enum class CssFlexAlign { start, center, end, stretch };
enum class CssFlexWrapJustify { start, center, end, spaceBetween };

// The flex values of one child, as the row rules read them.
struct CssFlexWrapChild {
    double base = 0;  // the flex base width
    double grow = 0;
    double shrink = 0;
    double minWidth = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
};

// The base width held to [minWidth, maxWidth] (the upper bound first).
double cssFlexHypotheticalWidth(const CssFlexWrapChild& child);
// The children's indexes by row; one row when `wrap` is off or the width is unbounded.
std::vector<std::vector<std::size_t>> cssFlexBreakRows(const std::vector<CssFlexWrapChild>& children,
                                                       double spacing, double width, bool wrap);
// The widths of one row's children within `width` (their hypothetical widths when it is unbounded).
std::vector<double> cssFlexResolveRowWidths(const std::vector<CssFlexWrapChild>& row, double spacing,
                                            double width);

struct CssFlexWrapParentData : ui::ContainerBoxParentData {
    std::optional<double> basis;
    std::optional<double> basisFraction;  // of the container's maximum width, when `basis` is absent
    double grow = 0;
    double shrink = 0;
    double minWidth = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
    std::optional<CssFlexAlign> alignSelf;
};

class RenderCssFlexWrap final : public ui::RenderBoxContainer<CssFlexWrapParentData> {
public:
    RenderCssFlexWrap(double spacing, double runSpacing, CssFlexAlign alignItems, CssFlexWrapJustify justify,
                      bool wrap)
        : spacing_(spacing), runSpacing_(runSpacing), alignItems_(alignItems), justify_(justify), wrap_(wrap) {}
    // Each marks the layout dirty only on a change (a NaN always counts as one).
    void setSpacing(double v);
    void setRunSpacing(double v);
    void setAlignItems(CssFlexAlign v);
    void setJustify(CssFlexWrapJustify v);
    void setWrap(bool v);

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
    ui::Size layoutRows(const ui::BoxConstraints& constraints, bool dry);

    double spacing_;
    double runSpacing_;
    CssFlexAlign alignItems_;
    CssFlexWrapJustify justify_;
    bool wrap_;
};

struct CssFlexWrapProps {
    double spacing = 0;
    std::optional<double> runSpacing = std::nullopt;  // `spacing` when absent
    CssFlexAlign alignItems = CssFlexAlign::start;
    CssFlexWrapJustify justify = CssFlexWrapJustify::start;
    bool wrap = true;
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};

class CssFlexWrap final : public ui::MultiChildPropsView<CssFlexWrapProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;
};

struct CssFlexWrapItemProps {
    std::optional<double> basis = std::nullopt;
    std::optional<double> basisFraction = std::nullopt;
    double grow = 0;
    double shrink = 0;
    double minWidth = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
    std::optional<CssFlexAlign> alignSelf = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// The flex settings of one child of a CssFlexWrap.
class CssFlexWrapItem final : public ui::ParentDataView {
public:
    using Props = CssFlexWrapItemProps;
    explicit CssFlexWrapItem(Props p) : ParentDataView(p.key, p.child), props_(std::move(p)) {}
    void applyParentData(ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace hv
