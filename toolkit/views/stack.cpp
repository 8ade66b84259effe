#include "toolkit/views/stack.h"

#include <stdexcept>

#include "toolkit/rendering/stack.h"
#include "toolkit/views/directionality.h"

namespace ui {

namespace {
template <class P>
void configure(RenderStack& r, const P& p, BuildContext& context) {
    r.setAlignment(p.alignment);
    r.setTextDirection(p.textDirection ? *p.textDirection : Directionality::of(context));
    r.setFit(p.fit);
    r.setClipBehavior(p.clipBehavior);
}
}  // namespace

std::shared_ptr<RenderObject> Stack::createRenderObject(BuildContext& context) const {
    auto r = std::make_shared<RenderStack>();
    configure(*r, props_, context);
    return r;
}

void Stack::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    configure(static_cast<RenderStack&>(ro), props_, context);
}

std::shared_ptr<RenderObject> IndexedStack::createRenderObject(BuildContext& context) const {
    auto r = std::make_shared<RenderIndexedStack>(props_.index);
    configure(*r, props_, context);
    return r;
}

void IndexedStack::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderIndexedStack&>(ro);
    configure(r, props_, context);
    r.setIndex(props_.index);
}

Positioned::Positioned(Props p) : ParentDataView(p.key, p.child), props_(std::move(p)) {
    auto count = [](auto... v) { return (int(v.has_value()) + ...); };
    if (count(props_.left, props_.right, props_.width) > 2 ||
        count(props_.top, props_.bottom, props_.height) > 2) {
        throw std::invalid_argument(
            "Positioned: give at most two of left, right and width (and of top, bottom and height)");
    }
}

std::shared_ptr<const Positioned> Positioned::fill(ViewPtr child, Key key) {
    return make<Positioned>({.left = 0.0,
                             .top = 0.0,
                             .right = 0.0,
                             .bottom = 0.0,
                             .child = std::move(child),
                             .key = std::move(key)});
}

std::shared_ptr<const Positioned> Positioned::fromRect(const Rect& rect, ViewPtr child, Key key) {
    return make<Positioned>({.left = rect.left,
                             .top = rect.top,
                             .width = rect.width(),
                             .height = rect.height(),
                             .child = std::move(child),
                             .key = std::move(key)});
}

void Positioned::applyParentData(RenderObject& renderObject) const {
    auto* data = renderObject.parentDataAs<StackParentData>();
    if (!data) throw std::logic_error("A Positioned view must sit directly inside a Stack or IndexedStack");
    bool changed = false;
    auto set = [&](std::optional<double>& field, const std::optional<double>& value) {
        // Absent versus present is a change, and so is a NaN.
        if (field.has_value() == value.has_value() && (!value || *field == *value)) return;
        field = value;
        changed = true;
    };
    set(data->left, props_.left);
    set(data->top, props_.top);
    set(data->right, props_.right);
    set(data->bottom, props_.bottom);
    set(data->width, props_.width);
    set(data->height, props_.height);
    if (changed && renderObject.parent()) renderObject.parent()->markNeedsLayout();
}

UI_INSTANTIATE_MAKE(Stack);
UI_INSTANTIATE_MAKE(IndexedStack);
UI_INSTANTIATE_MAKE(Positioned);

}  // namespace ui
