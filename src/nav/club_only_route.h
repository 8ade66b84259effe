#pragma once
// Shows a club-only page only while a club is the current team. While the national team is current it
// shows nothing and, once after that frame, tells the user the feature is for clubs and replaces its
// own page with "Home".
//
//   make<ClubOnlyRoute>({.navigation = pageNavigation, .child = arenaScreen});

#include <memory>

#include "toolkit/views/view.h"

namespace hv {

class HvNavigation;

struct ClubOnlyRouteProps {
    std::shared_ptr<const HvNavigation> navigation = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class ClubOnlyRoute final : public ui::StatefulView {
public:
    using Props = ClubOnlyRouteProps;
    explicit ClubOnlyRoute(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
