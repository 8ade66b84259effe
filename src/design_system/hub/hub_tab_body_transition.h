#pragma once
// HubTabBodyTransition: on phones, when the active tab of a tabbed page changes, the old page slides
// out to one side while the new one slides in from the other, in the direction of the tab order
// (260 ms, ease in out). It stays out of the way on wide windows, with reduced motion, when a swipe
// already moved the pages and when the hub navigator animates tab changes itself. HubTabBodySlide is
// the sliding view it uses for both pages.
//
//   ui::make<HubTabBodyTransition>({.activeTab = tab, .tabs = tabs, .child = page});

#include <string>
#include <vector>

#include "toolkit/animation/animation.h"
#include "toolkit/views/view.h"

namespace hv {

struct HubTabBodySlideProps {
    ui::AnimationPtr<double> animation = nullptr;
    // +1 or -1.
    double direction = 1;
    bool incoming = true;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

// Moves its child by a fraction of its width: direction x (1 - t) when incoming, direction x -t when
// outgoing, t being the animation's value.
class HubTabBodySlide final : public ui::StatelessView {
public:
    using Props = HubTabBodySlideProps;
    explicit HubTabBodySlide(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
    static double fractionAt(double t, double direction, bool incoming) {
        return incoming ? direction * (1 - t) : direction * -t;
    }

private:
    Props props_;
};

struct HubTabBodyTransitionProps {
    std::string activeTab;
    std::vector<std::string> tabs{};
    bool shrinkWrap = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HubTabBodyTransition final : public ui::StatefulView {
public:
    using Props = HubTabBodyTransitionProps;
    explicit HubTabBodyTransition(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
