#pragma once
// Small rules the court scenes share: asset paths relative to the storage, "#RRGGBB" colours, and the
// logo input of the match court.
//
// Setting (environment, read once): HV_ASSET_STORAGE_BASES, the asset storage base addresses that are
// stripped from logo and asset addresses, separated by commas.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/scenes/host/scene_input.h"

namespace hv {

// The asset the court shows for a team without a logo.
inline constexpr const char* kDefaultTeamIdentityImage = "images/team-identity-default.png";

// The trimmed address without a known storage base; none for an empty one.
std::optional<std::string> toRelativeAssetPath(std::string_view url);
std::optional<std::string> toRelativeAssetPath(std::string_view url, const std::vector<std::string>& storageBases);

// "#" and three or six hexadecimal digits (three are doubled) as red, green and blue 0-255.
std::optional<std::array<int, 3>> parseHexRgb(std::string_view text);

// Resolved: ready with the logo path, or the default team image without one; unresolved: pending.
SceneInput<std::string> matchCourtLogoInput(const std::optional<std::string>& logoPath, bool resolved);

}  // namespace hv
