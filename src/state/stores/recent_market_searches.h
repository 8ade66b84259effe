#pragma once
// The transfer market's recent searches: per signed-in user and on the device
// ("hv.market.recent-searches.v1." + user id), the five most recent distinct search filters, most
// recent first. Searches that differ only in the searching club, the page offset or size, or the
// order of their position and skill criteria are the same search.
//
//   const auto& recent = ref().watch(recentMarketSearchesProvider);
//   container.read(recentMarketSearchesProvider.notifier())->remember(filter);

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/market.g.h"
#include "src/config/key_value_store.h"
#include "toolkit/core/future.h"
#include "toolkit/state/providers.h"

namespace hv {

inline constexpr std::size_t kRecentMarketSearchLimit = 5;

std::string recentMarketSearchesKey(const std::string& userId);

// The filter without club, offset and size, with distinct positions in text order and the skill
// criteria in the order of their JSON texts.
MarketPlayerFilter canonicalMarketSearch(const MarketPlayerFilter& filter);
// The JSON text of the canonical form: equal texts are the same search.
std::string marketSearchSignature(const MarketPlayerFilter& filter);
// The stored list: canonical, distinct, at most five; unreadable text gives an empty list.
std::vector<MarketPlayerFilter> decodeRecentMarketSearches(const std::optional<std::string>& text);

extern const ui::Provider<std::shared_ptr<KeyValueStore>> recentMarketSearchesStoreProvider;

class RecentMarketSearches final : public ui::Notifier<std::vector<MarketPlayerFilter>> {
public:
    std::vector<MarketPlayerFilter> build() override;
    // Puts a search just run in front; returns at once, the write follows the earlier ones.
    void remember(const MarketPlayerFilter& filter);

private:
    std::optional<std::string> key_;
    std::shared_ptr<KeyValueStore> store_;
    ui::Future<void> writes_ = ui::Future<void>::value();
};

extern const ui::NotifierProvider<RecentMarketSearches> recentMarketSearchesProvider;

}  // namespace hv
