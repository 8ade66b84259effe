#pragma once
// RenderWrap: lays children out in runs along the main axis, starting a new run when the next child
// would not fit, and stacks the runs along the cross axis. `spacing` separates children in a run,
// `runSpacing` the runs; `alignment` places children within a run, `runAlignment` places the runs,
// `crossAxisAlignment` places a child within its run's cross extent.

#include <memory>
#include <optional>
#include <vector>

#include "toolkit/painting/direction.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/layer.h"

namespace ui {

class WrapParentData : public ContainerBoxParentData {
public:
    int runIndex = 0;
};

struct WrapConfig {
    Axis direction = Axis::horizontal;
    WrapAlignment alignment = WrapAlignment::start;
    double spacing = 0;
    WrapAlignment runAlignment = WrapAlignment::start;
    double runSpacing = 0;
    WrapCrossAlignment crossAxisAlignment = WrapCrossAlignment::start;
    TextDirection textDirection = TextDirection::ltr;
    VerticalDirection verticalDirection = VerticalDirection::down;
    Clip clipBehavior = Clip::none;
    bool operator==(const WrapConfig&) const = default;
};

class RenderWrap : public RenderBoxContainer<WrapParentData> {
public:
    using Config = WrapConfig;
    explicit RenderWrap(Config config = {}) : config_(config) {}
    const Config& config() const { return config_; }
    // Relayouts when a layout field changed, repaints when only the clip behaviour did.
    void setConfig(const Config& config);
    bool hasVisualOverflow() const { return hasVisualOverflow_; }

    bool hitTestChildren(BoxHitTestResult& result, Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(PaintingContext& context, Offset offset) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override {
        return defaultComputeDistanceToHighestActualBaseline(baseline);
    }
    Size computeDryLayout(const BoxConstraints& constraints) override;
    void performLayout() override;

private:
    struct Run {
        double mainExtent = 0;
        double crossExtent = 0;
        int childCount = 0;
    };
    struct Runs {
        std::vector<Run> runs;
        double mainExtent = 0;
        double crossExtent = 0;
    };
    // The one routine that measures runs, for real and dry layout. `runIndexOut` (real layout) receives
    // the run of each child.
    Runs computeRuns(const BoxConstraints& constraints, ChildLayouter layoutChild,
                     std::vector<int>* runIndexOut);

    Config config_;
    bool hasVisualOverflow_ = false;
    std::shared_ptr<ContainerLayer> clipLayer_;
};

}  // namespace ui
