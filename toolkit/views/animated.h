#pragma once
// Implicitly animated views: give them a new value and they move from what they show now to it over
// `duration` through `curve` (a change in the middle of a run starts from the value shown then).
//
//   make<AnimatedOpacity>({.opacity = visible ? 1.0 : 0.0, .duration = milliseconds(200), .child = badge})
//
// - AnimatedOpacity, AnimatedAlign, AnimatedPadding, AnimatedPositioned (inside a Stack) and
//   AnimatedContainer (alignment, padding, colour, decoration, width, height, constraints and margin
//   animate; a value that appears or disappears, and the transform, change at once).
// - AnimatedSize: follows its child's size (the child is laid out loosely and placed by `alignment`,
//   clipped while the box is smaller than the child).
// - AnimatedSwitcher: a child with a new key or type comes in with the transition (a fade by default)
//   while the old ones go out with it reversed, stacked and centred by default.
// - AnimatedCrossFade: fades between two children while the size follows the one being shown.
//
// A zero duration shows the new value at once (the reduced-motion style). `onEnd` hears every run that
// reached its end.

#include <functional>
#include <optional>

#include "toolkit/animation/animation.h"
#include "toolkit/animation/curves.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/box_constraints.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/matrix4.h"
#include "toolkit/rendering/basic_types.h"
#include "toolkit/views/layout.h"

namespace ui {

struct AnimatedOpacityProps {
    double opacity = 1.0;
    Duration duration = milliseconds(200);
    CurvePtr curve = Curves::linear;
    std::function<void()> onEnd = nullptr;
    bool alwaysIncludeSemantics = false;
    ViewPtr child = nullptr;
    Key key = {};
};

struct AnimatedAlignProps {
    AlignmentGeometry alignment = Alignment::center();
    std::optional<double> widthFactor = std::nullopt;
    std::optional<double> heightFactor = std::nullopt;
    Duration duration = milliseconds(200);
    CurvePtr curve = Curves::linear;
    std::function<void()> onEnd = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

struct AnimatedPaddingProps {
    EdgeInsetsGeometry padding = EdgeInsets::zero();
    Duration duration = milliseconds(200);
    CurvePtr curve = Curves::linear;
    std::function<void()> onEnd = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

struct AnimatedPositionedProps {
    std::optional<double> left = std::nullopt;
    std::optional<double> top = std::nullopt;
    std::optional<double> right = std::nullopt;
    std::optional<double> bottom = std::nullopt;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    Duration duration = milliseconds(200);
    CurvePtr curve = Curves::linear;
    std::function<void()> onEnd = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

struct AnimatedContainerProps {
    std::optional<AlignmentGeometry> alignment = std::nullopt;
    std::optional<EdgeInsetsGeometry> padding = std::nullopt;
    std::optional<Color> color = std::nullopt;
    DecorationPtr decoration = nullptr;
    std::optional<double> width = std::nullopt;
    std::optional<double> height = std::nullopt;
    std::optional<BoxConstraints> constraints = std::nullopt;
    std::optional<EdgeInsetsGeometry> margin = std::nullopt;
    std::optional<Matrix4> transform = std::nullopt;
    Clip clipBehavior = Clip::none;
    Duration duration = milliseconds(200);
    CurvePtr curve = Curves::linear;
    std::function<void()> onEnd = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

struct AnimatedSizeProps {
    Duration duration = milliseconds(200);
    // The way back to a smaller size (duration when absent).
    std::optional<Duration> reverseDuration = std::nullopt;
    CurvePtr curve = Curves::linear;
    AlignmentGeometry alignment = Alignment::center();
    Clip clipBehavior = Clip::hardEdge;
    std::function<void()> onEnd = nullptr;
    ViewPtr child = nullptr;
    Key key = {};
};

using AnimatedSwitcherTransitionBuilder = std::function<ViewPtr(ViewPtr child, const AnimationPtr<double>& animation)>;
// Puts the current child and the ones still leaving (oldest first) together.
using AnimatedSwitcherLayoutBuilder = std::function<ViewPtr(ViewPtr current, std::vector<ViewPtr> previous)>;

struct AnimatedSwitcherProps {
    // Null shows nothing (the last child leaves).
    ViewPtr child = nullptr;
    Duration duration = milliseconds(200);
    // How long leaving children take (duration when absent).
    std::optional<Duration> reverseDuration = std::nullopt;
    CurvePtr switchInCurve = Curves::linear;
    CurvePtr switchOutCurve = Curves::linear;
    // A FadeTransition by default.
    AnimatedSwitcherTransitionBuilder transitionBuilder = nullptr;
    // A centred Stack by default.
    AnimatedSwitcherLayoutBuilder layoutBuilder = nullptr;
    Key key = {};
};

enum class CrossFadeState { showFirst, showSecond };

struct AnimatedCrossFadeProps {
    ViewPtr firstChild = nullptr;
    ViewPtr secondChild = nullptr;
    CrossFadeState crossFadeState = CrossFadeState::showFirst;
    Duration duration = milliseconds(200);
    std::optional<Duration> reverseDuration = std::nullopt;
    CurvePtr firstCurve = Curves::linear;
    CurvePtr secondCurve = Curves::linear;
    CurvePtr sizeCurve = Curves::linear;
    AlignmentGeometry alignment = Alignment::topCenter();
    Key key = {};
};

#define UI_ANIMATED_VIEW(Name)                                                              \
    class Name final : public StatefulView {                                                \
    public:                                                                                 \
        using Props = Name##Props;                                                          \
        explicit Name(Props props) : StatefulView(props.key), props_(std::move(props)) {}   \
        const Props& props() const { return props_; }                                       \
        std::unique_ptr<StateBase> createState() const override;                            \
                                                                                            \
    private:                                                                                \
        Props props_;                                                                       \
    };                                                                                      \
    UI_EXTERN_MAKE(Name)

UI_ANIMATED_VIEW(AnimatedOpacity);
UI_ANIMATED_VIEW(AnimatedAlign);
UI_ANIMATED_VIEW(AnimatedPadding);
UI_ANIMATED_VIEW(AnimatedPositioned);
UI_ANIMATED_VIEW(AnimatedContainer);
UI_ANIMATED_VIEW(AnimatedSize);
UI_ANIMATED_VIEW(AnimatedSwitcher);
UI_ANIMATED_VIEW(AnimatedCrossFade);

#undef UI_ANIMATED_VIEW

}  // namespace ui
