#pragma once
// LeagueStatsModeSelector: the totals / per-game switch of the league statistics. Choosing an option
// stores the mode of "league.statistics" in the user's list preferences (through `preferences`, the
// stored site preferences by default).
//
//   ui::make<LeagueStatsModeSelector>({.perGame = mode == "perGame"});

#include <memory>

#include "toolkit/views/view.h"

namespace hv {

class SitePreferenceTexts;

struct LeagueStatsModeSelectorProps {
    bool perGame = false;
    std::shared_ptr<SitePreferenceTexts> preferences = nullptr;
    ui::Key key = {};
};

class LeagueStatsModeSelector final : public ui::StatelessView {
public:
    using Props = LeagueStatsModeSelectorProps;
    explicit LeagueStatsModeSelector(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
