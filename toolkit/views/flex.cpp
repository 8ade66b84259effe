#include "toolkit/views/flex.h"

#include <stdexcept>

#include "toolkit/rendering/flex.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/layout.h"

namespace ui {

namespace {
template <class P>
void configure(RenderFlex& r, Axis axis, const P& p, BuildContext& context) {
    r.setDirection(axis);
    r.setMainAxisAlignment(p.mainAxisAlignment);
    r.setMainAxisSize(p.mainAxisSize);
    r.setCrossAxisAlignment(p.crossAxisAlignment);
    r.setTextDirection(p.textDirection ? p.textDirection : Directionality::maybeOf(context));
    r.setVerticalDirection(p.verticalDirection);
    r.setTextBaseline(p.textBaseline);
    r.setClipBehavior(p.clipBehavior);
    r.setSpacing(p.spacing);
}

template <class P>
std::shared_ptr<RenderObject> create(Axis axis, const P& p, BuildContext& context) {
    auto r = std::make_shared<RenderFlex>(axis);
    configure(*r, axis, p, context);
    return r;
}
}  // namespace

std::shared_ptr<RenderObject> Flex::createRenderObject(BuildContext& context) const {
    return create(axis(), props_, context);
}
void Flex::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    configure(static_cast<RenderFlex&>(ro), axis(), props_, context);
}

std::shared_ptr<RenderObject> Row::createRenderObject(BuildContext& context) const {
    return create(Axis::horizontal, props_, context);
}
void Row::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    configure(static_cast<RenderFlex&>(ro), Axis::horizontal, props_, context);
}

std::shared_ptr<RenderObject> Column::createRenderObject(BuildContext& context) const {
    return create(Axis::vertical, props_, context);
}
void Column::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    configure(static_cast<RenderFlex&>(ro), Axis::vertical, props_, context);
}

void Flexible::applyParentData(RenderObject& renderObject) const {
    auto* data = renderObject.parentDataAs<FlexParentData>();
    if (!data) {
        throw std::logic_error("A Flexible or Expanded view must sit directly inside a Row, Column or Flex");
    }
    bool changed = false;
    if (data->flex != flex_) {
        data->flex = flex_;
        changed = true;
    }
    if (data->fit != fit_) {
        data->fit = fit_;
        changed = true;
    }
    if (changed && renderObject.parent()) renderObject.parent()->markNeedsLayout();
}

ViewPtr Spacer::build(BuildContext&) const {
    return make<Expanded>({.flex = flex_, .child = SizedBox::shrink()});
}

UI_INSTANTIATE_MAKE(Flex);
UI_INSTANTIATE_MAKE(Row);
UI_INSTANTIATE_MAKE(Column);
UI_INSTANTIATE_MAKE(Flexible);
UI_INSTANTIATE_MAKE(Expanded);
UI_INSTANTIATE_MAKE(Spacer);

}  // namespace ui
