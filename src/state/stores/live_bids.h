#pragma once
// The current team's running auction bids, for the home screen's bids panel and shortcuts: every
// auction the team has bid in that has not ended, outbid ones first, each group by end time. The list
// follows the state hub (the team's bids and its auctions), the economy-change signal and a timer
// that fires just after the next auction ends. A national team, no team or the preference turned off
// give an empty list and no updates.
//
//   const std::vector<LiveBid>& bids = ref().watch(liveBidsProvider);
//   auto face = ref().watch(liveBidPortraitProvider({bid.auctionId, bid.playerId, bid.staffType}));

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "src/api/models/auction.g.h"
#include "src/api/models/js_num.h"
#include "src/api/models/market.g.h"
#include "src/api/models/player.g.h"
#include "src/realtime/updates/state_updates.h"
#include "toolkit/core/future.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/state/providers.h"

namespace hv {

struct LiveBid {
    std::string auctionId{};
    std::string name{};  // first and last name, trimmed
    std::optional<std::string> playerId{};
    std::optional<std::string> staffId{};
    std::optional<std::string> staffType{};
    std::string endsOn{};
    JsNum amount{};
    bool leading = false;  // the current team holds the highest bid
    friend bool operator==(const LiveBid&, const LiveBid&) = default;
};

// The running bids of a bid history at `nowMs`: outbid ones (previous bids) then leading ones
// (current bids), each by end time; ended, unreadable and repeated auctions are left out.
std::vector<LiveBid> liveBidsOf(const BidHistory& history, std::int64_t nowMs);

using LiveBidsReader = std::function<ui::Future<BidHistory>(const std::string& teamId)>;
extern const ui::Provider<LiveBidsReader> liveBidsReaderProvider;
extern const ui::Provider<std::function<std::int64_t()>> liveBidsClockProvider;

class LiveBidsNotifier final : public ui::Notifier<std::vector<LiveBid>> {
public:
    std::vector<LiveBid> build() override;
    // Loads the list again (every trigger calls it).
    void refresh();

private:
    void stop();
    void subscribe();
    void armExpiry(std::int64_t nowMs);

    StateUpdatesHandle updates_;
    LiveBidsReader read_;
    std::function<std::int64_t()> clock_;
    std::string teamId_;
    bool active_ = false;
    std::string listTeam_;
    std::int64_t generation_ = 0;
    ui::Timer expiry_;
    std::vector<LiveBid> list_;
};
extern const ui::NotifierProvider<LiveBidsNotifier> liveBidsProvider;

// The face of a bid's person: a player's record or a staff member's.
struct LiveBidPortrait {
    std::optional<ApiPlayer> player{};
    std::optional<MarketStaffData> staff{};
    friend bool operator==(const LiveBidPortrait&, const LiveBidPortrait&) = default;
};

struct LiveBidPortraitReaders {
    std::function<ui::Future<ApiPlayer>(const std::string& playerId)> player{};
    std::function<ui::Future<MarketStaff>(const std::string& auctionId, std::optional<std::string> staffType)>
        staffAuction{};
};
extern const ui::Provider<LiveBidPortraitReaders> liveBidPortraitReadersProvider;

// (auction id, player id, staff type): the portrait's face data; a failed read gives none.
using LiveBidPortraitKey = std::tuple<std::string, std::optional<std::string>, std::optional<std::string>>;
extern const ui::FutureProviderFamily<std::optional<LiveBidPortrait>, LiveBidPortraitKey> liveBidPortraitProvider;

}  // namespace hv
