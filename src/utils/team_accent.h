#pragma once
// The accent colour of a club: its primary identity colour, failing that its jersey colour or its
// court's shot colour, lifted to lightness 0.4 so that it stays visible on dark surfaces; the client's
// orange "#FF9508" when the club has none of them.
//
//   std::string accent = resolveAccentColor(identity.primaryColor, jersey.homeMainColor,
//   court.homeShotColor);

#include <optional>
#include <string>
#include <string_view>

namespace hv {

inline constexpr std::string_view fallbackAccentColor = "#FF9508";

// "#RRGGBB" (upper-case digits) of a 3- or 6-digit hexadecimal text with or without one leading "#";
// none otherwise.
std::optional<std::string> normalizeTeamHex(const std::optional<std::string>& text);

// The first usable of the three colours through ensureMinLightness (0.4), else "#FF9508".
std::string resolveAccentColor(const std::optional<std::string>& primary,
                               const std::optional<std::string>& secondary,
                               const std::optional<std::string>& courtHomeShot);

}  // namespace hv
