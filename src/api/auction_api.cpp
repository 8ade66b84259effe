#include "src/api/auction_api.h"

#include "src/api/api_client.h"
#include "src/api/change_channels.h"
#include "src/api/economy_changes.h"
#include "src/api/endpoint_support.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {
std::string readBidReply(const ui::Json& reply) {
    return jsonString(reply);
}
std::int64_t readQualification(const ui::Json& reply) {
    return jsonNum(reply).toInt();
}
}  // namespace

ui::Future<std::string> AuctionApi::makeBid(const MakeBidRequest& request) const {
    return afterWrite(
        apiPost<std::string>("/auction/MakeBid", {.body = request.toJson(), .decode = &readBidReply}), [] {
            invalidateReads("/auction/");
            invalidateReads("/market/GetSuggestedPlayer");
            notifyEconomyChanged();
        });
}

ui::Future<PlayerAuction> AuctionApi::listPlayer(const ListPlayerRequest& request) const {
    return afterWrite(apiPost<PlayerAuction>("/auction/ListPlayer",
                                             {.body = request.toJson(), .decode = &PlayerAuction::fromJson}),
                      [playerId = request.playerId()] {
                          invalidateReads("/auction/");
                          invalidateReads("/player/GetPlayer");
                          invalidateReads("/market/");
                          notifyEconomyChanged();
                          notifyPlayerChange(playerId, "updated");
                      });
}

ui::Future<std::int64_t> AuctionApi::completeMarketQualification(std::string teamId, std::int64_t tier,
                                                                 std::string answer) const {
    return afterWrite(
        apiPost<std::int64_t>(
            "/auction/CompleteMarketQualification",
            {.body = bodyOf({{"teamId", std::move(teamId)}, {"tier", tier}, {"answer", std::move(answer)}}),
             .decode = &readQualification}),
        [] {
            invalidateReads("/auction/");
            invalidateReads("/market/");
        });
}

ui::Future<BidEligibility> AuctionApi::canMakeBid(std::string auctionId, std::string teamId,
                                                  std::optional<JsNum> amount, bool force) const {
    ui::JsonObject body{{"auctionId", std::move(auctionId)}, {"teamId", std::move(teamId)}};
    putIfPresent(body, "amount", amount);
    return readPost<BidEligibility>("/auction/CanMakeBid", std::move(body),
                                    {.decode = &BidEligibility::fromJson, .force = force});
}

ui::Future<AuctionWithEligibility> AuctionApi::getAuction(std::string auctionId, bool force) const {
    return readPost<AuctionWithEligibility>("/auction/GetAuction",
                                            bodyOf({{"auctionId", std::move(auctionId)}}),
                                            {.decode = &AuctionWithEligibility::fromJson, .force = force});
}

ui::Future<AuctionWithEligibility> AuctionApi::getPlayerAuction(std::string playerId) const {
    return readPost<AuctionWithEligibility>("/auction/GetPlayerAuction",
                                            bodyOf({{"playerId", std::move(playerId)}}),
                                            {.decode = &AuctionWithEligibility::fromJson});
}

ui::Future<ListingQuote> AuctionApi::getListingQuote(std::string playerId, std::int64_t durationDays) const {
    return readPost<ListingQuote>("/auction/GetListingQuote",
                                  bodyOf({{"playerId", std::move(playerId)}, {"durationDays", durationDays}}),
                                  {.decode = &ListingQuote::fromJson, .force = true});
}

}  // namespace hv
