#pragma once
// PanelScrollView: the scroll view used inside panels and strips: a single-child scroll view whose
// edges fade where more content lies beyond them, which can remember its offset and hide its
// scrollbars. Scrollables nested in the child get the application's scroll behaviour back. It never
// talks to the hub.
//
//   ui::make<PanelScrollView>({.child = strip, .scrollDirection = ui::Axis::horizontal, .fadeExtent = 40});

#include <memory>
#include <optional>

#include "toolkit/painting/edge_insets.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_physics.h"
#include "toolkit/views/view.h"

namespace hv {

struct PanelScrollViewProps {
    ui::ViewPtr child = nullptr;
    ui::Axis scrollDirection = ui::Axis::vertical;
    std::shared_ptr<ui::ScrollController> controller = nullptr;
    std::optional<ui::EdgeInsets> padding = std::nullopt;
    ui::ScrollPhysicsPtr physics = nullptr;
    bool fade = true;
    double fadeExtent = 32;
    // When false only the end edge fades.
    bool fadeLeadingEdge = true;
    ui::Clip clipBehavior = ui::Clip::hardEdge;
    bool scrollbars = true;
    bool rememberOffset = false;
    ui::Key key = {};
};

class PanelScrollView final : public ui::StatelessView {
public:
    using Props = PanelScrollViewProps;
    explicit PanelScrollView(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
