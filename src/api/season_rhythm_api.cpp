#include "src/api/season_rhythm_api.h"

#include <cstdio>

#include "src/utils/js_date.h"

namespace hv {

std::string isoUtcWithMicros(Microseconds instant) {
    const std::int64_t micros = instant.time_since_epoch().count();
    // Floor division, so that an instant before 1970 keeps its digits positive.
    std::int64_t ms = micros / 1000;
    std::int64_t rest = micros % 1000;
    if (rest < 0) {
        rest += 1000;
        --ms;
    }
    std::string text = formatIsoUtc(ms);
    if (rest != 0) {
        char digits[4];
        std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(rest));
        text.insert(text.size() - 1, digits);
    }
    return text;
}

ui::Future<SeasonRhythm> SeasonRhythmApi::getSeasonRhythm(
    std::string teamId, std::optional<std::string> boardSeasonId,
    std::optional<Microseconds> weeklyRecapBefore) const {
    ui::JsonObject body;
    body.set("teamId", teamId);
    if (boardSeasonId) body.set("boardSeasonId", *boardSeasonId);
    if (weeklyRecapBefore) body.set("weeklyRecapBefore", isoUtcWithMicros(*weeklyRecapBefore));
    return read<SeasonRhythm>("/seasonrhythm/GetSeasonRhythm", ui::Json(std::move(body)),
                              {.decode = &SeasonRhythm::fromJson});
}

}  // namespace hv
