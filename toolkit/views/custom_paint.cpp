#include "toolkit/views/custom_paint.h"

namespace ui {

std::shared_ptr<RenderObject> CustomPaint::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderCustomPaint>(props_.painter, props_.foregroundPainter, props_.size);
}

void CustomPaint::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderCustomPaint&>(ro);
    r.setPainter(props_.painter);
    r.setForegroundPainter(props_.foregroundPainter);
    r.setPreferredSize(props_.size);
}

UI_INSTANTIATE_MAKE(CustomPaint);

}  // namespace ui
