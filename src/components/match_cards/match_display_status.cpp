#include "src/components/match_cards/match_display_status.h"

#include "src/utils/js_date.h"

namespace hv {

MatchDisplayStatus MatchDisplayFacts::statusAt(std::int64_t nowMs) const {
    if (finishedAt && parseJsDate(*finishedAt)) return MatchDisplayStatus::finalResult;
    if (isLive == true) return MatchDisplayStatus::live;
    const std::optional<std::int64_t> start = parseJsDate(scheduledAt);
    if (!start || *start > nowMs) return MatchDisplayStatus::upcoming;
    if (isLive == false) return MatchDisplayStatus::pending;
    return nowMs - *start > 14400000 ? MatchDisplayStatus::pending : MatchDisplayStatus::live;
}

}  // namespace hv
