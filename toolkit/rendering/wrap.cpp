#include "toolkit/rendering/wrap.h"

#include <algorithm>

#include "toolkit/rendering/painting_context.h"

namespace ui {

namespace {
constexpr double kPrecisionTolerance = 1e-10;

// Leading space and space between items for `count` items and `freeSpace` left over.
std::pair<double, double> distribute(WrapAlignment alignment, double freeSpace, int count, double spacing) {
    double leading = 0, between = 0;
    switch (alignment) {
        case WrapAlignment::start:
            break;
        case WrapAlignment::end:
            leading = freeSpace;
            break;
        case WrapAlignment::center:
            leading = freeSpace / 2;
            break;
        case WrapAlignment::spaceBetween:
            between = count > 1 ? freeSpace / (count - 1) : 0;
            break;
        case WrapAlignment::spaceAround:
            between = count > 0 ? freeSpace / count : 0;
            leading = between / 2;
            break;
        case WrapAlignment::spaceEvenly:
            between = freeSpace / (count + 1);
            leading = between;
            break;
    }
    return {leading, between + spacing};
}
}  // namespace

void RenderWrap::setConfig(const Config& config) {
    if (config_ == config) return;
    Config layoutOld = config_, layoutNew = config;
    layoutOld.clipBehavior = layoutNew.clipBehavior = Clip::none;
    config_ = config;
    if (layoutOld == layoutNew) {
        markNeedsPaint();
    } else {
        markNeedsLayout();
    }
}

RenderWrap::Runs RenderWrap::computeRuns(const BoxConstraints& c, ChildLayouter layoutChild,
                                         std::vector<int>* runIndexOut) {
    const Axis dir = config_.direction;
    BoxConstraints childConstraints = dir == Axis::horizontal ? BoxConstraints{0, c.maxWidth, 0, kInfinity}
                                                              : BoxConstraints{0, kInfinity, 0, c.maxHeight};
    double limit = dir == Axis::horizontal ? c.maxWidth : c.maxHeight;
    Runs result;
    Run current;
    for (RenderBox* child = firstChild(); child; child = childAfter(*child)) {
        Size s = layoutChild(*child, childConstraints);
        double childMain = mainSize(dir, s), childCross = crossSize(dir, s);
        if (current.childCount > 0 &&
            current.mainExtent + config_.spacing + childMain > limit + kPrecisionTolerance) {
            result.runs.push_back(current);
            current = Run{};
        }
        current.mainExtent += (current.childCount > 0 ? config_.spacing : 0) + childMain;
        current.crossExtent = std::max(current.crossExtent, childCross);
        ++current.childCount;
        if (runIndexOut) runIndexOut->push_back(static_cast<int>(result.runs.size()));
    }
    if (current.childCount > 0) result.runs.push_back(current);
    for (std::size_t i = 0; i < result.runs.size(); ++i) {
        result.mainExtent = std::max(result.mainExtent, result.runs[i].mainExtent);
        result.crossExtent += result.runs[i].crossExtent + (i > 0 ? config_.runSpacing : 0);
    }
    return result;
}

Size RenderWrap::computeDryLayout(const BoxConstraints& c) {
    Runs runs = computeRuns(c, ChildLayoutHelper::dryLayoutChild, nullptr);
    return c.constrain(sizeOnAxis(config_.direction, runs.mainExtent, runs.crossExtent));
}

void RenderWrap::performLayout() {
    const Axis dir = config_.direction;
    std::vector<int> runOf;
    Runs runs = computeRuns(constraints(), ChildLayoutHelper::layoutChild, &runOf);
    setSize(constraints().constrain(sizeOnAxis(dir, runs.mainExtent, runs.crossExtent)));
    const double containerMain = mainSize(dir, size()), containerCross = crossSize(dir, size());
    hasVisualOverflow_ = runs.mainExtent > containerMain || runs.crossExtent > containerCross;

    const bool flipMain = dir == Axis::horizontal ? config_.textDirection == TextDirection::rtl
                                                  : config_.verticalDirection == VerticalDirection::up;
    const bool flipCross = dir == Axis::horizontal ? config_.verticalDirection == VerticalDirection::up
                                                   : config_.textDirection == TextDirection::rtl;
    const int runCount = static_cast<int>(runs.runs.size());
    auto [runLeading, runBetween] = distribute(
        config_.runAlignment, std::max(0.0, containerCross - runs.crossExtent), runCount, config_.runSpacing);
    double crossOffset = flipCross ? containerCross - runLeading : runLeading;

    RenderBox* child = firstChild();
    std::size_t childIndex = 0;
    for (int i = 0; i < runCount; ++i) {
        const Run& run = runs.runs[static_cast<std::size_t>(i)];
        auto [leading, between] = distribute(config_.alignment, std::max(0.0, containerMain - run.mainExtent),
                                             run.childCount, config_.spacing);
        double mainPos = flipMain ? containerMain - leading : leading;
        if (flipCross) crossOffset -= run.crossExtent;
        while (child && childIndex < runOf.size() && runOf[childIndex] == i) {
            WrapParentData& data = parentDataOf(*child);
            data.runIndex = i;
            double childMain = mainSize(dir, child->size()), childCross = crossSize(dir, child->size());
            double free = run.crossExtent - childCross;
            double childCrossOffset = 0;
            switch (config_.crossAxisAlignment) {
                case WrapCrossAlignment::start:
                    childCrossOffset = flipCross ? free : 0;
                    break;
                case WrapCrossAlignment::end:
                    childCrossOffset = flipCross ? 0 : free;
                    break;
                case WrapCrossAlignment::center:
                    childCrossOffset = free / 2;
                    break;
            }
            if (flipMain) mainPos -= childMain;
            double cross = crossOffset + childCrossOffset;
            data.offset = dir == Axis::horizontal ? Offset{mainPos, cross} : Offset{cross, mainPos};
            if (flipMain) {
                mainPos -= between;
            } else {
                mainPos += childMain + between;
            }
            child = childAfter(*child);
            ++childIndex;
        }
        if (flipCross) {
            crossOffset -= runBetween;
        } else {
            crossOffset += run.crossExtent + runBetween;
        }
    }
}

double RenderWrap::computeMinIntrinsicWidth(double height) {
    if (config_.direction == Axis::vertical)
        return getDryLayout(BoxConstraints{0, kInfinity, 0, height}).width;
    double w = 0;
    for (RenderBox* c = firstChild(); c; c = childAfter(*c))
        w = std::max(w, c->getMinIntrinsicWidth(kInfinity));
    return w;
}

double RenderWrap::computeMaxIntrinsicWidth(double height) {
    if (config_.direction == Axis::vertical)
        return getDryLayout(BoxConstraints{0, kInfinity, 0, height}).width;
    double w = 0;
    int n = 0;
    for (RenderBox* c = firstChild(); c; c = childAfter(*c), ++n) w += c->getMaxIntrinsicWidth(kInfinity);
    return w + config_.spacing * std::max(0, n - 1);
}

double RenderWrap::computeMinIntrinsicHeight(double width) {
    if (config_.direction == Axis::horizontal)
        return getDryLayout(BoxConstraints{0, width, 0, kInfinity}).height;
    double h = 0;
    for (RenderBox* c = firstChild(); c; c = childAfter(*c))
        h = std::max(h, c->getMinIntrinsicHeight(kInfinity));
    return h;
}

double RenderWrap::computeMaxIntrinsicHeight(double width) {
    if (config_.direction == Axis::horizontal)
        return getDryLayout(BoxConstraints{0, width, 0, kInfinity}).height;
    double h = 0;
    int n = 0;
    for (RenderBox* c = firstChild(); c; c = childAfter(*c), ++n) h += c->getMaxIntrinsicHeight(kInfinity);
    return h + config_.spacing * std::max(0, n - 1);
}

void RenderWrap::paint(PaintingContext& context, Offset offset) {
    if (hasVisualOverflow_ && config_.clipBehavior != Clip::none) {
        clipLayer_ = context.pushClipRect(
            needsCompositing(), offset, Rect::fromOffsetSize({}, size()),
            [this](PaintingContext& c, Offset o) { defaultPaint(c, o); }, config_.clipBehavior,
            std::dynamic_pointer_cast<ClipRectLayer>(clipLayer_));
    } else {
        clipLayer_.reset();
        defaultPaint(context, offset);
    }
}

}  // namespace ui
