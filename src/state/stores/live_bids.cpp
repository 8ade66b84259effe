#include "src/state/stores/live_bids.h"

#include <set>

#include "src/api/economy_changes.h"
#include "src/api/market_api.h"
#include "src/api/player_api.h"
#include "src/api/read_failures.h"
#include "src/api/team_api.h"
#include "src/state/current_team.h"
#include "src/state/preferences_provider.h"
#include "src/utils/js_date.h"
#include "toolkit/core/checked_int.h"
#include "toolkit/core/script_text.h"
#include "toolkit/core/stable_merge_sort.h"

namespace hv {

namespace {

bool isNationalTeamType(const std::string& type) {
    return type == "SeniorNationalTeam" || type == "JuniorNationalTeam";
}

// The running auctions of one list, each with its end, in end order.
void addRunning(const std::vector<BidHistoryAuction>& auctions, bool leading, std::int64_t nowMs,
                std::set<std::string>& seen, std::vector<LiveBid>& out) {
    std::vector<std::pair<std::int64_t, LiveBid>> running;
    for (const auto& auction : auctions) {
        const auto endsAt = parseJsDate(auction.endsOn());
        if (!endsAt || *endsAt <= nowMs || !seen.insert(auction.auctionId()).second) continue;
        running.emplace_back(*endsAt, LiveBid{
                                          .auctionId = auction.auctionId(),
                                          .name = std::string(ui::trimScriptWhiteSpace(auction.firstName() + " " +
                                                                                   auction.lastName())),
                                          .playerId = auction.playerId(),
                                          .staffId = auction.staffId(),
                                          .staffType = auction.staffType(),
                                          .endsOn = auction.endsOn(),
                                          .amount = auction.amount(),
                                          .leading = leading,
                                      });
    }
    ui::stableMergeSort(running, [](const auto& a, const auto& b) {
        return a.first < b.first ? -1 : (b.first < a.first ? 1 : 0);
    });
    for (auto& [endsAt, bid] : running) out.push_back(std::move(bid));
}

}  // namespace

std::vector<LiveBid> liveBidsOf(const BidHistory& history, std::int64_t nowMs) {
    std::set<std::string> seen;
    std::vector<LiveBid> bids;
    addRunning(history.previousBids(), false, nowMs, seen, bids);
    addRunning(history.currentBids(), true, nowMs, seen, bids);
    return bids;
}

const ui::Provider<LiveBidsReader> liveBidsReaderProvider{
    [](ui::Ref&) -> LiveBidsReader {
        return [](const std::string& teamId) { return TeamApi().getBidHistory(teamId); };
    },
    {.name = "liveBidsReaderProvider"}};

const ui::Provider<std::function<std::int64_t()>> liveBidsClockProvider{
    [](ui::Ref&) -> std::function<std::int64_t()> { return [] { return ui::nowMs(); }; },
    {.name = "liveBidsClockProvider"}};

std::vector<LiveBid> LiveBidsNotifier::build() {
    read_ = ref().watch(liveBidsReaderProvider);
    clock_ = ref().watch(liveBidsClockProvider);
    updates_.connection = ref().watch(stateConnectionProvider);
    const auto team = ref().watch(selectedTeamProvider.select([](const std::shared_ptr<const ManagedTeam>& t) {
        return std::pair<std::string, std::string>(t ? t->id() : std::string(),
                                                   t && t->teamType() ? *t->teamType() : std::string());
    }));
    const bool show = ref().watch(preferencesProvider.select([](const SitePreferences& p) { return p.showActiveBids; }));
    teamId_ = team.first;
    active_ = show && !teamId_.empty() && !isNationalTeamType(team.second);

    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    ui::Remover stopListening = listenEconomyChanges([weak] {
        if (const auto self = std::static_pointer_cast<LiveBidsNotifier>(weak.lock())) self->refresh();
    });
    ref().onDispose([weak, stopListening] {
        stopListening();
        if (const auto self = std::static_pointer_cast<LiveBidsNotifier>(weak.lock())) self->stop();
    });

    if (!active_) {
        listTeam_.clear();
        stop();
        list_.clear();
        return list_;
    }
    if (teamId_ != listTeam_) {
        // Another team's bids are never shown, not even until the first read answers.
        listTeam_ = teamId_;
        list_.clear();
    }
    ui::scheduleMicrotask([weak] {
        if (const auto self = std::static_pointer_cast<LiveBidsNotifier>(weak.lock())) self->refresh();
    });
    subscribe();
    return list_;
}

void LiveBidsNotifier::stop() {
    ++generation_;
    expiry_.cancel();
    updates_.dispose();
}

void LiveBidsNotifier::subscribe() {
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    std::vector<StateTopic> topics;
    for (const auto& bid : list_) topics.push_back({StateTopicKind::auction, bid.auctionId});
    updates_.bind(
        {"UpdateTeamBids", "UpdateAuction"},
        [weak](const std::string&, const ui::Json& payload) {
            const auto self = std::static_pointer_cast<LiveBidsNotifier>(weak.lock());
            if (!self) return;
            const ui::Json& teamId = payload["teamId"];
            const ui::Json& auctionId = payload["auctionId"];
            const bool ours = teamId.isString() && teamId.asString() == self->teamId_;
            const bool listed = auctionId.isString() &&
                                std::any_of(self->list_.begin(), self->list_.end(), [&](const LiveBid& bid) {
                                    return bid.auctionId == auctionId.asString();
                                });
            if (ours || listed) self->refresh();
        },
        [weak] {
            if (const auto self = std::static_pointer_cast<LiveBidsNotifier>(weak.lock())) self->refresh();
        },
        {.topics = std::move(topics)});
}

void LiveBidsNotifier::armExpiry(std::int64_t nowMs) {
    expiry_.cancel();
    std::optional<std::int64_t> earliest;
    for (const auto& bid : list_) {
        const auto endsAt = parseJsDate(bid.endsOn);
        if (endsAt && (!earliest || *endsAt < *earliest)) earliest = endsAt;
    }
    if (!earliest) return;
    const std::int64_t untilEnd = ui::saturatingSub(*earliest, nowMs);
    const std::int64_t delay = untilEnd < 0 ? 250 : ui::saturatingAdd(untilEnd, 250);
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    expiry_ = ui::startTimer(ui::milliseconds(delay), [weak] {
        if (const auto self = std::static_pointer_cast<LiveBidsNotifier>(weak.lock())) self->refresh();
    });
}

void LiveBidsNotifier::refresh() {
    if (!mounted() || !active_ || !read_) return;
    const std::int64_t generation = ++generation_;
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    read_(teamId_).onComplete([weak, generation](const ui::Future<BidHistory>& done) {
        const auto self = std::static_pointer_cast<LiveBidsNotifier>(weak.lock());
        if (!self || !self->mounted() || self->generation_ != generation) {
            done.ignore();
            return;
        }
        if (done.hasError()) {
            // The list stays as it was; the next trigger tries again.
            reportReadFailure("team/GetBidHistory (live bids)", done.errorPtr());
            return;
        }
        const std::int64_t now = self->clock_();
        std::vector<LiveBid> bids = liveBidsOf(done.get(), now);
        const bool changed = bids != self->list_;
        self->list_ = std::move(bids);
        self->armExpiry(now);
        if (changed) self->setState(self->list_);
        self->subscribe();
    });
}

const ui::NotifierProvider<LiveBidsNotifier> liveBidsProvider{{.name = "liveBidsProvider"}};

const ui::Provider<LiveBidPortraitReaders> liveBidPortraitReadersProvider{
    [](ui::Ref&) {
        return LiveBidPortraitReaders{
            .player = [](const std::string& playerId) { return PlayerApi().getPlayer(playerId); },
            .staffAuction =
                [](const std::string& auctionId, std::optional<std::string> staffType) {
                    return MarketApi().getStaffAuction(auctionId, std::move(staffType));
                },
        };
    },
    {.name = "liveBidPortraitReadersProvider"}};

const ui::FutureProviderFamily<std::optional<LiveBidPortrait>, LiveBidPortraitKey> liveBidPortraitProvider{
    [](ui::Ref& ref, const LiveBidPortraitKey& key) -> ui::Future<std::optional<LiveBidPortrait>> {
        const LiveBidPortraitReaders readers = ref.watch(liveBidPortraitReadersProvider);
        const auto& [auctionId, playerId, staffType] = key;
        std::exception_ptr failure;
        if (playerId && !playerId->empty()) {
            try {
                ui::Future<ApiPlayer> reading = readers.player(*playerId);
                ApiPlayer player = co_await reading;
                co_return LiveBidPortrait{.player = std::move(player)};
            } catch (...) {
                failure = std::current_exception();
            }
            reportReadFailure("liveBid.playerPortrait", failure);
            co_return std::nullopt;
        }
        try {
            ui::Future<MarketStaff> reading = readers.staffAuction(auctionId, staffType);
            MarketStaff auction = co_await reading;
            co_return LiveBidPortrait{.staff = auction.staff()};
        } catch (...) {
            failure = std::current_exception();
        }
        reportReadFailure("liveBid.staffPortrait", failure);
        co_return std::nullopt;
    },
    {.name = "liveBidPortraitProvider", .autoDispose = true}};

}  // namespace hv
