#include "toolkit/views/wrap.h"

#include "toolkit/rendering/wrap.h"
#include "toolkit/views/directionality.h"

namespace ui {

WrapConfig Wrap::config(BuildContext& context) const {
    const auto& p = props_;
    return WrapConfig{p.direction,
                      p.alignment,
                      p.spacing,
                      p.runAlignment,
                      p.runSpacing,
                      p.crossAxisAlignment,
                      p.textDirection ? *p.textDirection : Directionality::of(context),
                      p.verticalDirection,
                      p.clipBehavior};
}

std::shared_ptr<RenderObject> Wrap::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderWrap>(config(context));
}

void Wrap::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    static_cast<RenderWrap&>(ro).setConfig(config(context));
}

UI_INSTANTIATE_MAKE(Wrap);

}  // namespace ui
