#pragma once
// Where a match stands at a moment, from its schedule facts: upcoming, pending (should have started but
// is not live), live, or final.
//
//   MatchDisplayStatus status = MatchDisplayFacts{detail.scheduledAt(), detail.finishedAt(), detail.isLive()}
//                                   .statusAt(nowMs);

#include <cstdint>
#include <optional>
#include <string>

namespace hv {

enum class MatchDisplayStatus { upcoming, pending, live, finalResult };

struct MatchDisplayFacts {
    std::string scheduledAt;
    std::optional<std::string> finishedAt;
    std::optional<bool> isLive;

    // Final when finishedAt is a date; live when isLive; upcoming when the start does not read or lies
    // after `nowMs`; pending when isLive is false; with isLive unknown, pending more than four hours after
    // the start, else live.
    MatchDisplayStatus statusAt(std::int64_t nowMs) const;
};

}  // namespace hv
