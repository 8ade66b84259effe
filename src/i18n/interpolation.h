#pragma once
// Placeholder filling. A placeholder opens with "{{" or "%{", takes the shortest run of characters as
// its name and closes with "}" or "}}" ("%{home}", "{{opponent}}"); a single "{" as in "{p1}" is
// no placeholder. Values print the way a browser script prints them; a missing or null value shows
// `[missing "%{home}" value]`.
//
//   interpolate("All eyes on %{home} vs %{away}", {{"home", "Lakers"}, {"away", "Celtics"}});

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "src/i18n/translation_values.h"

namespace hv {

struct Placeholder {
    std::string whole;  // "%{home}"
    std::string name;   // "home"
};
using PlaceholderList = std::shared_ptr<const std::vector<Placeholder>>;

// The placeholders of a message in order (a repeated one is listed twice); cached per message.
PlaceholderList parsePlaceholders(std::string_view message);
std::string interpolate(std::string_view message, const TranslationParams& values);
std::string stringifyForInterpolation(const ui::Json& value);
std::string stringifyForInterpolation(const TranslationValue& value);
// "2" for 2.0, "0" for -0.0, "1e+21", "NaN", "Infinity".
std::string numberToScriptText(double value);

}  // namespace hv
