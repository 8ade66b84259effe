#include "toolkit/views/custom_layout.h"

#include <stdexcept>

namespace ui {

std::shared_ptr<RenderObject> CustomSingleChildLayout::createRenderObject(BuildContext&) const {
    if (!props_.delegate) throw std::invalid_argument("CustomSingleChildLayout needs a delegate");
    return std::make_shared<RenderCustomSingleChildLayoutBox>(props_.delegate);
}

void CustomSingleChildLayout::updateRenderObject(BuildContext&, RenderObject& ro) const {
    if (!props_.delegate) throw std::invalid_argument("CustomSingleChildLayout needs a delegate");
    static_cast<RenderCustomSingleChildLayoutBox&>(ro).setDelegate(props_.delegate);
}

std::shared_ptr<RenderObject> CustomMultiChildLayout::createRenderObject(BuildContext&) const {
    if (!props_.delegate) throw std::invalid_argument("CustomMultiChildLayout needs a delegate");
    return std::make_shared<RenderCustomMultiChildLayoutBox>(props_.delegate);
}

void CustomMultiChildLayout::updateRenderObject(BuildContext&, RenderObject& ro) const {
    if (!props_.delegate) throw std::invalid_argument("CustomMultiChildLayout needs a delegate");
    static_cast<RenderCustomMultiChildLayoutBox&>(ro).setDelegate(props_.delegate);
}

void LayoutId::applyParentData(RenderObject& renderObject) const {
    auto* data = renderObject.parentDataAs<MultiChildLayoutParentData>();
    if (!data) throw std::logic_error("A LayoutId view must sit directly inside a CustomMultiChildLayout");
    if (data->id == id_) return;
    data->id = id_;
    if (renderObject.parent()) renderObject.parent()->markNeedsLayout();
}

}  // namespace ui
