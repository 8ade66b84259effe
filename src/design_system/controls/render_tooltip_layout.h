#pragma once
// The layout object of HvTooltip: the anchor decides the size (its dry size answers a dry layout, the
// smallest allowed size without an anchor); the tooltip is laid out loosely and painted centred under
// the anchor, outside the box, and never hit.

#include "toolkit/rendering/slotted_box.h"

namespace hv {

enum class HvTooltipSlot { anchor, tooltip };

// The anchor's size; the tooltip is laid out loosely and painted centred under the anchor.
class RenderHvTooltipLayout final : public ui::RenderSlottedBox<2> {
public:
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
};

}  // namespace hv
