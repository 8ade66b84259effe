#pragma once
// CustomPaint: a painter draws behind the child, a foreground painter in front of it. Without a child
// the box takes `size` within its constraints. Painters are compared with shouldRepaint when the view
// is rebuilt with new painter objects; their `repaint` listenables repaint without rebuilding.

#include "toolkit/rendering/custom_paint.h"
#include "toolkit/views/layout.h"

namespace ui {

struct CustomPaintProps {
    CustomPainterPtr painter = nullptr;
    CustomPainterPtr foregroundPainter = nullptr;
    Size size = {};
    ViewPtr child = nullptr;
    Key key = {};
};

class CustomPaint final : public SingleChildPropsView<CustomPaintProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

UI_EXTERN_MAKE(CustomPaint);

}  // namespace ui
