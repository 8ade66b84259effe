#pragma once
// Scrollable: the interactive part of every scrolling view. It owns a scroll position (through its
// controller), builds its viewport with that position as the viewport's offset, and moves the position
// on drags (with flings), on wheel and trackpad scrolls (Shift turns a vertical wheel sideways in the
// window) and on the scroll intents of the keyboard (arrows by a line, Page Up and Down by most of the
// viewport; only while the focus is inside it). The behaviour in force gives it a scrollbar and an
// overscroll indicator, and its physics when none are given.
//
// Scroll views (SingleChildScrollView, ListView, CustomScrollView) build one; it is rarely used alone:
//
//   make<Scrollable>({.axisDirection = AxisDirection::down, .controller = controller,
//                     .viewportBuilder = [](BuildContext&, std::shared_ptr<ViewportOffset> offset) {
//                         return make<Viewport>({.offset = offset, .slivers = {...}});
//                     }});
//
// Scrollable::maybeOf(context) finds the nearest enclosing one (of an axis, optionally) and
// Scrollable::chainOf the enclosing ones, innermost first.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/gestures/drag.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_position.h"
#include "toolkit/views/ticker_mode.h"

namespace ui {

class ViewportOffset;
class PointerSignalEvent;
class ScrollableState;

using ViewportBuilder = std::function<ViewPtr(BuildContext& context, std::shared_ptr<ViewportOffset> offset)>;

struct ScrollableProps {
    AxisDirection axisDirection = AxisDirection::down;
    // Without one the scrollable makes its own.
    std::shared_ptr<ScrollController> controller = nullptr;
    // Applied over the behaviour's physics.
    ScrollPhysicsPtr physics = nullptr;
    ViewportBuilder viewportBuilder = nullptr;
    DragStartBehavior dragStartBehavior = DragStartBehavior::start;
    // Replaces the behaviour of the ScrollConfiguration in force.
    ScrollBehaviorPtr scrollBehavior = nullptr;
    // How the behaviour's decorations (an overscroll indicator) clip.
    Clip clipBehavior = Clip::hardEdge;
    Key key = {};
};

class Scrollable final : public StatefulView {
public:
    using Props = ScrollableProps;
    explicit Scrollable(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

    // The nearest enclosing scrollable (whose axis is `axis`, when given), registering a dependency:
    // the context rebuilds when that scrollable's position is replaced. Null when there is none.
    static ScrollableState* maybeOf(BuildContext& context, std::optional<Axis> axis = std::nullopt);
    // The same, throwing std::logic_error when there is none.
    static ScrollableState& of(BuildContext& context, std::optional<Axis> axis = std::nullopt);
    // Every enclosing scrollable, innermost first (no dependency).
    static std::vector<ScrollableState*> chainOf(BuildContext& context);
    // Scrolls every enclosing scrollable so that the context's render object shows at `alignment` (0:
    // leading edge, 1: trailing edge, 0.5: centred); the future completes when all are done.
    static Future<void> ensureVisible(BuildContext& context, double alignment = 0.0, Duration duration = Duration(0),
                                      CurvePtr curve = Curves::ease);

private:
    Props props_;
};

class ScrollableState final : public TickerProviderStateMixin<Scrollable>, public ScrollContext {
public:
    ScrollableState();
    ~ScrollableState() override;

    ScrollPosition& position() const;
    const std::shared_ptr<ScrollPosition>& positionPtr() const;
    // The controller in use: the view's, or the scrollable's own.
    const std::shared_ptr<ScrollController>& effectiveController() const;
    ScrollPhysicsPtr physics() const;
    Axis axis() const { return axisDirectionToAxis(axisDirection()); }
    // Where the start of the content lies from the viewport's origin, in the scrollable's coordinates:
    // (0, -pixels) for content running down, (0, pixels) running up, and so on sideways.
    Offset deltaToScrollOrigin() const;
    // The scrollable's viewport box (null before the first layout).
    RenderObject* viewportRenderObject() const;

    // --- ScrollContext
    BuildContext* notificationContext() override;
    BuildContext* storageContext() override;
    TickerProvider* vsync() override { return this; }
    AxisDirection axisDirection() const override;
    double devicePixelRatio() const override;
    void setIgnorePointer(bool value) override;
    void setCanDrag(bool value) override;

    // --- input (the scrollable's listener calls these; exposed for views that forward input)
    // Registers a wheel scroll with the window's signal resolver when it would move this scrollable.
    void handlePointerSignal(const PointerSignalEvent& event);

    void initState() override;
    void didChangeDependencies() override;
    void didUpdateView(const Scrollable& oldView) override;
    void dispose() override;
    ViewPtr build(BuildContext& context) override;

private:
    struct Impl;
    void updatePosition();
    std::unique_ptr<Impl> impl_;
};

UI_EXTERN_MAKE(Scrollable);

}  // namespace ui
