#include "src/utils/display_name.h"

#include "src/utils/unicode_classes.h"

namespace hv {

// "^[\p{L}\p{N}]([\p{L}\p{N}\p{M} '.-]*[\p{L}\p{N}\p{M}])?$"
bool isValidClubDisplayName(std::string_view text) {
    const std::vector<char32_t> cps = codePointsOf(text);
    if (cps.empty() || !isLetterOrNumber(cps.front())) return false;
    const auto isWordChar = [](char32_t c) { return isLetterOrNumber(c) || isCombiningMark(c); };
    if (cps.size() > 1 && !isWordChar(cps.back())) return false;
    for (char32_t c : cps) {
        if (!isWordChar(c) && c != U' ' && c != U'\'' && c != U'.' && c != U'-') return false;
    }
    return true;
}

}  // namespace hv
