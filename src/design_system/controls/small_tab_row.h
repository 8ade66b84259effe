#pragma once
// The small tab row: tabs side by side with a gap, sharing a target width. When every tab fits the equal
// share of the target width each gets exactly that share; otherwise each keeps its own width plus an
// equal part of what is left. Without a target, or when the tabs are wider than it, each keeps its
// measured width. Tabs are centred vertically and ordered by the text direction. One routine serves the
// real and the dry layout.
//
//   ui::make<HvSmallTabRow>({.gap = 4, .targetWidth = 320, .children = tabs});

#include <optional>
#include <vector>

#include "toolkit/painting/direction.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/multi_child.h"

namespace hv {

class RenderHvSmallTabRow final : public ui::RenderBoxContainer<ui::ContainerBoxParentData> {
public:
    RenderHvSmallTabRow(double gap, std::optional<double> targetWidth, ui::TextDirection direction)
        : gap_(gap), targetWidth_(targetWidth), direction_(direction) {}
    void setGap(double v);
    void setTargetWidth(std::optional<double> v);
    void setTextDirection(ui::TextDirection v);

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override { defaultPaint(context, offset); }

    // The shared layout: the children's sizes (measured with `measure`) and the row's size.
    struct Layout {
        std::vector<ui::Size> sizes;
        double width = 0;
        double height = 0;
    };
    Layout computeLayout(const ui::BoxConstraints& constraints, ui::ChildLayouter measure);

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;

private:
    double gap_;
    std::optional<double> targetWidth_;
    ui::TextDirection direction_;
};

struct HvSmallTabRowProps {
    double gap = 4;
    std::optional<double> targetWidth = std::nullopt;
    std::optional<ui::TextDirection> textDirection = std::nullopt;
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};

class HvSmallTabRow final : public ui::MultiChildPropsView<HvSmallTabRowProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;
};

}  // namespace hv
