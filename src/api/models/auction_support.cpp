// Hand-written pieces of the auction records (auction.g.h): the market reference's method, the
// auction of an auction with eligibility, the bid request's writer and the strict listing quote.

#include <cmath>
#include <stdexcept>

#include "src/api/models/auction.g.h"

namespace hv {

std::string readEstimateMethod(const ui::JsonObject& map) {
    const ui::Json& method = map["method"];
    if (method.isNull()) return "ComparableSales";
    return jsonString(method);
}

ui::Json MakeBidRequest::toJson() const {
    ui::JsonObject out;
    out.set("amount", f_.amount.toJson());
    out.set("auctionId", f_.auctionId);
    out.set("isAutoBid", f_.isAutoBid);
    out.set("teamId", f_.teamId);
    if (f_.revenueRiskReviewed) out.set("revenueRiskReviewed", true);
    if (f_.quoteFingerprint) out.set("quoteFingerprint", *f_.quoteFingerprint);
    if (f_.quotedAmount) out.set("quotedAmount", f_.quotedAmount->toJson());
    return ui::Json(std::move(out));
}

ListingQuote ListingQuote::fromJson(const ui::Json& value) {
    const ui::Json& canList = value["canList"];
    const ui::Json& basisPoints = value["salesTaxBasisPoints"];
    const bool validPoints = basisPoints.isNumber() && std::isfinite(basisPoints.asDouble()) &&
                             basisPoints.asDouble() >= 0 && basisPoints.asDouble() <= 10000 &&
                             std::trunc(basisPoints.asDouble()) == basisPoints.asDouble();
    if (!canList.isBool() || !validPoints) throw std::invalid_argument("Invalid listing quote");
    return ListingQuote({.canList = canList.asBool(),
                         .salesTaxBasisPoints = static_cast<std::int64_t>(basisPoints.asDouble()),
                         .reason = jsonStringOrNull(value["reason"])});
}

}  // namespace hv
