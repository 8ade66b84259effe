#pragma once
// The stored text of the home dashboard layout, normalised: any text (absent, empty, malformed or
// written by an older client) becomes the complete JSON text of the desktop layout
// (HomeDashboardSettings::parse, then encode).

#include <optional>
#include <string>
#include <string_view>

namespace hv {

std::string normalizeHomeDashboardText(std::optional<std::string_view> text);

}  // namespace hv
