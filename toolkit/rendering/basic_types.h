#pragma once
// Small enums shared by the render objects and the views that configure them.

#include "toolkit/painting/direction.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/text_baseline.h"

namespace ui {

enum class Axis { horizontal, vertical };
inline Axis flipAxis(Axis a) {
    return a == Axis::horizontal ? Axis::vertical : Axis::horizontal;
}

// The direction in which content runs along an axis: towards the bottom (down), the top (up), the right or
// the left. Scrolling views grow their content this way; scroll offsets increase along it.
enum class AxisDirection { up, right, down, left };
inline Axis axisDirectionToAxis(AxisDirection d) {
    return d == AxisDirection::up || d == AxisDirection::down ? Axis::vertical : Axis::horizontal;
}
// Up and left run against the coordinate system.
inline bool axisDirectionIsReversed(AxisDirection d) {
    return d == AxisDirection::up || d == AxisDirection::left;
}
inline AxisDirection flipAxisDirection(AxisDirection d) {
    switch (d) {
        case AxisDirection::up:
            return AxisDirection::down;
        case AxisDirection::down:
            return AxisDirection::up;
        case AxisDirection::left:
            return AxisDirection::right;
        case AxisDirection::right:
            break;
    }
    return AxisDirection::left;
}
// The horizontal direction text of `direction` reads in.
inline AxisDirection textDirectionToAxisDirection(TextDirection direction) {
    return direction == TextDirection::rtl ? AxisDirection::left : AxisDirection::right;
}

// Which way children are laid out along a vertical axis.
enum class VerticalDirection { up, down };

// How content outside a box is cut: not at all, with a hard (aliased) edge, anti-aliased, or
// anti-aliased with an offscreen layer (which avoids bleeding at the edge for overlapping content).
enum class Clip { none, hardEdge, antiAlias, antiAliasWithSaveLayer };

// How a box behaves during hit testing.
//  - deferToChild: hit only when a child is hit.
//  - opaque: hit whenever the position is inside; nothing behind it (earlier siblings) is hit.
//  - translucent: hit whenever inside, and lets the targets behind it be hit as well.
enum class HitTestBehavior { deferToChild, opaque, translucent };

// Layout choices of the flex, stack, wrap, overflow and decoration boxes, kept here so that the views
// configuring those boxes need not see the boxes themselves.
enum class MainAxisSize { min, max };
enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch, baseline };
// Whether a flexible child must fill its share (tight) or may be smaller (loose).
enum class FlexFit { tight, loose };
enum class StackFit { loose, expand, passthrough };
enum class WrapAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class WrapCrossAlignment { start, end, center };
// An overflow box's own size: the biggest allowed (max), or the child's, constrained (deferToChild).
enum class OverflowBoxFit { max, deferToChild };
enum class DecorationPosition { background, foreground };

inline Size sizeOnAxis(Axis axis, double main, double cross) {
    return axis == Axis::horizontal ? Size{main, cross} : Size{cross, main};
}
inline double mainSize(Axis axis, Size s) {
    return axis == Axis::horizontal ? s.width : s.height;
}
inline double crossSize(Axis axis, Size s) {
    return axis == Axis::horizontal ? s.height : s.width;
}

}  // namespace ui
