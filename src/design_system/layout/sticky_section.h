#pragma once
// HvStickySection: a column of a content and its controls inside a vertical scroll view. While the
// section is partly scrolled out of view, the controls stay pinned to the viewport's top edge (or its
// bottom edge when they come after the content) until the section's other end pushes them along.
// Pinning happens at paint and hit-test time only: the column's layout, and so the scroll extent, never
// changes.
//
//   ui::make<HvStickySection>({.content = tabBody, .controls = tabBar,
//                              .pinnedBackground = HvColorScheme::of(context).background,
//                              .key = ui::ValueKey("match-pregame-sticky-section")});

#include <memory>
#include <optional>

#include "toolkit/painting/color.h"
#include "toolkit/rendering/flex.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/scroll_position.h"

namespace hv {

class RenderHvStickySection final : public ui::RenderFlex {
public:
    RenderHvStickySection(std::shared_ptr<ui::ScrollPosition> position, bool controlsFirst,
                          std::optional<ui::Color> pinnedBackground);
    ~RenderHvStickySection() override;
    void setPosition(std::shared_ptr<ui::ScrollPosition> position);
    void setControlsFirst(bool controlsFirst);
    void setPinnedBackground(std::optional<ui::Color> color);

    // The vertical shift of the controls now.
    double stickyOffset() const;
    double lastOffset() const { return lastOffset_; }

    void attach(ui::PipelineOwner& owner) override;
    void detach() override;
    void paint(ui::PaintingContext& context, ui::Offset offset) override;
    bool hitTestChildren(ui::BoxHitTestResult& result, ui::Offset position) override;
    void applyPaintTransform(const ui::RenderObject& child, ui::Matrix4& transform) const override;

private:
    ui::RenderBox* stickyChild() const { return controlsFirst_ ? firstChild() : lastChild(); }
    ui::Offset paintOffsetOf(const ui::RenderBox& child, double sticky) const;
    void scrolled();

    std::shared_ptr<ui::ScrollPosition> position_;
    bool controlsFirst_;
    std::optional<ui::Color> pinnedBackground_;
    double lastOffset_ = 0;
    ui::Remover remove_;
};

struct HvStickySectionProps {
    ui::ViewPtr content = nullptr;
    ui::ViewPtr controls = nullptr;
    bool controlsFirst = true;
    std::optional<ui::Color> pinnedBackground = std::nullopt;
    ui::Key key = {};
};

class HvStickySection final : public ui::MultiChildRenderObjectView {
public:
    using Props = HvStickySectionProps;
    explicit HvStickySection(Props p);
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    bool controlsFirst_;
    std::optional<ui::Color> pinnedBackground_;
};

}  // namespace hv
