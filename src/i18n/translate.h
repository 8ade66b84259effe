#pragma once
// Translated texts by dotted key ("other.requestFailedStatus").
//
// For now this serves the English texts of the keys the API layer and its error texts use, with
// named placeholders ("%{status}") filled from the parameters; a key it does not know comes back as
// the key itself. The language catalogues replace this table when they land.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hv {

using TranslationParams = std::vector<std::pair<std::string, std::string>>;

std::string translate(std::string_view key, const TranslationParams& params = {});

}  // namespace hv
