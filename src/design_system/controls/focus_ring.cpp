#include "src/design_system/controls/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "src/design_system/foundation/color_scheme.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/views/custom_paint.h"

namespace hv {

namespace {
constexpr double kRingGap = 3;
}

HvFocusRingPainter::HvFocusRingPainter(double radius, ui::Color color, std::shared_ptr<ui::ValueNotifier<bool>> visible)
    : CustomPainter(visible), radius_(radius), color_(color), visible_(std::move(visible)) {}

void HvFocusRingPainter::paint(ui::Canvas& canvas, ui::Size size) const {
    if (!visible_ || !visible_->value()) return;
    const ui::Paint paint{.color = color_, .style = ui::PaintingStyle::stroke, .strokeWidth = 2};
    const ui::Rect ring = ui::Rect::fromLTWH(0, 0, size.width, size.height).inflate(kRingGap);
    if (radius_ > 0 || std::isnan(radius_)) {
        const double r = radius_ + kRingGap;
        canvas.drawRRect(ui::RRect::fromRectXY(ring, r, r), paint);
    } else {
        canvas.drawRect(ring, paint);
    }
}

bool HvFocusRingPainter::shouldRepaint(const ui::CustomPainter& oldDelegate) const {
    const auto* old = dynamic_cast<const HvFocusRingPainter*>(&oldDelegate);
    if (!old) return true;
    // A NaN radius never equals itself, so it repaints; that is harmless.
    return old->radius_ != radius_ || old->color_ != color_ || old->visible_ != visible_;
}

ui::ViewPtr HvFocusRing::build(ui::BuildContext& context) const {
    const ui::Color color = HvColorScheme::of(context).focusRing;
    return ui::make<ui::CustomPaint>({
        .foregroundPainter = std::make_shared<HvFocusRingPainter>(props_.focusRingRadius, color, props_.visible),
        .child = props_.child,
    });
}

bool RenderHvHitSlop::hitTest(ui::BoxHitTestResult& result, ui::Offset position) {
    if (!child()) return false;
    const ui::Size s = size();
    if (position.dx < -slop_ || position.dy < -slop_ || position.dx > s.width + slop_ || position.dy > s.height + slop_)
        return false;
    const ui::Offset clamped{std::clamp(position.dx, 0.0, std::max(0.0, s.width - 0.001)),
                             std::clamp(position.dy, 0.0, std::max(0.0, s.height - 0.001))};
    if (!child()->hitTest(result, clamped)) return false;
    result.add(ui::HitTestEntry(*this, position));
    return true;
}

std::shared_ptr<ui::RenderObject> HvHitSlop::createRenderObject(ui::BuildContext&) const {
    return std::make_shared<RenderHvHitSlop>(props_.slop);
}

void HvHitSlop::updateRenderObject(ui::BuildContext&, ui::RenderObject& renderObject) const {
    static_cast<RenderHvHitSlop&>(renderObject).setSlop(props_.slop);
}

}  // namespace hv
