#pragma once
// HubScrollView: the scroll view of a hub tab page. Inside a HubLayout it starts its content below the
// hub chrome, reports its vertical offset so that the chrome collapses, and lets the layout scroll it to
// the top (tab change) or down to the sticky tabs. It decides whether scrollbars show, keeps its offset
// across rebuilds and keeps its content on whole device pixels.
//
//   ui::make<HubScrollView>({.child = page, .padding = ui::EdgeInsets::fromLTRB(16, 16, 16, 48)});
//   HubScrollView::centered(column, 1040);

#include <memory>
#include <optional>

#include "toolkit/painting/edge_insets.h"
#include "toolkit/views/render_object_view.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_physics.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/view.h"

namespace hv {

struct HubScrollViewProps {
    ui::ViewPtr child = nullptr;
    std::optional<ui::EdgeInsets> padding = std::nullopt;
    std::shared_ptr<ui::ScrollController> controller = nullptr;
    ui::ScrollPhysicsPtr physics = nullptr;
    ui::Axis scrollDirection = ui::Axis::vertical;
    ui::Clip clipBehavior = ui::Clip::hardEdge;
    ui::ScrollViewKeyboardDismissBehavior keyboardDismissBehavior = ui::ScrollViewKeyboardDismissBehavior::manual;
    // Absent: automatic (the interaction preferences, else shown on windows from 1024 wide; never for
    // horizontal views).
    std::optional<bool> scrollbars = std::nullopt;
    ui::Key key = {};
};

class HubScrollView final : public ui::StatefulView {
public:
    using Props = HubScrollViewProps;
    explicit HubScrollView(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

    // A page with one centred column: padded (16, 16, 16, 48), at most `maxWidth` wide, at the top.
    static ui::ViewPtr centered(ui::ViewPtr child, double maxWidth, ui::Key key = {});

private:
    Props props_;
};

struct SnappedExtentProps {
    ui::Axis axis = ui::Axis::vertical;
    double devicePixelRatio = 1;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Takes its child's size with the extent along `axis` rounded to whole device pixels, so that the
// scrollable extent never ends between two pixels.
class SnappedExtent final : public ui::SingleChildRenderObjectView {
public:
    using Props = SnappedExtentProps;
    explicit SnappedExtent(Props p) : SingleChildRenderObjectView(p.key, p.child), props_(std::move(p)) {}
    std::shared_ptr<ui::RenderObject> createRenderObject(ui::BuildContext& context) const override;
    void updateRenderObject(ui::BuildContext& context, ui::RenderObject& renderObject) const override;

private:
    Props props_;
};

}  // namespace hv
