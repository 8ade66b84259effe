#include "src/state/match_results.h"

#include "src/state/auth_state.h"

namespace hv {

const ui::Provider<std::optional<std::string>> matchResultUserProvider{
    [](ui::Ref& ref) { return ref.watch(authProvider.select([](const AuthState& s) { return s.userId(); })); },
    {.name = "matchResultUserProvider"}};

const ui::Provider<std::shared_ptr<KeyValueStore>> matchResultsStoreProvider{
    [](ui::Ref&) {
        // The process-wide store is never destroyed, so the pointer owns nothing.
        return std::shared_ptr<KeyValueStore>(&HvStorage::store(), [](KeyValueStore*) {});
    },
    {.name = "matchResultsStoreProvider"}};

}  // namespace hv
