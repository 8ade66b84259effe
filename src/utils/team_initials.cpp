#include "src/utils/team_initials.h"

#include "src/utils/unicode_classes.h"

namespace hv {

// "^[\p{L}\p{N}][\p{L}\p{N}\p{M}]*$"
bool isValidTeamInitials(std::string_view text) {
    const std::vector<char32_t> cps = codePointsOf(text);
    if (cps.empty() || !isLetterOrNumber(cps.front())) return false;
    for (char32_t c : cps) {
        if (!isLetterOrNumber(c) && !isCombiningMark(c)) return false;
    }
    return true;
}

}  // namespace hv
