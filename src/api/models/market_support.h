#pragma once
// Hand-written pieces of the market records (market.g.h).

#include "toolkit/core/json.h"

namespace hv {

// A search reply as MarketPlayerPage reads it: a reply that is itself a list becomes
// {"players": the list} (with no total count); anything else is passed on.
ui::Json marketPlayerPageReply(const ui::Json& reply);

}  // namespace hv
