#pragma once
// In-app drag and drop with typed payloads.
//
// - Draggable<T>: its child can be dragged (after the pan slop, or after a long press); while dragging,
//   a feedback view follows the pointer above everything else and the child may be replaced.
// - DragTarget<T>: told when a dragged payload comes over it. It accepts payloads of type T for which
//   onWillAccept says yes (all of them without one); payloads of other types are rejected. Its builder
//   sees the payloads hovering over it (candidates) and those it refused, to draw a preview.
//
//   make<Draggable<RowData>>({.data = row, .feedback = rowGhost, .child = rowView});
//   make<DragTarget<RowData>>({.onWillAccept = [](const RowData& r) { return r.movable; },
//                              .onAccept = [this](const RowData& r) { move(r); },
//                              .builder = [](BuildContext&, const std::vector<RowData>& hovering, const
//                              auto&) {
//                                  return hovering.empty() ? slot : highlightedSlot;
//                              }});
//
// The feedback is shown by the window's drag feedback layer (DragFeedbackLayer, which the host puts at
// the root); without one a drag still works, unseen.

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>
#include <vector>

#include "toolkit/gestures/velocity_tracker.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/views/layout.h"

namespace ui {

// Where the feedback sits relative to the pointer: as the child was under it (child), or with its
// top-left corner at the pointer (pointer). `feedbackOffset` is added either way.
enum class DragAnchor { child, pointer };

struct DraggableDetails {
    bool wasAccepted = false;
    Velocity velocity;
    // The feedback's top-left corner in window coordinates when the drag ended.
    Offset offset;
};

struct DragTargetDetails {
    std::any data;
    // The feedback's top-left corner in window coordinates.
    Offset offset;
};

// What Draggable<T> configures, with the payload held as std::any.
struct DraggableViewProps {
    std::any data = {};
    ViewPtr child = nullptr;
    ViewPtr feedback = nullptr;
    ViewPtr childWhenDragging = nullptr;
    Offset feedbackOffset = {};
    DragAnchor dragAnchor = DragAnchor::child;
    // Drag along one axis only (the feedback moves along it).
    std::optional<Axis> axis = std::nullopt;
    // Start after a long press (of `delay`) instead of after the pan slop.
    bool afterLongPress = false;
    Duration delay = milliseconds(500);
    // Unset: any number of pointers may drag copies at once.
    std::optional<int> maxSimultaneousDrags = std::nullopt;
    std::set<PointerDeviceKind> supportedDevices = {};
    std::function<void()> onDragStarted = nullptr;
    std::function<void(Offset globalPosition, Offset delta)> onDragUpdate = nullptr;
    std::function<void(const DraggableDetails&)> onDragEnd = nullptr;
    std::function<void()> onDragCompleted = nullptr;
    std::function<void(Velocity velocity, Offset offset)> onDraggableCanceled = nullptr;
    Key key = {};
};
class DraggableView final : public StatefulView {
public:
    using Props = DraggableViewProps;
    explicit DraggableView(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

// What DragTarget<T> configures, with payloads as std::any.
struct DragTargetViewProps {
    // Whether a payload can be accepted at all (its type) and whether this one is (onWillAccept).
    std::function<bool(const std::any& data)> willAccept = nullptr;
    std::function<void(const DragTargetDetails&)> onAccept = nullptr;
    std::function<void(const std::any& data)> onLeave = nullptr;
    std::function<void(const DragTargetDetails&)> onMove = nullptr;
    std::function<ViewPtr(BuildContext&, const std::vector<std::any>& candidates,
                          const std::vector<std::any>& rejected)>
        builder = nullptr;
    HitTestBehavior hitTestBehavior = HitTestBehavior::translucent;
    Key key = {};
};
class DragTargetView final : public StatefulView {
public:
    using Props = DragTargetViewProps;
    explicit DragTargetView(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

template <class T>
struct DraggableProps {
    T data = {};
    ViewPtr child = nullptr;
    ViewPtr feedback = nullptr;
    ViewPtr childWhenDragging = nullptr;
    Offset feedbackOffset = {};
    DragAnchor dragAnchor = DragAnchor::child;
    std::optional<Axis> axis = std::nullopt;
    bool afterLongPress = false;
    Duration delay = milliseconds(500);
    std::optional<int> maxSimultaneousDrags = std::nullopt;
    std::set<PointerDeviceKind> supportedDevices = {};
    std::function<void()> onDragStarted = nullptr;
    std::function<void(Offset globalPosition, Offset delta)> onDragUpdate = nullptr;
    std::function<void(const DraggableDetails&)> onDragEnd = nullptr;
    std::function<void()> onDragCompleted = nullptr;
    std::function<void(Velocity velocity, Offset offset)> onDraggableCanceled = nullptr;
    Key key = {};
};

template <class T>
class Draggable final : public StatelessView {
public:
    using Props = DraggableProps<T>;
    explicit Draggable(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ViewPtr build(BuildContext&) const override {
        const Props& p = props_;
        return make<DraggableView>({.data = std::any(p.data),
                                    .child = p.child,
                                    .feedback = p.feedback,
                                    .childWhenDragging = p.childWhenDragging,
                                    .feedbackOffset = p.feedbackOffset,
                                    .dragAnchor = p.dragAnchor,
                                    .axis = p.axis,
                                    .afterLongPress = p.afterLongPress,
                                    .delay = p.delay,
                                    .maxSimultaneousDrags = p.maxSimultaneousDrags,
                                    .supportedDevices = p.supportedDevices,
                                    .onDragStarted = p.onDragStarted,
                                    .onDragUpdate = p.onDragUpdate,
                                    .onDragEnd = p.onDragEnd,
                                    .onDragCompleted = p.onDragCompleted,
                                    .onDraggableCanceled = p.onDraggableCanceled});
    }

private:
    Props props_;
};

template <class T>
struct DragTargetProps {
    std::function<bool(const T& data)> onWillAccept = nullptr;
    std::function<void(const T& data)> onAccept = nullptr;
    // With the feedback's position in window coordinates.
    std::function<void(const T& data, Offset offset)> onAcceptWithDetails = nullptr;
    std::function<void(const T& data)> onLeave = nullptr;
    std::function<void(const T& data, Offset offset)> onMove = nullptr;
    std::function<ViewPtr(BuildContext&, const std::vector<T>& candidates,
                          const std::vector<std::any>& rejected)>
        builder = nullptr;
    HitTestBehavior hitTestBehavior = HitTestBehavior::translucent;
    Key key = {};
};

template <class T>
class DragTarget final : public StatelessView {
public:
    using Props = DragTargetProps<T>;
    explicit DragTarget(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    ViewPtr build(BuildContext&) const override {
        const Props p = props_;
        return make<DragTargetView>({
            .willAccept =
                [p](const std::any& data) {
                    const T* value = std::any_cast<T>(&data);
                    return value && (!p.onWillAccept || p.onWillAccept(*value));
                },
            .onAccept =
                [p](const DragTargetDetails& d) {
                    const T& value = std::any_cast<const T&>(d.data);
                    if (p.onAccept) p.onAccept(value);
                    if (p.onAcceptWithDetails) p.onAcceptWithDetails(value, d.offset);
                },
            .onLeave =
                [p](const std::any& data) {
                    if (const T* value = std::any_cast<T>(&data); value && p.onLeave) p.onLeave(*value);
                },
            .onMove =
                [p](const DragTargetDetails& d) {
                    if (const T* value = std::any_cast<T>(&d.data); value && p.onMove)
                        p.onMove(*value, d.offset);
                },
            .builder =
                [p](BuildContext& context, const std::vector<std::any>& candidates,
                    const std::vector<std::any>& rejected) {
                    std::vector<T> typed;
                    for (const std::any& c : candidates) {
                        if (const T* value = std::any_cast<T>(&c)) typed.push_back(*value);
                    }
                    return p.builder ? p.builder(context, typed, rejected) : nullptr;
                },
            .hitTestBehavior = p.hitTestBehavior,
        });
    }

private:
    Props props_;
};

// The layer above a window's content where drag feedback is shown. The host puts one at the root.
struct DragFeedbackLayerProps {
    ViewPtr child = nullptr;
    Key key = {};
};
class DragFeedbackLayer final : public StatefulView {
public:
    using Props = DragFeedbackLayerProps;
    explicit DragFeedbackLayer(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(DraggableView);
UI_EXTERN_MAKE(DragTargetView);
UI_EXTERN_MAKE(DragFeedbackLayer);

}  // namespace ui
