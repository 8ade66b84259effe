#pragma once
// The stored text of the home dashboard layout, normalised: any text (absent, empty, malformed or
// written by an older client) becomes the complete JSON text of the desktop layout, with the
// members "order", "shortcutExtras", "hidden", "backdrop" and "showClubHeader" in that order.
// Panels missing from an older stored order are placed where they belong ("shortcuts" after "week",
// "mobile-headlines" after "headlines" and hidden, "latest-result" before "match").

#include <optional>
#include <string>
#include <string_view>

namespace hv {

std::string normalizeHomeDashboardText(std::optional<std::string_view> text);

}  // namespace hv
