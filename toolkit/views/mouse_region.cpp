#include "toolkit/views/mouse_region.h"

#include "toolkit/rendering/pointer_listener.h"

namespace ui {

namespace {

HitTestBehavior behaviorOf(const MouseRegionProps& p) {
    return p.hitTestBehavior.value_or(p.opaque ? HitTestBehavior::opaque : HitTestBehavior::translucent);
}

void configure(RenderMouseRegion& r, const MouseRegionProps& p) {
    r.setCallbacks({p.onEnter, p.onExit, p.onHover});
    r.setBehavior(behaviorOf(p));
    if (p.cursorStates && p.cursorResolver) {
        std::weak_ptr<InteractionStatesController> states = p.cursorStates;
        auto resolver = p.cursorResolver;
        r.setCursorResolver(
            [states, resolver] {
                auto s = states.lock();
                return s ? resolver(s->value()) : MouseCursor::defer();
            },
            p.cursorStates);
    } else {
        r.setCursor(p.cursor);
    }
}

}  // namespace

std::shared_ptr<RenderObject> MouseRegion::createRenderObject(BuildContext&) const {
    auto r = std::make_shared<RenderMouseRegion>(MouseRegionCallbacks{}, props_.cursor, behaviorOf(props_));
    configure(*r, props_);
    return r;
}

void MouseRegion::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    configure(static_cast<RenderMouseRegion&>(renderObject), props_);
}

std::shared_ptr<RenderObject> TapRegion::createRenderObject(BuildContext&) const {
    return std::make_shared<RenderTapRegion>(
        RenderTapRegion::Callbacks{props_.onTapOutside, props_.onTapInside}, props_.enabled, props_.groupId,
        props_.behavior);
}

void TapRegion::updateRenderObject(BuildContext&, RenderObject& renderObject) const {
    auto& r = static_cast<RenderTapRegion&>(renderObject);
    r.setCallbacks({props_.onTapOutside, props_.onTapInside});
    r.setEnabled(props_.enabled);
    r.setGroupId(props_.groupId);
    r.setBehavior(props_.behavior);
}

UI_INSTANTIATE_MAKE(MouseRegion);
UI_INSTANTIATE_MAKE(TapRegion);

}  // namespace ui
