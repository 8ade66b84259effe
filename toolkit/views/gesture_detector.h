#pragma once
// Views that turn pointer input into gestures.
//
// - Listener: the raw pointer events that reach its box (down, move, up, cancel, hover, trackpad
//   gestures, signals), in its coordinates. It never competes for gestures.
// - RawGestureDetector: owns gesture recognisers made by factories and gives each pointer-down in its
//   area to all of them; they compete in the pointer's gesture arena with every other recogniser on
//   the hit path (an inner detector's tap and an outer scroll view's drag).
// - GestureDetector: the usual recognisers from callbacks:
//
//   make<GestureDetector>({
//       .onTap = [this] { setState([&] { ++taps_; }); },
//       .onHorizontalDragUpdate = [this](const DragUpdateDetails& d) { offset_ += *d.primaryDelta; },
//       .child = card,
//   });
//
// Recognisers live in the detector's state: they are kept across rebuilds (callbacks refreshed) and
// disposed with it, so no callback runs after the detector left the tree.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>
#include <vector>

#include "toolkit/gestures/drag.h"
#include "toolkit/gestures/long_press.h"
#include "toolkit/gestures/multitap.h"
#include "toolkit/gestures/scale.h"
#include "toolkit/gestures/tap.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/layout.h"

namespace ui {

struct ListenerProps {
    std::function<void(const PointerDownEvent&)> onPointerDown = nullptr;
    std::function<void(const PointerMoveEvent&)> onPointerMove = nullptr;
    std::function<void(const PointerUpEvent&)> onPointerUp = nullptr;
    std::function<void(const PointerHoverEvent&)> onPointerHover = nullptr;
    std::function<void(const PointerCancelEvent&)> onPointerCancel = nullptr;
    std::function<void(const PointerPanZoomStartEvent&)> onPointerPanZoomStart = nullptr;
    std::function<void(const PointerPanZoomUpdateEvent&)> onPointerPanZoomUpdate = nullptr;
    std::function<void(const PointerPanZoomEndEvent&)> onPointerPanZoomEnd = nullptr;
    std::function<void(const PointerSignalEvent&)> onPointerSignal = nullptr;
    HitTestBehavior behavior = HitTestBehavior::deferToChild;
    ViewPtr child = nullptr;
    Key key = {};
};
class Listener final : public SingleChildPropsView<ListenerProps> {
public:
    using SingleChildPropsView::SingleChildPropsView;
    std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const override;
    void updateRenderObject(BuildContext& context, RenderObject& renderObject) const override;
};

// Makes one kind of recogniser and configures it (again on every rebuild).
struct GestureRecognizerFactory {
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<GestureRecognizer>()> create = nullptr;
    std::function<void(GestureRecognizer&)> initialize = nullptr;
};

template <class T>
GestureRecognizerFactory gestureFactory(std::function<void(T&)> initialize) {
    return {typeid(T), [] { return std::make_shared<T>(); },
            [initialize = std::move(initialize)](GestureRecognizer& r) {
                if (initialize) initialize(static_cast<T&>(r));
            }};
}

struct RawGestureDetectorProps {
    // One factory per recogniser type; the order is the order in which they join each arena.
    std::vector<GestureRecognizerFactory> gestures = {};
    // Defaults to deferToChild with a child and translucent without one.
    std::optional<HitTestBehavior> behavior = std::nullopt;
    // Leave out the tap and long-press semantics actions.
    bool excludeFromSemantics = false;
    ViewPtr child = nullptr;
    Key key = {};
};
class RawGestureDetector final : public StatefulView {
public:
    using Props = RawGestureDetectorProps;
    explicit RawGestureDetector(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

struct GestureDetectorProps {
    std::function<void(const TapDownDetails&)> onTapDown = nullptr;
    std::function<void(const TapUpDetails&)> onTapUp = nullptr;
    std::function<void()> onTap = nullptr;
    std::function<void()> onTapCancel = nullptr;
    std::function<void()> onSecondaryTap = nullptr;
    std::function<void(const TapDownDetails&)> onSecondaryTapDown = nullptr;
    std::function<void(const TapUpDetails&)> onSecondaryTapUp = nullptr;
    std::function<void()> onSecondaryTapCancel = nullptr;
    std::function<void(const TapDownDetails&)> onTertiaryTapDown = nullptr;
    std::function<void(const TapUpDetails&)> onTertiaryTapUp = nullptr;
    std::function<void()> onTertiaryTapCancel = nullptr;
    std::function<void(const TapDownDetails&)> onDoubleTapDown = nullptr;
    std::function<void()> onDoubleTap = nullptr;
    std::function<void()> onDoubleTapCancel = nullptr;
    std::function<void(const LongPressDownDetails&)> onLongPressDown = nullptr;
    std::function<void()> onLongPressCancel = nullptr;
    std::function<void()> onLongPress = nullptr;
    std::function<void(const LongPressStartDetails&)> onLongPressStart = nullptr;
    std::function<void(const LongPressMoveUpdateDetails&)> onLongPressMoveUpdate = nullptr;
    std::function<void()> onLongPressUp = nullptr;
    std::function<void(const LongPressEndDetails&)> onLongPressEnd = nullptr;
    Duration longPressDuration = kLongPressTimeout;
    std::function<void(const DragDownDetails&)> onVerticalDragDown = nullptr;
    std::function<void(const DragStartDetails&)> onVerticalDragStart = nullptr;
    std::function<void(const DragUpdateDetails&)> onVerticalDragUpdate = nullptr;
    std::function<void(const DragEndDetails&)> onVerticalDragEnd = nullptr;
    std::function<void()> onVerticalDragCancel = nullptr;
    std::function<void(const DragDownDetails&)> onHorizontalDragDown = nullptr;
    std::function<void(const DragStartDetails&)> onHorizontalDragStart = nullptr;
    std::function<void(const DragUpdateDetails&)> onHorizontalDragUpdate = nullptr;
    std::function<void(const DragEndDetails&)> onHorizontalDragEnd = nullptr;
    std::function<void()> onHorizontalDragCancel = nullptr;
    std::function<void(const DragDownDetails&)> onPanDown = nullptr;
    std::function<void(const DragStartDetails&)> onPanStart = nullptr;
    std::function<void(const DragUpdateDetails&)> onPanUpdate = nullptr;
    std::function<void(const DragEndDetails&)> onPanEnd = nullptr;
    std::function<void()> onPanCancel = nullptr;
    std::function<void(const ScaleStartDetails&)> onScaleStart = nullptr;
    std::function<void(const ScaleUpdateDetails&)> onScaleUpdate = nullptr;
    std::function<void(const ScaleEndDetails&)> onScaleEnd = nullptr;
    // Defaults to deferToChild with a child and translucent without one.
    std::optional<HitTestBehavior> behavior = std::nullopt;
    bool excludeFromSemantics = false;
    DragStartBehavior dragStartBehavior = DragStartBehavior::start;
    // Pointer kinds the recognisers follow (all when empty).
    std::set<PointerDeviceKind> supportedDevices = {};
    ViewPtr child = nullptr;
    Key key = {};
};
class GestureDetector final : public StatelessView {
public:
    using Props = GestureDetectorProps;
    explicit GestureDetector(Props props) : StatelessView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    ViewPtr build(BuildContext& context) const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(Listener);
UI_EXTERN_MAKE(RawGestureDetector);
UI_EXTERN_MAKE(GestureDetector);

}  // namespace ui
