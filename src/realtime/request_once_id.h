#pragma once
// Request-once ids: every API request carries a fresh random id ("X-Request-Once-Id"), and the
// realtime events the server sends because of that request carry it back as their "origin". The
// client remembers its own ids for 120 s (at most 512 of them) so that the state connection can drop
// such echoes of its own actions. Times come from the scheduler's clock (fake in tests).

#include <string>
#include <string_view>

#include "toolkit/core/json.h"

namespace hv {

// A random UUID version 4 in lower case (the 8-4-4-4-12 form), from the system's secure source.
std::string randomUuidV4();

// A new random id, remembered as the client's own.
std::string newRequestOnceId();

// Remembers `id` (in any letter case) for 120 s; an id already remembered keeps its place and gets
// the new expiry. Expired ids are forgotten first; beyond 512 the oldest go.
void rememberRequestOnceId(std::string_view id);

// Whether an event's "origin" names one of the client's live ids. The id is forgotten in the same
// step, so an echo is recognised once. Anything but a text answers false.
bool takeRequestOnceId(const ui::Json& value);
bool takeRequestOnceId(std::string_view value);

}  // namespace hv
