#pragma once
// SeasonApi: the list of seasons, the season calendar with its key dates and the offseason state
// ("/season/"), and the hold rule of the season lists.

#include <cstdint>
#include <optional>

#include "src/api/endpoint_base.h"
#include "src/api/models/calendar.g.h"
#include "src/api/models/season.g.h"
#include "src/api/models/season_extras.g.h"

namespace hv {

// How long a season list may answer later reads: until 23:59:59.999 UTC of the latest season end,
// while that lies after now (`nowMs`, else the clock). Nothing is held when a season has no end date,
// when no end date reads, or when the latest end has passed.
std::optional<std::int64_t> holdSeasonsUntilTheLastOneEnds(const SeasonListing& listing,
                                                           std::optional<std::int64_t> nowMs = std::nullopt);

class SeasonApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    // "/season/GetSeasons" with {}, held until the last season ends.
    ui::Future<SeasonListing> getSeasons() const;
    // "/season/GetCalendar": none when the server answers null; the strict reader fails the read on a
    // calendar without its required members.
    ui::Future<std::optional<SeasonCalendar>> getCalendar() const;
    // "/season/GetOffseasonState"; `force` reads past the cache.
    ui::Future<OffseasonState> getOffseasonState(bool force = false) const;
};

}  // namespace hv
