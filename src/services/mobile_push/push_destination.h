#pragma once
// Small helpers of the push destination resolution.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

// The screen a push leads to when nothing more specific applies.
inline constexpr const char* kDefaultPushDestination = "Notifications";

// The resolution's default clock: now, in UTC milliseconds since the epoch.
std::int64_t pushDestinationNowUtcMs();

// The "parameters" of a push's notification object when it is a list of texts only; nullopt for
// anything else (the notification table is then not consulted and the push leads to the default
// destination).
std::optional<std::vector<std::string>> pushNotificationParameters(const ui::Json& notification);

}  // namespace hv
