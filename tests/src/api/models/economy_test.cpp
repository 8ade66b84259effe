// Weekly baseline, sales and salaries breakdowns and season finances.

#include "edge_case_table.h"
#include "src/api/models/economy.g.h"

namespace hv {
namespace {

using model_testing::expectWritten;
using model_testing::FieldCase;

TEST(EconomyRecords, EdgeCases) {
    const FieldCase cases[] = {
        {"WeeklyBaseline", R"({"typicalIncome": "900"})",
         R"({"typicalIncome": 900, "overview": null, "overextension": null,
             "financialStatus": {"balance": 0, "bankruptWeeks": 0, "bankruptcyBalance": 0, "bankruptcyWeeks": 0,
                                 "weeklyDebtInterestPercent": 0}})"},
        {"JerseySalesData", R"({"id": "P", "amount": 120})", R"({"number": null, "amount": 120})"},
        {"SalariesBreakdown", R"({"salaryWeekDay": 3, "nextSalaryWeekDay": true})",
         R"({"salaryWeekDay": "3", "nextSalaryWeekDay": "true"})"},
        {"SeasonFinances", R"({"currentBalance": 5, "seasons": [{"number": 3.0, "isCurrent": true}]})",
         R"({"seasons": [{"number": 3, "isCurrent": true, "isPartial": false, "categories": [], "totalIncome": 0,
                          "totalExpenses": 0, "netResult": 0, "openingBalance": 0, "closingBalance": 0}]})"},
    };
    model_testing::expectFieldCases(cases);
    expectWritten(
        "WeeklyBaseline", R"({"lastSettledAt": "2025-01-01"})",
        R"({"expenseOverview": {"playerSalaries": 0, "staffSalaries": 0, "scouting": 0, "infrastructure": 0,
                                          "attendance": 0, "merchandise": 0, "tvContract": 0},
                      "typicalExpenseOverview": {"playerSalaries": 0, "staffSalaries": 0, "scouting": 0,
                                                 "infrastructure": 0, "attendance": 0, "merchandise": 0,
                                                 "tvContract": 0},
                      "typicalIncome": 0, "lastSettledAt": "2025-01-01",
                      "financialStatus": {"balance": 0, "bankruptWeeks": 0, "bankruptcyBalance": 0,
                                          "bankruptcyWeeks": 0, "weeklyDebtInterestPercent": 0},
                      "overextension": null, "overview": null})");
}

TEST(SeasonFinance, CategoriesComeFromIncomeThenExpenses) {
    const SeasonFinance season = SeasonFinance::fromJson(ui::Json::parse(R"({
        "income": [{"category": "Tickets", "amount": "1200"}, {"category": "tvContracts", "amount": 300.5},
                   {"category": "Lottery", "amount": 9}, {"category": "", "amount": 5}, {"category": 3, "amount": 5},
                   "Tickets", {"category": "Bonuses"}, {"category": "TICKETS", "amount": 1}],
        "expenses": [{"category": "PlayerSalaries", "amount": -800}, {"category": "bonuses", "amount": 40}]})"));
    EXPECT_EQ(season.amountOf(SeasonFinanceCategory::tickets), JsNum(1200));
    EXPECT_EQ(season.amountOf(SeasonFinanceCategory::tvContracts), JsNum(300.5));
    EXPECT_EQ(season.amountOf(SeasonFinanceCategory::playerSalaries), JsNum(-800));
    // Listed under both: the expenses entry comes later and wins.
    EXPECT_EQ(season.amountOf(SeasonFinanceCategory::bonuses), JsNum(40));
    EXPECT_EQ(season.amountOf(SeasonFinanceCategory::arena), std::nullopt);
    EXPECT_EQ(season.categories().size(), 4u);
    EXPECT_EQ(season.categories().front().first, SeasonFinanceCategory::tickets);
    EXPECT_EQ(SeasonFinance::fromJson(ui::Json::parse(R"({"income": {"category": "Tickets"}})"))
                  .categories()
                  .size(),
              0u);
}

// The categories keep the order the reply names them in; equal seasons compare and hash alike in any order.
TEST(SeasonFinance, CategoriesKeepTheRepliesOrder) {
    const auto read = [](const char* income) {
        return SeasonFinance::fromJson(ui::Json::parse(std::string(R"({"income": )") + income + "}"));
    };
    const SeasonFinance season = read(R"([{"category": "Merchandise", "amount": 5}, {"category": "Tickets", "amount": 7}])");
    std::vector<SeasonFinanceCategory> order;
    for (const auto& [category, amount] : season.categories()) order.push_back(category);
    EXPECT_EQ(order, (std::vector{SeasonFinanceCategory::merchandise, SeasonFinanceCategory::tickets}));
    const SeasonFinance swapped = read(R"([{"category": "Tickets", "amount": 7}, {"category": "Merchandise", "amount": 5}])");
    EXPECT_EQ(swapped, season);
    EXPECT_EQ(swapped.hash(), season.hash());
}

}  // namespace
}  // namespace hv
