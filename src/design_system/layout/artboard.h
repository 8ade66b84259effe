#pragma once
// A fixed design canvas scaled uniformly to the width it is given (match hero banners, calendar
// artboards, card strips): HvArtboard lays its children out in design units; HvArtboardLabel places a
// text with its baseline on a design point, anchored at its start, centre or end, no wider than the
// canvas leaves room for.
//
//   ui::make<HvArtboard>({.designSize = {840, 100}, .children = {
//       ui::make<HvArtboardLabel>({.position = {420, 60}, .anchor = HvArtboardAnchor::center, .child = title})}});

#include <optional>
#include <vector>

#include "toolkit/painting/geometry.h"
#include "toolkit/rendering/box.h"
#include "toolkit/views/inherited.h"
#include "toolkit/views/render_object_view.h"

namespace hv {

enum class HvArtboardAnchor { start, center, end };

struct HvArtboardProps {
    ui::Size designSize{};
    ui::Clip clipBehavior = ui::Clip::hardEdge;
    std::vector<ui::ViewPtr> children{};
    ui::Key key = {};
};

class HvArtboard final : public ui::StatelessView {
public:
    using Props = HvArtboardProps;
    explicit HvArtboard(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
    // The scale of the nearest artboard (1 outside one).
    static double scaleOf(ui::BuildContext& context);

private:
    Props props_;
};

class RenderHvArtboardLabel final : public ui::RenderBoxWithChild {
public:
    RenderHvArtboardLabel(ui::Offset position, HvArtboardAnchor anchor, std::optional<double> maxWidth)
        : position_(position), anchor_(anchor), maxWidth_(maxWidth) {}
    void set(ui::Offset position, HvArtboardAnchor anchor, std::optional<double> maxWidth);
    ui::Offset childOffset() const { return childOffset_; }

    void setupParentData(ui::RenderObject& child) override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void applyPaintTransform(const ui::RenderObject& child, ui::Matrix4& transform) const override;

protected:
    ui::Size computeDryLayout(const ui::BoxConstraints& constraints) override;
    void performLayout() override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    ui::BoxConstraints childConstraints(double maxWidth) const;
    ui::Offset offsetFor(ui::Size child, double baseline) const;
    ui::Size ownSize(const ui::BoxConstraints& c, ui::Offset offset, ui::Size child) const;
    ui::Size dry(const ui::BoxConstraints& c);

    ui::Offset position_;
    HvArtboardAnchor anchor_;
    std::optional<double> maxWidth_;
    ui::Offset childOffset_{};
};

struct HvArtboardLabelProps {
    ui::Offset position{};
    HvArtboardAnchor anchor = HvArtboardAnchor::start;
    std::optional<double> maxWidth = std::nullopt;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvArtboardLabel final : public ui::SingleChildRenderObjectView {
public:
    using Props = HvArtboardLabelProps;
    explicit HvArtboardLabel(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace hv
