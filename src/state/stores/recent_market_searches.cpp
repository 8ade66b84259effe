#include "src/state/stores/recent_market_searches.h"

#include <algorithm>
#include <set>

#include "src/nav/nav_support.h"
#include "src/state/auth_state.h"
#include "toolkit/core/json.h"
#include "toolkit/core/stable_merge_sort.h"

namespace hv {

std::string recentMarketSearchesKey(const std::string& userId) {
    return "hv.market.recent-searches.v1." + userId;
}

namespace {

ui::JsonObject canonicalJson(ui::Json json) {
    ui::JsonObject map = json.isObject() ? json.asObject() : ui::JsonObject();
    map.erase("teamId");
    map.erase("offset");
    map.erase("size");
    if (const ui::Json* positions = map.find("firstBestPositions"); positions && positions->isArray()) {
        const auto& list = positions->asArray();
        if (std::all_of(list.begin(), list.end(), [](const ui::Json& p) { return p.isString(); })) {
            std::set<std::string> distinct;
            for (const auto& p : list) distinct.insert(p.asString());
            std::vector<std::string> sorted(distinct.begin(), distinct.end());
            ui::stableMergeSort(sorted, [](const std::string& a, const std::string& b) {
                return nav_detail::compareCodeUnits(a, b);
            });
            ui::JsonArray out;
            for (auto& p : sorted) out.emplace_back(std::move(p));
            map.set("firstBestPositions", ui::Json(std::move(out)));
        }
    }
    if (const ui::Json* skills = map.find("skills"); skills && skills->isArray()) {
        std::vector<std::pair<std::string, ui::Json>> keyed;
        for (const auto& skill : skills->asArray()) keyed.emplace_back(skill.dump(), skill);
        ui::stableMergeSort(keyed, [](const auto& a, const auto& b) { return nav_detail::compareCodeUnits(a.first, b.first); });
        ui::JsonArray out;
        for (auto& [text, skill] : keyed) out.push_back(std::move(skill));
        map.set("skills", ui::Json(std::move(out)));
    }
    return map;
}

}  // namespace

MarketPlayerFilter canonicalMarketSearch(const MarketPlayerFilter& filter) {
    return MarketPlayerFilter::fromJson(ui::Json(canonicalJson(filter.toJson())));
}

std::string marketSearchSignature(const MarketPlayerFilter& filter) {
    return filter.toJson().dump();
}

std::vector<MarketPlayerFilter> decodeRecentMarketSearches(const std::optional<std::string>& text) {
    if (!text) return {};
    try {
        const ui::Json json = ui::Json::parse(*text);
        if (!json.isArray()) return {};
        std::vector<MarketPlayerFilter> list;
        std::set<std::string> seen;
        for (const auto& element : json.asArray()) {
            if (!element.isObject()) continue;
            MarketPlayerFilter filter = MarketPlayerFilter::fromJson(ui::Json(canonicalJson(element)));
            if (!seen.insert(marketSearchSignature(filter)).second) continue;
            list.push_back(std::move(filter));
            if (list.size() == kRecentMarketSearchLimit) break;
        }
        return list;
    } catch (const ui::JsonFormatError&) {
        return {};
    } catch (const ui::JsonTypeError&) {
        return {};
    }
}

const ui::Provider<std::shared_ptr<KeyValueStore>> recentMarketSearchesStoreProvider{
    [](ui::Ref&) { return std::shared_ptr<KeyValueStore>(&HvStorage::store(), [](KeyValueStore*) {}); },
    {.name = "recentMarketSearchesStoreProvider"}};

std::vector<MarketPlayerFilter> RecentMarketSearches::build() {
    const auto userId = ref().watch(authProvider.select([](const AuthState& s) { return s.userId(); }));
    store_ = ref().watch(recentMarketSearchesStoreProvider);
    if (!userId) {
        key_.reset();
        return {};
    }
    key_ = recentMarketSearchesKey(*userId);
    return decodeRecentMarketSearches(store_->readSync(*key_));
}

void RecentMarketSearches::remember(const MarketPlayerFilter& filter) {
    if (!key_ || !store_) return;
    MarketPlayerFilter first = canonicalMarketSearch(filter);
    const std::string signature = marketSearchSignature(first);
    std::vector<MarketPlayerFilter> next{std::move(first)};
    for (const auto& entry : state()) {
        if (next.size() == kRecentMarketSearchLimit) break;
        if (marketSearchSignature(entry) != signature) next.push_back(entry);
    }
    ui::JsonArray array;
    for (const auto& entry : next) array.push_back(entry.toJson());
    setState(std::move(next));
    writes_ = writes_.then([store = store_, key = *key_, text = ui::Json(std::move(array)).dump()] {
                         return store->write(key, text);
                     })
                  .catchError([](std::exception_ptr) {});
}

const ui::NotifierProvider<RecentMarketSearches> recentMarketSearchesProvider{
    {.name = "recentMarketSearchesProvider"}};

}  // namespace hv
