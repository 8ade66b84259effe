#include "toolkit/views/filters.h"

#include "toolkit/rendering/filter_box.h"

namespace ui {

std::shared_ptr<RenderObject> ColorFiltered::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderColorFilter>(props_.colorFilter);
}

void ColorFiltered::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    static_cast<RenderColorFilter&>(renderObject).setColorFilter(props_.colorFilter);
}

std::shared_ptr<RenderObject> ShaderMask::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderShaderMask>(props_.shaderCallback, props_.blendMode);
}

void ShaderMask::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    auto& r = static_cast<RenderShaderMask&>(renderObject);
    r.setShaderCallback(props_.shaderCallback);
    r.setBlendMode(props_.blendMode);
}

UI_INSTANTIATE_MAKE(ColorFiltered);
UI_INSTANTIATE_MAKE(ShaderMask);

}  // namespace ui
