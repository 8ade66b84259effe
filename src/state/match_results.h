#pragma once
// Whose match results are shown and where their settings are kept: the signed-in user's id (from the
// session state) and the app's key-value store. Score protection (src/api/scores) and the reveal
// stores (src/state/stores/match_result_reveals.h) are keyed by them; tests override both.

#include <memory>
#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "toolkit/state/providers.h"

namespace hv {

// The id of the signed-in user, or none when nobody is signed in.
extern const ui::Provider<std::optional<std::string>> matchResultUserProvider;

// The store of the match-result settings: the app's key-value store (HvStorage::store()).
extern const ui::Provider<std::shared_ptr<KeyValueStore>> matchResultsStoreProvider;

}  // namespace hv
