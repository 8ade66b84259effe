#pragma once
// Hover and cursors, and taps outside:
//
// - MouseRegion: told when a mouse enters, moves over and leaves its area; sets the cursor there. Not
//   opaque by default, so nested and overlapping regions all hear enter and exit (exits before enters,
//   in one event turn); an opaque one hides what lies behind it from the mouse.
//   The cursor may depend on interaction states: it is resolved against the states now and whenever
//   they change, without a rebuild:
//
//     make<MouseRegion>({.cursorStates = states_,
//                        .cursorResolver = [](const InteractionStates& s) {
//                            return s.has(InteractionState::disabled) ? MouseCursor::defer() :
//                            MouseCursor::click();
//                        },
//                        .child = content});
//
// - TapRegion: told about pointer-downs outside its area (and inside). Regions with the same group are
//   one region: a tap on any member is not a tap outside the others.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/rendering/mouse_tracking.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/views/interaction_states.h"
#include "toolkit/views/layout.h"

namespace ui {

struct MouseRegionProps {
    std::function<void(const PointerEnterEvent&)> onEnter = nullptr;
    std::function<void(const PointerExitEvent&)> onExit = nullptr;
    std::function<void(const PointerHoverEvent&)> onHover = nullptr;
    MouseCursor cursor = MouseCursor::defer();
    // A state-dependent cursor (both set): replaces `cursor`.
    std::shared_ptr<InteractionStatesController> cursorStates = nullptr;
    std::function<MouseCursor(const InteractionStates&)> cursorResolver = nullptr;
    bool opaque = false;
    // Overrides what `opaque` implies (opaque, or translucent).
    std::optional<HitTestBehavior> hitTestBehavior = std::nullopt;
    ViewPtr child = nullptr;
    Key key = {};
};
class MouseRegion final : public SingleChildPropsView<MouseRegionProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

struct TapRegionProps {
    bool enabled = true;
    // Regions with the same non-empty group count as one.
    std::string groupId = {};
    std::function<void(const PointerDownEvent&)> onTapOutside = nullptr;
    std::function<void(const PointerDownEvent&)> onTapInside = nullptr;
    HitTestBehavior behavior = HitTestBehavior::deferToChild;
    ViewPtr child = nullptr;
    Key key = {};
};
class TapRegion final : public SingleChildPropsView<TapRegionProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

UI_EXTERN_MAKE(MouseRegion);
UI_EXTERN_MAKE(TapRegion);

}  // namespace ui
