#pragma once
// Rails of cards:
// - HvCardRailSnapPhysics ends a fling or a release on a card boundary (rails use it on narrow windows);
// - HvCardRail: a row of cards 12 apart in a panel scroll view with faded edges, reaching 16 px into the
//   panel's padding on both sides, draggable with the mouse, snapping on narrow windows, and centred
//   without dragging when all cards fit.
//
//   ui::make<HvCardRail>({.children = cards, .fitsWidth = n * 220 + (n - 1) * 12 <= width});

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/painting/edge_insets.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/scroll_physics.h"
#include "toolkit/views/view.h"

namespace hv {

class HvCardRailSnapPhysics final : public ui::ScrollPhysicsOf<HvCardRailSnapPhysics> {
public:
    explicit HvCardRailSnapPhysics(std::function<std::vector<double>()> cardOffsets = nullptr,
                                   ui::ScrollPhysicsPtr parent = nullptr)
        : ScrollPhysicsOf(std::move(parent)), cardOffsets_(std::move(cardOffsets)) {}
    std::shared_ptr<ui::Simulation> createBallisticSimulation(const ui::ScrollMetrics& position,
                                                              double velocity) const override;
    // Where a release at `pixels` with `velocity` comes to rest (none: it stays).
    std::optional<double> snapTarget(const ui::ScrollMetrics& position, double velocity) const;

private:
    std::function<std::vector<double>()> cardOffsets_;
};

struct HvCardRailProps {
    std::vector<ui::ViewPtr> children{};
    double spacing = 12;
    double fadeExtent = 40;
    bool fitsWidth = false;
    ui::EdgeInsets padding = ui::EdgeInsets::fromLTRB(16, 0, 16, 4);
    ui::CrossAxisAlignment crossAxisAlignment = ui::CrossAxisAlignment::start;
    ui::Key key = {};
};

class HvCardRail final : public ui::StatefulView {
public:
    using Props = HvCardRailProps;
    explicit HvCardRail(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
