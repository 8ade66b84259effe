#pragma once
// The one password recovery that waits for its code, kept in memory for the rest of the run (never on
// disk) as the JSON text {"flowId", "cooldownUntil"} under "hv.auth.pendingRecovery".
//
//   auto store = ref.watch(pendingRecoveryStoreProvider);
//   store->save({.flowId = challenge.flowId, .cooldownUntil = nowMs + 60'000});
//   std::optional<PendingRecovery> pending = store->load();   // none after anything unreadable

#include <memory>
#include <optional>

#include "src/config/key_value_store.h"
#include "src/auth/recovery_link.h"
#include "toolkit/core/future.h"
#include "toolkit/state/providers.h"

namespace hv {

class PendingRecoveryStore {
public:
    static constexpr const char* kKey = "hv.auth.pendingRecovery";

    explicit PendingRecoveryStore(std::shared_ptr<MemoryKeyValueStore> store);

    // The stored recovery; a value that does not read back cleanly (not JSON, wrong member types, a
    // flow id that is not a valid id) is removed and reads as none.
    std::optional<PendingRecovery> load();
    ui::Future<void> save(const PendingRecovery& pending);
    ui::Future<void> clear();

    MemoryKeyValueStore& store() { return *store_; }

private:
    std::shared_ptr<MemoryKeyValueStore> store_;
};

// The store over one process-wide memory store, created on first use.
extern const ui::Provider<std::shared_ptr<PendingRecoveryStore>> pendingRecoveryStoreProvider;

}  // namespace hv
