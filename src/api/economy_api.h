#pragma once
// A club's money: the recent transactions with its balance, the weekly baseline, the sales and salary
// breakdowns, the league's weekly average and the season finances. The economy change signal
// (economy_changes.h) drops these reads after every write that moves money.

#include <string>

#include "src/api/economy_summary.h"
#include "src/api/models/economy.g.h"
#include "toolkit/core/future.h"

namespace hv {

class EconomyApi {
public:
    // The screens ask with "AllRecent", the TV station's panel with "TvContracts". Transactions of type
    // "Match" with an amount of 0 are left out.
    ui::Future<EconomySummary> getSummary(std::string teamId, std::string filterType,
                                          bool force = false) const;
    ui::Future<WeeklyBaseline> getWeeklyBaseline(std::string teamId, bool overview = false) const;
    ui::Future<SalesBreakdown> getTeamSales(std::string teamId) const;
    ui::Future<SalariesBreakdown> getTeamSalaries(std::string teamId) const;
    ui::Future<ExpenseOverview> getLeagueWeeklyAverage(std::string teamId) const;
    ui::Future<SeasonFinances> getSeasonFinances(std::string teamId) const;
};

}  // namespace hv
