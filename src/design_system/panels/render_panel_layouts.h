#pragma once
// The layout objects of the panel family. Each computes its real and its dry layout in one routine
// (given a child-measuring callback), defines its intrinsic sizes and a fixed child hit order, and asks
// for a new layout only when a setter receives a different value.
//
// - RenderHvPanelLayout: header, body, footer, badge and chips of a panel (stacked or body-only);
// - RenderHvPanelHeaderLayout: the tab-shaped header strip (title, label, trailing, actions);
// - RenderHvPanelHeaderRow: a leading group and a trailing group sharing one line;
// - RenderClassicHeaderWrap: a wrapping row with per-piece grow and shrink factors;
// - RenderBadgeControls: a badge beside (or above) a row of controls;
// - RenderHvPanelFooterLayout: a footer bar with taller actions that overhang it.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "src/design_system/painting/trapezoid_borders.h"
#include "toolkit/painting/direction.h"
#include "toolkit/rendering/box.h"
#include "toolkit/rendering/layer.h"
#include "toolkit/rendering/slotted_box.h"

namespace hv {

enum class HvPanelSlot { header, body, footer, badge, chips };

struct HvPanelLayoutConfig {
    double headerOverlap = 1;
    double footerOverlap = 0;
    bool pinFooter = false;
    bool fillHeight = false;
    bool stackSlots = true;
    double badgeTop = 3;
    double badgeEndInset = 0;
    double chipsOffset = 0;
    bool operator==(const HvPanelLayoutConfig&) const = default;
};

class RenderHvPanelLayout final : public ui::RenderSlottedBox<5> {
public:
    explicit RenderHvPanelLayout(HvPanelLayoutConfig config = {}) : config_(config) {}
    const HvPanelLayoutConfig& config() const { return config_; }
    void setConfig(const HvPanelLayoutConfig& config);

    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override;
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
    void dispose() override;

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    struct Result {
        ui::Size size;
        double width = 0;
        double bodyTop = 0;
        ui::Size body, footer, badge;
    };
    Result compute(const ui::BoxConstraints& c, ui::ChildLayouter layout);
    std::optional<ui::Rect> footerHitRect() const;

    HvPanelLayoutConfig config_;
    std::shared_ptr<ui::ClipRectLayer> bodyClip_;
};

enum class HvPanelHeaderSlot { title, label, trailing, actions };

struct HvPanelHeaderLayoutConfig {
    HvPanelHeaderAlign align = HvPanelHeaderAlign::start;
    double titleLeftInset = 9;
    double titleRightInset = 9;
    double labelGap = 0;
    bool titleShrinks = false;
    bool alignTop = false;
    ui::TextDirection textDirection = ui::TextDirection::ltr;
    bool operator==(const HvPanelHeaderLayoutConfig&) const = default;
};

class RenderHvPanelHeaderLayout final : public ui::RenderSlottedBox<4> {
public:
    explicit RenderHvPanelHeaderLayout(HvPanelHeaderLayoutConfig config = {}) : config_(config) {}
    const HvPanelHeaderLayoutConfig& config() const { return config_; }
    void setConfig(const HvPanelHeaderLayoutConfig& config);

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;

    // The widths given to title, label and trailing piece by the last layout.
    struct Widths {
        double title = 0, label = 0, trailing = 0;
    };
    const Widths& lastWidths() const { return widths_; }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    struct Result {
        ui::Size size;
        double contentWidth = 0;
        Widths widths;
        ui::Size actions;
    };
    Result compute(const ui::BoxConstraints& c, ui::ChildLayouter layout, bool dry);

    HvPanelHeaderLayoutConfig config_;
    Widths widths_;
};

class RenderHvPanelHeaderRow final : public ui::RenderBoxContainer<ui::ContainerBoxParentData> {
public:
    RenderHvPanelHeaderRow(bool narrow, ui::TextDirection direction, double minTrailingWidth)
        : narrow_(narrow), direction_(direction), minTrailingWidth_(minTrailingWidth) {}
    static constexpr double kGap = 8;
    // Stores the three values (and asks for a layout) unless all equal the stored ones.
    void update(bool narrow, ui::TextDirection direction, double minTrailingWidth);

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override { defaultPaint(context, offset); }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    struct Result {
        ui::Size size;
        ui::Size leading, trailing;
    };
    Result compute(const ui::BoxConstraints& c, ui::ChildLayouter layout);

    bool narrow_;
    ui::TextDirection direction_;
    double minTrailingWidth_;
};

class ClassicHeaderWrapParentData final : public ui::ContainerBoxParentData {};

class RenderClassicHeaderWrap final : public ui::RenderBoxContainer<ClassicHeaderWrapParentData> {
public:
    using Factors = std::vector<std::pair<double, double>>;
    static constexpr double kSpacing = 8;
    explicit RenderClassicHeaderWrap(Factors flexFactors) : factors_(std::move(flexFactors)) {}
    const Factors& flexFactors() const { return factors_; }
    // Asks for a layout only when the list differs element by element.
    void setFlexFactors(const Factors& factors);

    // One run: (child index, width) pairs.
    using Run = std::vector<std::pair<int, double>>;
    // Breaks pieces of the given natural widths into runs for width `w`.
    static std::vector<Run> breakIntoRuns(const std::vector<double>& naturalWidths, double w);
    // Shares out the free or missing width of a run by the grow and shrink factors.
    static void resolveRun(Run& run, double w, const Factors& factors);

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override { defaultPaint(context, offset); }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    double intrinsicHeightFor(double width);
    Factors factors_;
};

class RenderBadgeControls final : public ui::RenderBoxContainer<ui::ContainerBoxParentData> {
public:
    RenderBadgeControls(ui::TextDirection direction, double minControlsWidth)
        : direction_(direction), minControlsWidth_(minControlsWidth) {}
    void setTextDirection(ui::TextDirection v);
    void setMinControlsWidth(double v);
    bool stacked() const { return stacked_; }

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override { defaultPaint(context, offset); }

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    struct Result {
        ui::Size size;
        ui::Size badge, controls;
        bool stacked = false;
    };
    Result compute(const ui::BoxConstraints& c, ui::ChildLayouter layout);

    ui::TextDirection direction_;
    double minControlsWidth_;
    bool stacked_ = false;
};

enum class HvPanelFooterSlot { bar, actions };

class RenderHvPanelFooterLayout final : public ui::RenderSlottedBox<2> {
public:
    static constexpr double kBarHeight = 21;
    RenderHvPanelFooterLayout(double actionOverhang, bool containOverhang)
        : overhang_(actionOverhang), contain_(containOverhang) {}
    void setActionOverhang(double v);
    void setContainOverhang(bool v);
    double actionOverhang() const { return overhang_; }
    bool containOverhang() const { return contain_; }

    bool hitTest(ui::BoxHitTestResult& result, ui::Offset position) override;
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    double actionsHeight() const { return 2 * overhang_ + kBarHeight; }
    double ownHeight() const { return contain_ ? actionsHeight() : kBarHeight; }
    ui::Size compute(const ui::BoxConstraints& c, ui::ChildLayouter layout);

    double overhang_;
    bool contain_;
};

}  // namespace hv
