#pragma once
// Who the shown match results belong to and where their settings are kept.
//
// The signed-in user's id comes from the session state; until that state is wired in, nobody is signed
// in unless the app (or a test) overrides the provider. The store is an in-memory key-value store for
// the whole run unless overridden.

#include <memory>
#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "toolkit/state/providers.h"

namespace hv {

// The id of the signed-in user whose match results are shown, or none when nobody is signed in.
inline const ui::Provider<std::optional<std::string>> matchResultUserProvider{
    [](ui::Ref&) -> std::optional<std::string> { return std::nullopt; }, {.name = "matchResultUserProvider"}};

// The store of the match-result settings.
inline const ui::Provider<std::shared_ptr<KeyValueStore>> matchResultsStoreProvider{
    [](ui::Ref&) -> std::shared_ptr<KeyValueStore> { return std::make_shared<MemoryKeyValueStore>(); },
    {.name = "matchResultsStoreProvider"}};

}  // namespace hv
