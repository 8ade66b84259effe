#include "toolkit/rendering/flex.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "toolkit/core/debug_log.h"
#include "toolkit/rendering/debug_overflow.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/painting_context.h"

namespace ui {

#define FLEX_SETTER(Name, member, Type) \
    void RenderFlex::Name(Type v) {     \
        if (member == v) return;        \
        member = v;                     \
        markNeedsLayout();              \
    }

FLEX_SETTER(setDirection, direction_, Axis)
FLEX_SETTER(setMainAxisAlignment, mainAxisAlignment_, MainAxisAlignment)
FLEX_SETTER(setMainAxisSize, mainAxisSize_, MainAxisSize)
FLEX_SETTER(setCrossAxisAlignment, crossAxisAlignment_, CrossAxisAlignment)
FLEX_SETTER(setTextDirection, textDirection_, std::optional<TextDirection>)
FLEX_SETTER(setVerticalDirection, verticalDirection_, VerticalDirection)
FLEX_SETTER(setTextBaseline, textBaseline_, std::optional<TextBaseline>)
#undef FLEX_SETTER

void RenderFlex::setSpacing(double v) {
    // A NaN always counts as a change.
    if (spacing_ == v) return;
    spacing_ = v;
    markNeedsLayout();
}

void RenderFlex::setClipBehavior(Clip v) {
    if (clipBehavior_ == v) return;
    clipBehavior_ = v;
    markNeedsPaint();
    markNeedsSemanticsUpdate();
}

int RenderFlex::flexOf(const RenderBox& child) const {
    auto* pd = dynamic_cast<const FlexParentData*>(child.parentData());
    return pd ? pd->flex : 0;
}

bool RenderFlex::flipMainAxis() const {
    if (!firstChild()) return false;
    if (direction_ == Axis::horizontal) return textDirection_ == TextDirection::rtl;
    return verticalDirection_ == VerticalDirection::up;
}

int RenderFlex::overflowEdge() const {
    // Children start at the leading edge when they do not fit, so they overflow the trailing one.
    const bool flip = flipMainAxis();
    if (direction_ == Axis::horizontal)
        return static_cast<int>(flip ? OverflowEdge::left : OverflowEdge::right);
    return static_cast<int>(flip ? OverflowEdge::top : OverflowEdge::bottom);
}

bool RenderFlex::flipCrossAxis() const {
    if (!firstChild()) return false;
    if (direction_ == Axis::vertical) return textDirection_ == TextDirection::rtl;
    return verticalDirection_ == VerticalDirection::up;
}

BoxConstraints RenderFlex::constraintsForNonFlexChild(const BoxConstraints& c) const {
    bool fill = crossAxisAlignment_ == CrossAxisAlignment::stretch;
    if (direction_ == Axis::horizontal) {
        return fill ? BoxConstraints::tightFor(std::nullopt, c.maxHeight)
                    : BoxConstraints{0, kInfinity, 0, c.maxHeight};
    }
    return fill ? BoxConstraints::tightFor(c.maxWidth, std::nullopt)
                : BoxConstraints{0, c.maxWidth, 0, kInfinity};
}

BoxConstraints RenderFlex::constraintsForFlexChild(const RenderBox& child, const BoxConstraints& c,
                                                   double maxChildExtent) const {
    auto* pd = dynamic_cast<const FlexParentData*>(child.parentData());
    double minChildExtent = pd && pd->fit == FlexFit::loose ? 0.0 : maxChildExtent;
    bool fill = crossAxisAlignment_ == CrossAxisAlignment::stretch;
    if (direction_ == Axis::horizontal) {
        return {minChildExtent, maxChildExtent, fill ? c.maxHeight : 0.0, c.maxHeight};
    }
    return {fill ? c.maxWidth : 0.0, c.maxWidth, minChildExtent, maxChildExtent};
}

RenderFlex::Sizes RenderFlex::computeSizes(const BoxConstraints& constraints, const Layouter& layoutChild,
                                           const BaselineGetter& getBaseline) {
    const Axis dir = direction_;
    const double maxMainSize = mainSize(dir, constraints.biggest());
    const bool canFlex = std::isfinite(maxMainSize);
    const BoxConstraints nonFlex = constraintsForNonFlexChild(constraints);
    std::optional<TextBaseline> textBaseline;
    if (isBaselineAligned()) {
        if (!textBaseline_) {
            throw std::logic_error(
                "A flex aligned on the baseline needs a text baseline (alphabetic or ideographic)");
        }
        textBaseline = textBaseline_;
    }

    int totalFlex = 0;
    RenderBox* firstFlexChild = nullptr;
    double accumulatedMain = spacing_ * std::max(0, childCount() - 1);
    double accumulatedCross = 0;
    std::optional<double> ascent, descent;
    auto addChild = [&](RenderBox& child, const BoxConstraints& cc) {
        Size s = layoutChild(child, cc);
        accumulatedMain += mainSize(dir, s);
        accumulatedCross = std::max(accumulatedCross, crossSize(dir, s));
        if (textBaseline) {
            if (auto b = getBaseline(child, cc, *textBaseline)) {
                ascent = std::max(ascent.value_or(-kInfinity), *b);
                descent = std::max(descent.value_or(-kInfinity), crossSize(dir, s) - *b);
            }
        }
    };

    for (RenderBox* child = firstChild(); child; child = childAfter(*child)) {
        int flex = flexOf(*child);
        if (canFlex && flex > 0) {
            totalFlex += flex;
            if (!firstFlexChild) firstFlexChild = child;
        } else {
            addChild(*child, nonFlex);
        }
    }

    const double flexSpace = std::max(0.0, maxMainSize - accumulatedMain);
    const double spacePerFlex = totalFlex > 0 ? flexSpace / totalFlex : 0.0;
    for (RenderBox* child = firstFlexChild; child && totalFlex > 0; child = childAfter(*child)) {
        int flex = flexOf(*child);
        if (flex <= 0) continue;
        totalFlex -= flex;
        addChild(*child, constraintsForFlexChild(*child, constraints, spacePerFlex * flex));
    }

    if (ascent && descent) accumulatedCross = std::max(accumulatedCross, *ascent + *descent);
    double idealMain = mainAxisSize_ == MainAxisSize::max && canFlex ? maxMainSize : accumulatedMain;
    Size constrained = constraints.constrain(sizeOnAxis(dir, idealMain, accumulatedCross));

    Sizes result;
    result.size = constrained;
    result.freeSpace = mainSize(dir, constrained) - accumulatedMain;
    result.baselineOffset = ascent;
    if (firstFlexChild) result.spacePerFlex = spacePerFlex;
    return result;
}

std::vector<Offset> RenderFlex::positionChildren(
    const Sizes& sizes, const std::vector<Size>& childSizes,
    const std::vector<std::optional<double>>& childBaselines) const {
    const Axis dir = direction_;
    const int count = static_cast<int>(childSizes.size());
    const double crossExtent = crossSize(dir, sizes.size);
    const double remaining = std::max(0.0, sizes.freeSpace);
    const bool flipMain = flipMainAxis();
    const bool flipCross = flipCrossAxis();

    // Leading space and the space between children, in visual (top-left first) order.
    MainAxisAlignment alignment = mainAxisAlignment_;
    if ((alignment == MainAxisAlignment::spaceBetween && count < 2) ||
        (alignment == MainAxisAlignment::spaceAround && count == 0)) {
        alignment = MainAxisAlignment::start;
    }
    double leading = 0, between = spacing_;
    switch (alignment) {
        case MainAxisAlignment::start:
            leading = flipMain ? remaining : 0.0;
            break;
        case MainAxisAlignment::end:
            leading = flipMain ? 0.0 : remaining;
            break;
        case MainAxisAlignment::center:
            leading = remaining / 2;
            break;
        case MainAxisAlignment::spaceBetween:
            between += remaining / (count - 1);
            break;
        case MainAxisAlignment::spaceAround:
            leading = remaining / count / 2;
            between += remaining / count;
            break;
        case MainAxisAlignment::spaceEvenly:
            leading = remaining / (count + 1);
            between += remaining / (count + 1);
            break;
    }

    auto crossOffset = [&](double free) {
        switch (crossAxisAlignment_) {
            case CrossAxisAlignment::stretch:
            case CrossAxisAlignment::baseline:
                return 0.0;
            case CrossAxisAlignment::start:
                return flipCross ? free : 0.0;
            case CrossAxisAlignment::end:
                return flipCross ? 0.0 : free;
            case CrossAxisAlignment::center:
                return free / 2;
        }
        return 0.0;
    };

    std::vector<Offset> offsets(childSizes.size());
    double position = leading;
    for (int v = 0; v < count; ++v) {
        int i = flipMain ? count - 1 - v : v;
        const Size& s = childSizes[static_cast<std::size_t>(i)];
        double cross;
        const auto& b = childBaselines[static_cast<std::size_t>(i)];
        if (sizes.baselineOffset && b) {
            cross = *sizes.baselineOffset - *b;
        } else {
            cross = crossOffset(crossExtent - crossSize(dir, s));
        }
        offsets[static_cast<std::size_t>(i)] =
            dir == Axis::horizontal ? Offset{position, cross} : Offset{cross, position};
        position += mainSize(dir, s) + between;
    }
    return offsets;
}

Size RenderFlex::computeDryLayout(const BoxConstraints& constraints) {
    return computeSizes(constraints, ChildLayoutHelper::dryLayoutChild, ChildLayoutHelper::getDryBaseline)
        .size;
}

void RenderFlex::performLayout() {
    Sizes sizes = computeSizes(
        constraints(), ChildLayoutHelper::layoutChild,
        [](RenderBox& c, const BoxConstraints&, TextBaseline b) { return c.getDistanceToBaseline(b, true); });
    setSize(sizes.size);
    overflow_ = std::max(0.0, -sizes.freeSpace);
#ifndef NDEBUG
    if (hasOverflow() && overflow_ != reportedOverflow_) {
        debugLog("[layout] " + describeForError() + " " +
                 describeOverflow(overflow_, static_cast<OverflowEdge>(overflowEdge())));
    }
    reportedOverflow_ = overflow_;
#endif

    std::vector<Size> childSizes;
    std::vector<std::optional<double>> baselines;
    for (RenderBox* c = firstChild(); c; c = childAfter(*c)) {
        childSizes.push_back(c->size());
        baselines.push_back(sizes.baselineOffset && textBaseline_
                                ? c->getDistanceToBaseline(*textBaseline_, true)
                                : std::nullopt);
    }
    std::vector<Offset> offsets = positionChildren(sizes, childSizes, baselines);
    std::size_t i = 0;
    for (RenderBox* c = firstChild(); c; c = childAfter(*c)) parentDataOf(*c).offset = offsets[i++];
}

std::optional<double> RenderFlex::computeDryBaseline(const BoxConstraints& constraints,
                                                     TextBaseline baseline) {
    Sizes sizes =
        computeSizes(constraints, ChildLayoutHelper::dryLayoutChild, ChildLayoutHelper::getDryBaseline);
    if (isBaselineAligned()) return sizes.baselineOffset;

    const BoxConstraints nonFlex = constraintsForNonFlexChild(constraints);
    std::vector<Size> childSizes;
    std::vector<std::optional<double>> childBaselines;
    std::vector<std::optional<double>> none;
    for (RenderBox* c = firstChild(); c; c = childAfter(*c)) {
        int flex = flexOf(*c);
        BoxConstraints cc = sizes.spacePerFlex && flex > 0
                                ? constraintsForFlexChild(*c, constraints, *sizes.spacePerFlex * flex)
                                : nonFlex;
        childSizes.push_back(c->getDryLayout(cc));
        childBaselines.push_back(c->getDryBaseline(cc, baseline));
        none.push_back(std::nullopt);
    }
    std::vector<Offset> offsets = positionChildren(sizes, childSizes, none);
    std::optional<double> result;
    for (std::size_t i = 0; i < offsets.size(); ++i) {
        if (!childBaselines[i]) continue;
        double v = *childBaselines[i] + offsets[i].dy;
        if (direction_ == Axis::vertical) return v;  // the first child with a baseline
        result = result ? std::min(*result, v) : v;
    }
    return result;
}

std::optional<double> RenderFlex::computeDistanceToActualBaseline(TextBaseline baseline) {
    return direction_ == Axis::horizontal ? defaultComputeDistanceToHighestActualBaseline(baseline)
                                          : defaultComputeDistanceToFirstActualBaseline(baseline);
}

double RenderFlex::intrinsicSize(Axis sizingDirection, double extent, IntrinsicDimension dim) {
    auto childSize = [dim](RenderBox& child, double ext) {
        switch (dim) {
            case IntrinsicDimension::minWidth:
                return child.getMinIntrinsicWidth(ext);
            case IntrinsicDimension::maxWidth:
                return child.getMaxIntrinsicWidth(ext);
            case IntrinsicDimension::minHeight:
                return child.getMinIntrinsicHeight(ext);
            case IntrinsicDimension::maxHeight:
                return child.getMaxIntrinsicHeight(ext);
        }
        return 0.0;
    };
    if (direction_ == sizingDirection) {
        // The smallest main size that keeps every child at its intrinsic contribution.
        double totalFlex = 0;
        double inflexible = spacing_ * std::max(0, childCount() - 1);
        double maxFlexFraction = 0;
        for (RenderBox* c = firstChild(); c; c = childAfter(*c)) {
            int flex = flexOf(*c);
            totalFlex += flex;
            if (flex > 0) {
                maxFlexFraction = std::max(maxFlexFraction, childSize(*c, extent) / flex);
            } else {
                inflexible += childSize(*c, extent);
            }
        }
        return maxFlexFraction * totalFlex + inflexible;
    }
    // Cross size: lay the children out (by their intrinsics) in the given main extent.
    const bool horizontal = direction_ == Axis::horizontal;
    Layouter layout = [&](RenderBox& child, const BoxConstraints& c) {
        double fromConstraints = horizontal ? c.maxWidth : c.maxHeight;
        double main = std::isfinite(fromConstraints) ? fromConstraints
                                                     : (horizontal ? child.getMaxIntrinsicWidth(kInfinity)
                                                                   : child.getMaxIntrinsicHeight(kInfinity));
        return horizontal ? Size{main, childSize(child, main)} : Size{childSize(child, main), main};
    };
    BoxConstraints c =
        horizontal ? BoxConstraints{0, extent, 0, kInfinity} : BoxConstraints{0, kInfinity, 0, extent};
    return crossSize(direction_, computeSizes(c, layout, ChildLayoutHelper::getDryBaseline).size);
}

double RenderFlex::computeMinIntrinsicWidth(double height) {
    return intrinsicSize(Axis::horizontal, height, IntrinsicDimension::minWidth);
}
double RenderFlex::computeMaxIntrinsicWidth(double height) {
    return intrinsicSize(Axis::horizontal, height, IntrinsicDimension::maxWidth);
}
double RenderFlex::computeMinIntrinsicHeight(double width) {
    return intrinsicSize(Axis::vertical, width, IntrinsicDimension::minHeight);
}
double RenderFlex::computeMaxIntrinsicHeight(double width) {
    return intrinsicSize(Axis::vertical, width, IntrinsicDimension::maxHeight);
}

void RenderFlex::paint(PaintingContext& context, Offset offset) {
    if (!hasOverflow() || clipBehavior_ == Clip::none) {
        clipLayer_.reset();
        defaultPaint(context, offset);
    } else {
        clipLayer_ = context.pushClipRect(
            needsCompositing(), offset, Rect::fromOffsetSize({}, size()),
            [this](PaintingContext& c, Offset o) { defaultPaint(c, o); }, clipBehavior_,
            std::dynamic_pointer_cast<ClipRectLayer>(clipLayer_));
    }
#ifndef NDEBUG
    if (hasOverflow()) {
        paintOverflowStripes(context.canvas(), Rect::fromOffsetSize(offset, size()),
                             static_cast<OverflowEdge>(overflowEdge()));
    }
#endif
}

}  // namespace ui
