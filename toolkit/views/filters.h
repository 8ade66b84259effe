#pragma once
// Filter views: ColorFiltered applies a colour filter (a tint with source-in, a colour matrix) to its
// child; ShaderMask blends a shader made for the child's box over it (destination-in with a gradient
// fades the child out). Semantics exclusion and merging are in semantics.h.

#include <functional>

#include "toolkit/painting/paint.h"
#include "toolkit/painting/shader.h"
#include "toolkit/views/layout.h"

namespace ui {

// Makes the shader a ShaderMask paints with, for the bounds of its child.
using ShaderCallback = std::function<ShaderPtr(const Rect& bounds)>;

struct ColorFilteredProps {
    ColorFilter colorFilter = {};
    ViewPtr child = nullptr;
    Key key = {};
};

class ColorFiltered final : public SingleChildPropsView<ColorFilteredProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct ShaderMaskProps {
    ShaderCallback shaderCallback = nullptr;
    BlendMode blendMode = BlendMode::modulate;
    ViewPtr child = nullptr;
    Key key = {};
};

class ShaderMask final : public SingleChildPropsView<ShaderMaskProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

UI_EXTERN_MAKE(ColorFiltered);
UI_EXTERN_MAKE(ShaderMask);

}  // namespace ui
