#pragma once
// The image address of a country's flag: the flag image service (setting HV_FLAG_IMAGE_BASE_URL, read
// once; no flags without it) followed by "h240/", the lower-case code and ".png".
//
//   countryFlagUrl(" IT ")   // "<base>h240/it.png"

#include <optional>
#include <string>
#include <string_view>

namespace hv {

// None for an empty code, for the special national codes ("N1" to "N4", "X1"), which have no image
// here yet, and when no flag service is configured.
std::optional<std::string> countryFlagUrl(std::string_view countryCode);
// The same with a given service base (tests).
std::optional<std::string> countryFlagUrl(std::string_view countryCode, const std::string& serviceBase);

}  // namespace hv
