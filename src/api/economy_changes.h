#pragma once
// The economy change signal: after a write that moves a club's money has succeeded, the writing
// operation calls notifyEconomyChanged, which drops every cached read under "/economy/" and then tells
// every economy view to read its figures again.

#include <functional>

#include "toolkit/core/listenable.h"

namespace hv {

// Adds a listener; the returned remover takes it out again (calling it twice changes nothing).
ui::Remover listenEconomyChanges(std::function<void()> listener);
// Drops the "/economy/" reads, then calls every listener registered when the call starts, once each.
// A listener that throws is logged ("[economy] an invalidation listener failed: ") and the next runs.
void notifyEconomyChanged();

}  // namespace hv
