#include "src/api/market_api.h"

#include <set>

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"
#include "src/utils/js_date.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

constexpr std::int64_t staffPageSize = 10;

ui::JsonObject overlay(ui::JsonObject defaults, const ui::Json& written) {
    for (const auto& [key, value] : withoutNullValues(jsonMap(written))) defaults.set(key, value);
    return defaults;
}

ui::JsonObject marketStaffBody(const MarketStaffFilter& filter) {
    return overlay(ui::JsonObject{{"offset", 0}, {"size", staffPageSize}}, filter.toJson());
}

std::optional<MarketPlayer> readSuggestedPlayer(const ui::Json& reply) {
    return jsonObject(reply, &MarketPlayer::fromJson);
}
std::vector<MarketStaff> readStaff(const ui::Json& reply) {
    return readJsonListOf(reply, "staff", &MarketStaff::fromJson);
}
std::vector<MarketSearch> readSearches(const ui::Json& reply) {
    return readJsonListOf(reply, "searches", &MarketSearch::fromJson);
}
std::vector<MarketTradeDeadline> readDeadlines(const ui::Json& reply) {
    return readJsonListOf(reply, "deadlines", &MarketTradeDeadline::fromJson);
}
std::vector<MarketAd> readAds(const ui::Json& reply) {
    return readJsonListOf(reply, "ads", &MarketAd::fromJson);
}

// The earliest deadline still ahead.
std::optional<std::int64_t> holdDeadlines(const ui::Json& reply) {
    const std::int64_t now = ui::nowMs();
    std::optional<std::int64_t> next;
    for (const ui::JsonObject& entry :
         jsonList(jsonMap(reply)["deadlines"], [](const ui::Json& e) { return jsonMap(e); })) {
        const ui::Json& text = entry["deadline"];
        if (!text.isString()) continue;
        const std::optional<std::int64_t> at = parseJsDate(text.asString());
        if (at && *at > now && (!next || *at < *next)) next = at;
    }
    return next;
}

ui::Json rangeOrNull(const auto& range) {
    return range ? range->toJson() : ui::Json();
}

ui::Future<MarketStaff> searchStaffMarket(std::string auctionId, std::string staffType,
                                          std::exception_ptr notFound) {
    std::set<std::string> seen;
    for (int page = 0; page < MarketApi::staffSearchPageCap; ++page) {
        const MarketStaffFilter filter(
            {.staffType = staffType, .offset = JsNum(page * staffPageSize), .size = JsNum(staffPageSize)});
        ui::Future<std::vector<MarketStaff>> read = MarketApi().getMarketStaff(filter);
        const std::vector<MarketStaff> entries = co_await read;
        bool anyNew = false;
        for (const auto& entry : entries) {
            if (entry.id() == auctionId) co_return entry;
            anyNew = seen.insert(entry.id()).second || anyNew;
        }
        // A short page is the last; a page of entries already seen means the server ignores the offset.
        if (static_cast<std::int64_t>(entries.size()) < staffPageSize || !anyNew) break;
    }
    std::rethrow_exception(notFound);
}

ui::Future<MarketStaff> staffAuction(std::string auctionId, std::optional<std::string> staffType) {
    std::exception_ptr failure;
    try {
        ui::Future<MarketStaff> direct = apiPost<MarketStaff>(
            "/market/GetStaffAuction",
            {.body = bodyOf({{"auctionId", auctionId}}), .decode = &MarketStaff::fromJson});
        co_return co_await direct;
    } catch (...) {
        failure = std::current_exception();
    }
    const auto* http = errorAs<ApiHttpError>(failure);
    if (http == nullptr || http->status() != 404 || !staffType) std::rethrow_exception(failure);
    ui::Future<MarketStaff> found = searchStaffMarket(std::move(auctionId), std::move(*staffType), failure);
    co_return co_await found;
}

}  // namespace

ui::JsonObject marketPlayersBody(const MarketPlayerFilter& filter) {
    return overlay(ui::JsonObject{{"offset", 0},
                                  {"size", 10},
                                  {"injuryStatus", "Nothing"},
                                  {"isOnNationalTeam", false},
                                  {"sortType", "Asc"},
                                  {"orderBy", "AuctionTime"}},
                   filter.toJson());
}

ui::Future<std::optional<MarketPlayer>> MarketApi::getSuggestedPlayer(std::string teamId) const {
    return readPost<std::optional<MarketPlayer>>("/market/GetSuggestedPlayer",
                                                 bodyOf({{"teamId", std::move(teamId)}}),
                                                 {.decode = &readSuggestedPlayer});
}

ui::Future<MarketPlayerPage> MarketApi::getMarketPlayers(const MarketPlayerFilter& filter) const {
    return apiPost<MarketPlayerPage>("/market/GetMarketPlayers", {.body = marketPlayersBody(filter),
                                                                  .decode = &MarketPlayerPage::fromReply});
}

ui::Future<std::vector<MarketStaff>> MarketApi::getMarketStaff(const MarketStaffFilter& filter) const {
    return apiPost<std::vector<MarketStaff>>("/market/GetMarketStaff",
                                             {.body = marketStaffBody(filter), .decode = &readStaff});
}

ui::Future<MarketStaff> MarketApi::getStaffAuction(std::string auctionId,
                                                   std::optional<std::string> staffType) const {
    return staffAuction(std::move(auctionId), std::move(staffType));
}

ui::Future<std::vector<MarketSearch>> MarketApi::getMarketSearches() const {
    return apiPost<std::vector<MarketSearch>>(
        "/market/GetMarketSearches",
        {.body = bodyOf({{"offset", 0}, {"size", 10}}), .decode = &readSearches});
}

ui::Future<MarketSearch> MarketApi::createMarketSearch(std::string name,
                                                       const MarketPlayerFilter& filter) const {
    const auto& f = filter.fields();
    ui::JsonArray skills;
    if (f.skills) {
        for (const auto& skill : *f.skills)
            skills.push_back(bodyOf({{"skill", skill.skill()}, {"value", skill.value().toJson()}}));
    }
    ui::JsonObject body{
        {"name", std::move(name)},
        {"currentBid", rangeOrNull(f.currentBid)},
        {"age", rangeOrNull(f.age)},
        {"overall", rangeOrNull(f.overall)},
        {"height", rangeOrNull(f.height)},
        {"experience", rangeOrNull(f.experience)},
        {"gameShape", rangeOrNull(f.gameShape)},
        {"salary", rangeOrNull(f.salary)},
        {"potential", rangeOrNull(f.potential)},
        {"outsideSkillPoints", rangeOrNull(f.outsideSkillPoints)},
        {"insideSkillPoints", rangeOrNull(f.insideSkillPoints)},
        {"totalSkillPoints", rangeOrNull(f.totalSkillPoints)},
        {"injuryStatus", f.injuryStatus.value_or("Nothing")},
        {"isOnNationalTeam", f.isOnNationalTeam.value_or(false)},
        {"country", f.country ? ui::Json(*f.country) : ui::Json()},
        {"firstBestPosition", f.firstBestPosition ? ui::Json(*f.firstBestPosition) : ui::Json()},
        {"firstBestPositions", f.firstBestPositions ? ui::Json(ui::JsonArray(f.firstBestPositions->begin(),
                                                                             f.firstBestPositions->end()))
                                                    : ui::Json()},
        {"secondBestPosition", f.secondBestPosition ? ui::Json(*f.secondBestPosition) : ui::Json()},
        {"skills", f.skills ? ui::Json(std::move(skills)) : ui::Json()}};
    return apiPost<MarketSearch>("/market/CreateMarketSearch",
                                 {.body = std::move(body), .decode = &MarketSearch::fromJson});
}

ui::Future<void> MarketApi::deleteMarketSearch(std::string searchId) const {
    return apiPost<void>("/market/DeleteMarketSearch", {.body = bodyOf({{"searchId", std::move(searchId)}})});
}

ui::Future<void> MarketApi::setMarketSearchAlerts(std::string searchId, bool enabled) const {
    return apiPost<void>("/market/SetMarketSearchAlerts",
                         {.body = bodyOf({{"searchId", std::move(searchId)}, {"enabled", enabled}})});
}

ui::Future<std::vector<MarketTradeDeadline>> MarketApi::getMarketTradeDeadlines() const {
    return readPost<ui::Json>("/market/GetMarketTradeDeadlines", nullptr, {.holdUntil = &holdDeadlines})
        .then(&readDeadlines);
}

ui::Future<std::vector<MarketAd>> MarketApi::getMarketAds() const {
    return readPost<std::vector<MarketAd>>("/market/GetMarketAds", nullptr, {.decode = &readAds});
}

ui::Future<MarketSearch> MarketApi::getMarketSearch(std::string searchId) const {
    return apiPost<MarketSearch>(
        "/market/GetMarketSearch",
        {.body = bodyOf({{"searchId", std::move(searchId)}}), .decode = &MarketSearch::fromJson});
}

}  // namespace hv
