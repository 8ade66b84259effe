#pragma once
// Division emblems have a variant for light site themes, in a "light" folder beside the original.
//
//   std::string emblem = lightEmblemPath(path).value_or(path);   // on light themes

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hv {

// The twelve division emblems and their light variants, built once.
const std::map<std::string, std::string, std::less<>>& lightEmblemPaths();
// The light variant of a division emblem, none for other images.
std::optional<std::string> lightEmblemPath(std::string_view path);

// The path with "/light/" inserted after its "/leagues/" or "/competitions/" folder (unchanged without
// such a folder).
std::string withLightFolder(std::string_view path);

}  // namespace hv
