#pragma once
// The tab bar layout: a tab strip between an optional leading and an optional trailing view. The items
// are broken greedily onto lines that are at most the offered width wide; on each line the tab strip
// takes whatever the other items leave, never less than `minTabsWidth`. Children are centred vertically
// in their lines. Under an unbounded width the layout is `minTabsWidth` wide.
//
//   ui::make<HvTabBarLayout>({.tabs = strip, .trailing = actions, .minTabsWidth = 280});

#include <optional>
#include <vector>

#include "toolkit/rendering/box.h"
#include "toolkit/views/multi_child.h"

namespace hv {

enum class HvTabBarSlot { leading, tabs, trailing };

// One item of the line breaking: its slot, line, left edge and width.
struct HvTabBarItem {
    HvTabBarSlot slot = HvTabBarSlot::tabs;
    int line = 0;
    double x = 0;
    double width = 0;
    bool operator==(const HvTabBarItem&) const = default;
};

// Breaks the present items (leading, tabs, trailing in that order) into lines within `maxWidth` (an
// infinite one means `minTabsWidth`) and gives the tabs item the rest of its line. The leading and
// trailing widths are their measured widths; they are capped at the width.
std::vector<HvTabBarItem> breakTabBarLines(double maxWidth, double minTabsWidth, std::optional<double> leadingWidth,
                                           bool hasTabs, std::optional<double> trailingWidth);

// The children are the present slots in the order leading, tabs, trailing.
class RenderHvTabBarLayout final : public ui::RenderBoxContainer<ui::ContainerBoxParentData> {
public:
    RenderHvTabBarLayout(double minTabsWidth, bool hasLeading, bool hasTabs, bool hasTrailing)
        : minTabsWidth_(minTabsWidth), hasLeading_(hasLeading), hasTabs_(hasTabs), hasTrailing_(hasTrailing) {}
    void setMinTabsWidth(double v);
    void setSlots(bool hasLeading, bool hasTabs, bool hasTrailing);

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override { defaultPaint(context, offset); }

    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

    struct Placed {
        ui::Size size;
        ui::Offset offset;
    };
    struct Layout {
        std::vector<Placed> children;  // in child order
        ui::Size size;
    };
    // The shared routine of layout and dry layout; `measure` sizes a child.
    Layout computeLayout(const ui::BoxConstraints& constraints, ui::ChildLayouter measure);

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;

private:
    ui::RenderBox* childAt(HvTabBarSlot slot);

    double minTabsWidth_;
    bool hasLeading_;
    bool hasTabs_;
    bool hasTrailing_;
};

struct HvTabBarLayoutProps {
    ui::ViewPtr leading = nullptr;
    ui::ViewPtr tabs = nullptr;
    ui::ViewPtr trailing = nullptr;
    double minTabsWidth = 280;
    ui::Key key = {};
};

class HvTabBarLayout final : public ui::MultiChildRenderObjectView {
public:
    using Props = HvTabBarLayoutProps;
    explicit HvTabBarLayout(Props p);
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace hv
