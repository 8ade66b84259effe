#pragma once
// SeasonRhythmApi: the season rhythm of a managed team ("/seasonrhythm/GetSeasonRhythm"): the board
// objective, the weekly streak, the round preview and the recaps.

#include <chrono>
#include <optional>
#include <string>

#include "src/api/endpoint_base.h"
#include "src/api/models/season_rhythm.g.h"

namespace hv {

using Microseconds = std::chrono::sys_time<std::chrono::microseconds>;

// An instant in UTC as ISO 8601 extended text with milliseconds, three more digits of microseconds only
// when they are not zero, and "Z" ("2026-03-30T10:00:00.000Z", "2026-03-30T10:00:00.000250Z").
std::string isoUtcWithMicros(Microseconds instant);

class SeasonRhythmApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // "boardSeasonId" and "weeklyRecapBefore" only when given.
    ui::Future<SeasonRhythm> getSeasonRhythm(std::string teamId,
                                             std::optional<std::string> boardSeasonId = {},
                                             std::optional<Microseconds> weeklyRecapBefore = {}) const;
};

}  // namespace hv
