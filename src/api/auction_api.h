#pragma once
// Auctions: bidding, putting a player up for sale, completing the market qualification of a tier, and
// the reads of an auction, of a player's auction, of bid eligibility and of a listing quote.

#include <cstdint>
#include <optional>
#include <string>

#include "src/api/models/auction.g.h"
#include "src/api/models/js_num.h"
#include "toolkit/core/future.h"

namespace hv {

class AuctionApi {
public:
    // The reply as text. Drops "/auction/" and "/market/GetSuggestedPlayer", then signals an economy
    // change.
    ui::Future<std::string> makeBid(const MakeBidRequest& request) const;
    // Drops "/auction/", "/player/GetPlayer" and "/market/", then signals an economy change and a change
    // of the player.
    ui::Future<PlayerAuction> listPlayer(const ListPlayerRequest& request) const;
    // The reply as a number truncated to a whole number; drops "/auction/" and "/market/".
    ui::Future<std::int64_t> completeMarketQualification(std::string teamId, std::int64_t tier,
                                                         std::string answer) const;

    // "amount" is sent only when given; with an amount and force it gives the protection quote a bid
    // sends back.
    ui::Future<BidEligibility> canMakeBid(std::string auctionId, std::string teamId,
                                          std::optional<JsNum> amount = std::nullopt,
                                          bool force = false) const;
    ui::Future<AuctionWithEligibility> getAuction(std::string auctionId, bool force = false) const;
    ui::Future<AuctionWithEligibility> getPlayerAuction(std::string playerId) const;
    // Always asks afresh; a malformed quote fails with "Invalid listing quote".
    ui::Future<ListingQuote> getListingQuote(std::string playerId, std::int64_t durationDays) const;
};

}  // namespace hv
