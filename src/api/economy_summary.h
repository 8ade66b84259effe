#pragma once
// The reply of "/economy/GetSummary": the club's recent transactions, its live bids and the money
// figures, each read leniently.

#include <optional>
#include <string>
#include <vector>

#include "src/api/models/js_num.h"
#include "toolkit/core/json.h"

namespace hv {

struct SummaryTransaction {
    JsNum amount{};  // 0 when missing
    std::string type{};
    std::optional<std::string> matchId{};
    std::optional<std::string> personId{};
    std::string transactionAt{};

    static SummaryTransaction fromJson(const ui::Json& json);
    friend bool operator==(const SummaryTransaction&, const SummaryTransaction&) = default;
};

struct ActiveBid {
    std::string auctionId{};
    std::string bidderTeamId{};
    std::optional<bool> isOwnSale{};  // only when the server sent a real boolean
    JsNum amount{};
    std::optional<std::string> staffId{};
    std::optional<std::string> staffType{};
    std::optional<std::string> playerId{};
    std::string firstName{};
    std::string lastName{};

    static ActiveBid fromJson(const ui::Json& json);
    friend bool operator==(const ActiveBid&, const ActiveBid&) = default;
};

struct EconomySummary {
    std::vector<SummaryTransaction> transactions{};
    std::optional<std::vector<ActiveBid>> activeBids{};
    std::optional<std::vector<ActiveBid>> settlingAuctions{};
    // "balance" of "funds", else the top-level "currentMoney".
    std::optional<JsNum> balance{};
    // "expectedSaleProceeds" of "funds", else the top-level "expectedSaleProceeds".
    std::optional<JsNum> expectedSaleProceeds{};
    // "available" of "funds", else "availableFunds", else "availableMoney".
    std::optional<JsNum> available{};
    // "committed" of "funds".
    std::optional<JsNum> committed{};
    bool recoveryVisible = false;

    static EconomySummary fromJson(const ui::Json& json);
    // A copy with another transaction list; every other field kept.
    EconomySummary withTransactions(std::vector<SummaryTransaction> list) const;
    friend bool operator==(const EconomySummary&, const EconomySummary&) = default;
};

}  // namespace hv
