#include "src/api/economy_api.h"

#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

EconomySummary readSummary(const ui::Json& reply) {
    EconomySummary summary = EconomySummary::fromJson(reply);
    std::vector<SummaryTransaction> kept;
    for (const auto& transaction : summary.transactions) {
        if (transaction.type == "Match" && transaction.amount.toDouble() == 0) continue;
        kept.push_back(transaction);
    }
    return summary.withTransactions(std::move(kept));
}

}  // namespace

ui::Future<EconomySummary> EconomyApi::getSummary(std::string teamId, std::string filterType,
                                                  bool force) const {
    return readPost<EconomySummary>(
        "/economy/GetSummary", bodyOf({{"teamId", std::move(teamId)}, {"filterType", std::move(filterType)}}),
        {.decode = &readSummary, .force = force});
}

ui::Future<WeeklyBaseline> EconomyApi::getWeeklyBaseline(std::string teamId, bool overview) const {
    return readPost<WeeklyBaseline>("/economy/GetWeeklyBaseline",
                                    bodyOf({{"teamId", std::move(teamId)}, {"overview", overview}}),
                                    {.decode = &WeeklyBaseline::fromJson});
}

ui::Future<SalesBreakdown> EconomyApi::getTeamSales(std::string teamId) const {
    return readPost<SalesBreakdown>("/economy/GetTeamSales", bodyOf({{"teamId", std::move(teamId)}}),
                                    {.decode = &SalesBreakdown::fromJson});
}

ui::Future<SalariesBreakdown> EconomyApi::getTeamSalaries(std::string teamId) const {
    return readPost<SalariesBreakdown>("/economy/GetTeamSalaries", bodyOf({{"teamId", std::move(teamId)}}),
                                       {.decode = &SalariesBreakdown::fromJson});
}

ui::Future<ExpenseOverview> EconomyApi::getLeagueWeeklyAverage(std::string teamId) const {
    return readPost<ExpenseOverview>("/economy/GetLeagueWeeklyAverage",
                                     bodyOf({{"teamId", std::move(teamId)}}),
                                     {.decode = &ExpenseOverview::fromJson});
}

ui::Future<SeasonFinances> EconomyApi::getSeasonFinances(std::string teamId) const {
    return readPost<SeasonFinances>("/economy/GetSeasonFinances", bodyOf({{"teamId", std::move(teamId)}}),
                                    {.decode = &SeasonFinances::fromJson});
}

}  // namespace hv
