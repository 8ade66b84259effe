#pragma once
// The transfer market: searching players and staff members on sale, the manager's saved searches with
// their alerts, the suggested player, the transfer ads and the trade deadlines. Searches always ask
// the server afresh; only the suggested player, the ads and the trade deadlines are cached.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/market.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

class MarketApi {
public:
    // At most this many pages of the staff market are searched for an auction the server no longer
    // finds directly.
    static constexpr int staffSearchPageCap = 50;

    // None when the reply is not an object.
    ui::Future<std::optional<MarketPlayer>> getSuggestedPlayer(std::string teamId) const;
    // The defaults (offset 0, size 10, no injury, not on a national team, ascending by auction time)
    // with the filter's non-null entries laid over them.
    ui::Future<MarketPlayerPage> getMarketPlayers(const MarketPlayerFilter& filter) const;
    ui::Future<std::vector<MarketStaff>> getMarketStaff(const MarketStaffFilter& filter) const;
    // The staff member on sale in the auction. When the server answers 404 and the staff type is known,
    // the staff market of that type is searched page by page for the auction; it stops at a short page,
    // at a page without any new entry and after staffSearchPageCap pages, and then reports the 404.
    ui::Future<MarketStaff> getStaffAuction(std::string auctionId,
                                            std::optional<std::string> staffType) const;
    ui::Future<std::vector<MarketSearch>> getMarketSearches() const;
    ui::Future<MarketSearch> createMarketSearch(std::string name, const MarketPlayerFilter& filter) const;
    ui::Future<void> deleteMarketSearch(std::string searchId) const;
    ui::Future<void> setMarketSearchAlerts(std::string searchId, bool enabled) const;
    // Held until the next deadline has passed (not held when none is ahead).
    ui::Future<std::vector<MarketTradeDeadline>> getMarketTradeDeadlines() const;
    ui::Future<std::vector<MarketAd>> getMarketAds() const;
    ui::Future<MarketSearch> getMarketSearch(std::string searchId) const;
};

// The body of a player search: the defaults with the filter's non-null entries laid over them (a
// default keeps its place and takes the filter's value; other entries follow in the writer's order).
ui::JsonObject marketPlayersBody(const MarketPlayerFilter& filter);

}  // namespace hv
