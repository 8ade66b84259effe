#include "toolkit/views/viewport.h"

#include "toolkit/rendering/viewport.h"
#include "toolkit/views/directionality.h"

namespace ui {

Viewport::Viewport(Props props) : MultiChildRenderObjectView(props.key, props.slivers), props_(std::move(props)) {}

AxisDirection Viewport::crossAxisDirectionFor(BuildContext& context) const {
    if (props_.crossAxisDirection) return *props_.crossAxisDirection;
    if (axisDirectionToAxis(props_.axisDirection) == Axis::vertical)
        return textDirectionToAxisDirection(Directionality::of(context));
    return AxisDirection::down;
}

std::shared_ptr<RenderObject> Viewport::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderViewport>(props_.axisDirection, crossAxisDirectionFor(context), props_.offset,
                                            props_.cacheExtent, props_.clipBehavior, props_.shrinkWrap);
}

void Viewport::updateRenderObject(BuildContext& context, RenderObject& renderObject) const {
    auto& r = static_cast<RenderViewport&>(renderObject);
    r.setAxisDirection(props_.axisDirection);
    r.setCrossAxisDirection(crossAxisDirectionFor(context));
    r.setOffset(props_.offset);
    r.setCacheExtent(props_.cacheExtent);
    r.setClipBehavior(props_.clipBehavior);
    r.setShrinkWrap(props_.shrinkWrap);
}

std::shared_ptr<RenderObject> SingleChildViewport::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderSingleChildViewport>(props_.axisDirection, props_.offset, props_.clipBehavior);
}

void SingleChildViewport::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    auto& r = static_cast<RenderSingleChildViewport&>(renderObject);
    r.setAxisDirection(props_.axisDirection);
    r.setOffset(props_.offset);
    r.setClipBehavior(props_.clipBehavior);
}

UI_INSTANTIATE_MAKE(Viewport);
UI_INSTANTIATE_MAKE(SingleChildViewport);

}  // namespace ui
