#include "src/api/economy_summary.h"

#include "src/api/models/json_readers.h"

namespace hv {

namespace {

// The first of the candidates that reads as a number.
std::optional<JsNum> firstNumber(std::initializer_list<const ui::Json*> candidates) {
    for (const ui::Json* candidate : candidates) {
        if (auto number = jsonNumOrNull(*candidate)) return number;
    }
    return std::nullopt;
}

}  // namespace

SummaryTransaction SummaryTransaction::fromJson(const ui::Json& json) {
    const ui::JsonObject& map = jsonMap(json);
    SummaryTransaction out;
    out.amount = jsonNum(map["amount"]);
    out.type = jsonString(map["type"]);
    out.matchId = jsonStringOrNull(map["matchId"]);
    out.personId = jsonStringOrNull(map["personId"]);
    out.transactionAt = jsonString(map["transactionAt"]);
    return out;
}

ActiveBid ActiveBid::fromJson(const ui::Json& json) {
    const ui::JsonObject& map = jsonMap(json);
    ActiveBid out;
    out.auctionId = jsonString(map["auctionId"]);
    out.bidderTeamId = jsonString(map["bidderTeamId"]);
    out.isOwnSale = jsonBoolOrNull(map["isOwnSale"]);
    out.amount = jsonNum(map["amount"]);
    out.staffId = jsonStringOrNull(map["staffId"]);
    out.staffType = jsonStringOrNull(map["staffType"]);
    out.playerId = jsonStringOrNull(map["playerId"]);
    out.firstName = jsonString(map["firstName"]);
    out.lastName = jsonString(map["lastName"]);
    return out;
}

EconomySummary EconomySummary::fromJson(const ui::Json& json) {
    const ui::JsonObject& map = jsonMap(json);
    const ui::JsonObject& funds = jsonMap(map["funds"]);
    EconomySummary out;
    out.transactions = jsonList(map["transactions"], &SummaryTransaction::fromJson);
    out.activeBids = jsonListOrNull(map["activeBids"], &ActiveBid::fromJson);
    out.settlingAuctions = jsonListOrNull(map["settlingAuctions"], &ActiveBid::fromJson);
    out.balance = firstNumber({&funds["balance"], &map["currentMoney"]});
    out.expectedSaleProceeds = firstNumber({&funds["expectedSaleProceeds"], &map["expectedSaleProceeds"]});
    out.available = firstNumber({&funds["available"], &map["availableFunds"], &map["availableMoney"]});
    out.committed = jsonNumOrNull(funds["committed"]);
    out.recoveryVisible = jsonBool(map["recoveryVisible"]);
    return out;
}

EconomySummary EconomySummary::withTransactions(std::vector<SummaryTransaction> list) const {
    EconomySummary copy = *this;
    copy.transactions = std::move(list);
    return copy;
}

}  // namespace hv
