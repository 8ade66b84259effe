#include "src/api/economy_summary.h"

#include <gtest/gtest.h>

#include "toolkit/core/json.h"

namespace hv {
namespace {

TEST(EconomySummary, ReadsFundsFirstThenTheTopLevelFallbacks) {
    const auto summary = EconomySummary::fromJson(ui::Json::parse(R"({
        "transactions": [{"amount": "12.5", "type": "Salary", "matchId": null, "personId": 7, "transactionAt": "2026-01-01"},
                         "not an object"],
        "activeBids": [{"auctionId": "a1", "bidderTeamId": "t1", "isOwnSale": "true", "amount": 100,
                        "playerId": "p1", "firstName": "Ann", "lastName": "Lee"}],
        "settlingAuctions": {"not": "a list"},
        "funds": {"balance": null, "available": 50, "committed": "20"},
        "currentMoney": 900.0, "availableFunds": 1, "availableMoney": 2, "expectedSaleProceeds": 30,
        "recoveryVisible": true})"));
    ASSERT_EQ(summary.transactions.size(), 2u);
    EXPECT_EQ(summary.transactions[0].amount, JsNum(12.5));
    EXPECT_EQ(summary.transactions[0].personId, "7");
    EXPECT_FALSE(summary.transactions[0].matchId.has_value());
    EXPECT_EQ(summary.transactions[1].type, "");
    ASSERT_TRUE(summary.activeBids.has_value());
    EXPECT_FALSE(summary.activeBids->front().isOwnSale.has_value());
    EXPECT_EQ(summary.activeBids->front().playerId, "p1");
    EXPECT_FALSE(summary.settlingAuctions.has_value());
    EXPECT_EQ(summary.balance, JsNum(900.0));  // "balance" of funds is null: the top-level figure
    EXPECT_TRUE(summary.balance->isDouble());
    EXPECT_EQ(summary.available, JsNum(50));
    EXPECT_EQ(summary.committed, JsNum(20));
    EXPECT_EQ(summary.expectedSaleProceeds, JsNum(30));
    EXPECT_TRUE(summary.recoveryVisible);

    const auto fallbacks = EconomySummary::fromJson(ui::Json::parse(R"({"funds": 3, "availableMoney": 2})"));
    EXPECT_EQ(fallbacks.available, JsNum(2));
    EXPECT_FALSE(fallbacks.balance.has_value());
    EXPECT_FALSE(fallbacks.committed.has_value());
    EXPECT_TRUE(fallbacks.transactions.empty());

    const auto copy = summary.withTransactions({});
    EXPECT_TRUE(copy.transactions.empty());
    EXPECT_EQ(copy.withTransactions(summary.transactions), summary);
}

}  // namespace
}  // namespace hv
