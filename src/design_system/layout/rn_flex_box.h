#pragma once
// RnFlexBox: the design system's flexbox row. Children are placed left to right and may wrap onto
// further lines; each child's width is resolved from a flex basis with grow and shrink factors and
// minimum and maximum widths, the way CSS flexible lengths are resolved. Wrap a child in RnFlexItem to
// give it flex properties; a bare child is inflexible and sized by its content. There is no column
// direction, no baseline alignment and no reversing.
//
//   ui::make<RnFlexBox>({.children = {ui::make<RnFlexItem>({.grow = 1, .basis = 0, .child = field}),
//                                     ui::make<RnFlexItem>({.autoMarginStart = true, .child = actions})},
//                        .wrap = true, .gap = 16});

#include <optional>
#include <string>
#include <vector>

#include "toolkit/rendering/box.h"
#include "toolkit/views/multi_child.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

enum class RnFlexAlign { start, center, end, stretch };
enum class RnFlexJustify { start, center, end, spaceBetween };

std::string toString(RnFlexAlign value);    // "RnFlexAlign.start"
std::string toString(RnFlexJustify value);  // "RnFlexJustify.spaceBetween"

struct RnFlexParentData : ui::ContainerBoxParentData {
    double grow = 0;
    double shrink = 0;
    std::optional<double> basis;
    std::optional<double> basisFraction;
    double minWidth = 0;
    std::optional<double> maxWidth;
    std::optional<double> maxWidthFraction;
    std::optional<double> maxHeight;
    bool autoMarginStart = false;
    std::optional<RnFlexAlign> alignSelf;
};

struct RnFlexConfig {
    bool wrap = false;
    double gap = 0;
    double rowGap = 0;
    RnFlexAlign alignItems = RnFlexAlign::start;
    RnFlexJustify justifyContent = RnFlexJustify::start;
    RnFlexAlign alignContent = RnFlexAlign::start;
    bool operator==(const RnFlexConfig&) const = default;
};

class RenderRnFlexBox final : public ui::RenderBoxContainer<RnFlexParentData> {
public:
    explicit RenderRnFlexBox(RnFlexConfig config) : config_(config) {}
    void setConfig(const RnFlexConfig& config);
    const RnFlexConfig& config() const { return config_; }

    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(ui::PaintingContext& context, ui::Offset offset) override { defaultPaint(context, offset); }

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;

private:
    ui::Size layoutPass(const ui::BoxConstraints& constraints, bool dry);
    RnFlexConfig config_;
};

struct RnFlexBoxProps {
    std::vector<ui::ViewPtr> children{};
    bool wrap = false;
    double gap = 0;
    // Absent: equal to `gap`.
    std::optional<double> rowGap = std::nullopt;
    RnFlexAlign alignItems = RnFlexAlign::start;
    RnFlexJustify justifyContent = RnFlexJustify::start;
    RnFlexAlign alignContent = RnFlexAlign::start;
    ui::Key key = {};
};

class RnFlexBox final : public ui::MultiChildPropsView<RnFlexBoxProps> {
public:
    using MultiChildPropsView::MultiChildPropsView;
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    RnFlexConfig config() const;
};

struct RnFlexItemProps {
    double grow = 0;
    double shrink = 0;
    std::optional<double> basis = std::nullopt;
    std::optional<double> basisFraction = std::nullopt;
    double minWidth = 0;
    std::optional<double> maxWidth = std::nullopt;
    std::optional<double> maxWidthFraction = std::nullopt;
    std::optional<double> maxHeight = std::nullopt;
    bool autoMarginStart = false;
    std::optional<RnFlexAlign> alignSelf = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class RnFlexItem final : public ui::ParentDataView {
public:
    using Props = RnFlexItemProps;
    explicit RnFlexItem(Props p) : ParentDataView(p.key, p.child), props_(std::move(p)) {}
    void applyParentData(ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

// One line's flexible lengths: the sizes the items take in `available` space.
struct RnFlexLength {
    double base = 0, grow = 0, shrink = 0, min = 0, max = ui::kInfinity;
};
std::vector<double> resolveFlexibleLengths(const std::vector<RnFlexLength>& items, double available);

}  // namespace hv
