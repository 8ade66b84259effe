#include "src/api/economy_changes.h"

#include "src/api/listener_set.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {
ListenerSet<>& economyListeners() {
    static auto* set = new ListenerSet<>("[economy] an invalidation listener failed: ");
    return *set;
}
}  // namespace

ui::Remover listenEconomyChanges(std::function<void()> listener) {
    return economyListeners().add(std::move(listener));
}

void notifyEconomyChanged() {
    invalidateReads("/economy/");
    economyListeners().notify();
}

}  // namespace hv
