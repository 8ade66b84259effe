#include "src/utils/team_accent.h"

#include <algorithm>

#include "src/theme/color_helpers.h"
#include "toolkit/core/script_text.h"

namespace hv {

std::optional<std::string> normalizeTeamHex(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string_view digits = ui::trimScriptWhiteSpace(*text);
    if (digits.empty()) return std::nullopt;
    if (digits.front() == '#') digits.remove_prefix(1);
    const bool hex = std::all_of(digits.begin(), digits.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
    if (!hex || (digits.size() != 3 && digits.size() != 6)) return std::nullopt;
    std::string out = "#";
    for (char c : digits) out.append(digits.size() == 3 ? 2 : 1, c);
    return ui::asciiUpper(out);
}

std::string resolveAccentColor(const std::optional<std::string>& primary,
                               const std::optional<std::string>& secondary,
                               const std::optional<std::string>& courtHomeShot) {
    for (const auto* candidate : {&primary, &secondary, &courtHomeShot}) {
        if (const auto hex = normalizeTeamHex(*candidate)) return ensureMinLightness(*hex);
    }
    return std::string(fallbackAccentColor);
}

}  // namespace hv
