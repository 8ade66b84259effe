#include "toolkit/views/effects.h"

#include "toolkit/painting/path.h"
#include "toolkit/rendering/decorated_box.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/views/directionality.h"

namespace ui {

std::shared_ptr<RenderObject> Opacity::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderOpacity>(props_.opacity, props_.alwaysIncludeSemantics);
}

void Opacity::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderOpacity&>(ro);
    r.setOpacity(props_.opacity);
    r.setAlwaysIncludeSemantics(props_.alwaysIncludeSemantics);
}

std::shared_ptr<const Transform> Transform::translate(Offset offset, ViewPtr child, Key key) {
    return make<Transform>({.transform = Matrix4::translationValues(offset.dx, offset.dy),
                            .child = std::move(child),
                            .key = std::move(key)});
}

std::shared_ptr<const Transform> Transform::scale(double scale, ViewPtr child, AlignmentGeometry alignment,
                                                  Key key) {
    return make<Transform>({.transform = Matrix4::diagonal3Values(scale, scale, 1.0),
                            .alignment = alignment,
                            .child = std::move(child),
                            .key = std::move(key)});
}

std::shared_ptr<const Transform> Transform::rotate(double angle, ViewPtr child, AlignmentGeometry alignment,
                                                   Key key) {
    return make<Transform>({.transform = Matrix4::rotationZ(angle),
                            .alignment = alignment,
                            .child = std::move(child),
                            .key = std::move(key)});
}

std::shared_ptr<RenderObject> Transform::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderTransform>(props_.transform, props_.origin, props_.alignment,
                                             Directionality::of(context), props_.transformHitTests);
}

void Transform::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderTransform&>(ro);
    r.setTransform(props_.transform);
    r.setOrigin(props_.origin);
    r.setAlignment(props_.alignment);
    r.setTextDirection(Directionality::of(context));
    r.setTransformHitTests(props_.transformHitTests);
}

std::shared_ptr<RenderObject> ClipRect::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderClipRect>(props_.clipper, props_.clipBehavior);
}
void ClipRect::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderClipRect&>(ro);
    r.setClipper(props_.clipper);
    r.setClipBehavior(props_.clipBehavior);
}

std::shared_ptr<RenderObject> ClipRRect::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderClipRRect>(props_.borderRadius, props_.clipper, props_.clipBehavior,
                                             Directionality::of(context));
}
void ClipRRect::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderClipRRect&>(ro);
    r.setBorderRadius(props_.borderRadius);
    r.setClipper(props_.clipper);
    r.setClipBehavior(props_.clipBehavior);
    r.setTextDirection(Directionality::of(context));
}

std::shared_ptr<RenderObject> ClipOval::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderClipOval>(props_.clipper, props_.clipBehavior);
}
void ClipOval::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderClipOval&>(ro);
    r.setClipper(props_.clipper);
    r.setClipBehavior(props_.clipBehavior);
}

std::shared_ptr<RenderObject> ClipPath::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderClipPath>(props_.clipper, props_.clipBehavior);
}
void ClipPath::updateRenderObject(BuildContext&, RenderObject& ro) const {
    auto& r = static_cast<RenderClipPath&>(ro);
    r.setClipper(props_.clipper);
    r.setClipBehavior(props_.clipBehavior);
}

static ImageConfiguration imageConfiguration(BuildContext& context) {
    ImageConfiguration c;
    c.textDirection = Directionality::maybeOf(context);
    return c;
}

std::shared_ptr<RenderObject> ColoredBox::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderColoredBox>(props_.color);
}
void ColoredBox::updateRenderObject(BuildContext&, RenderObject& ro) const {
    static_cast<RenderColoredBox&>(ro).setColor(props_.color);
}

std::shared_ptr<RenderObject> DecoratedBox::createRenderObject(BuildContext& context) const {
    return std::make_shared<RenderDecoratedBox>(props_.decoration, props_.position,
                                                imageConfiguration(context));
}
void DecoratedBox::updateRenderObject(BuildContext& context, RenderObject& ro) const {
    auto& r = static_cast<RenderDecoratedBox&>(ro);
    r.setDecoration(props_.decoration);
    r.setPosition(props_.position);
    r.setConfiguration(imageConfiguration(context));
}

std::shared_ptr<RenderObject> RepaintBoundary::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderRepaintBoundary>();
}

std::shared_ptr<RenderObject> IgnorePointer::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderIgnorePointer>(props_.ignoring);
}
void IgnorePointer::updateRenderObject(BuildContext&, RenderObject& ro) const {
    static_cast<RenderIgnorePointer&>(ro).setIgnoring(props_.ignoring);
}

std::shared_ptr<RenderObject> AbsorbPointer::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderAbsorbPointer>(props_.absorbing);
}
void AbsorbPointer::updateRenderObject(BuildContext&, RenderObject& ro) const {
    static_cast<RenderAbsorbPointer&>(ro).setAbsorbing(props_.absorbing);
}

UI_INSTANTIATE_MAKE(Opacity);
UI_INSTANTIATE_MAKE(Transform);
UI_INSTANTIATE_MAKE(ClipRect);
UI_INSTANTIATE_MAKE(ClipRRect);
UI_INSTANTIATE_MAKE(ClipOval);
UI_INSTANTIATE_MAKE(ClipPath);
UI_INSTANTIATE_MAKE(DecoratedBox);
UI_INSTANTIATE_MAKE(ColoredBox);
UI_INSTANTIATE_MAKE(RepaintBoundary);
UI_INSTANTIATE_MAKE(IgnorePointer);
UI_INSTANTIATE_MAKE(AbsorbPointer);

}  // namespace ui
