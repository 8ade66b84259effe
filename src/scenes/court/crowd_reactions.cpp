#include "src/scenes/court/crowd_reactions.h"

#include <algorithm>

#include "src/utils/unicode/code_points.h"

namespace hv {

namespace {

bool isRegionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

bool isPictographic(char32_t c) {
    return (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2300 && c <= 0x23FF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || (c >= 0x1F000 && c <= 0x1F2FF && !isRegionalIndicator(c)) ||
           c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122 || c == 0x2139;
}

bool isModifier(char32_t c) {
    return c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF) || (c >= 0xE0020 && c <= 0xE007F);
}

}  // namespace

std::vector<std::string> crowdReactionEmoji(std::string_view text) {
    const std::u32string points = toCodePoints(text);
    std::vector<std::string> emoji;
    for (std::size_t i = 0; i < points.size();) {
        const char32_t c = points[i];
        if (isRegionalIndicator(c) && i + 1 < points.size() && isRegionalIndicator(points[i + 1])) {
            emoji.push_back(fromCodePoints(points.substr(i, 2)));
            i += 2;
            continue;
        }
        if (!isPictographic(c)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < points.size()) {
            if (isModifier(points[end])) {
                ++end;
            } else if (points[end] == 0x200D && end + 1 < points.size() && isPictographic(points[end + 1])) {
                end += 2;
            } else {
                break;
            }
        }
        emoji.push_back(fromCodePoints(points.substr(i, end - i)));
        i = end;
    }
    return emoji;
}

std::vector<CrowdReaction> CrowdReactionRules::rememberCrowdReaction(const std::vector<CrowdReaction>& list,
                                                                    const CrowdReaction& reaction) {
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [&](const CrowdReaction& r) { return r.messageId == reaction.messageId; });
    if (reaction.emoji.empty() || listed) return list;
    std::vector<CrowdReaction> next = list;
    next.push_back(reaction);
    if (next.size() > kCrowdReactionLimit) next.erase(next.begin(), next.end() - kCrowdReactionLimit);
    return next;
}

}  // namespace hv
