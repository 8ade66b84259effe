#include "src/api/season_api.h"

#include <algorithm>

#include "src/utils/js_date.h"
#include "toolkit/core/scheduler.h"

namespace hv {

std::optional<std::int64_t> holdSeasonsUntilTheLastOneEnds(const SeasonListing& listing,
                                                           std::optional<std::int64_t> nowMs) {
    std::optional<std::int64_t> latest;
    for (const Season& season : listing.seasons()) {
        if (!season.endDate() || season.endDate()->empty()) return std::nullopt;
        const auto end = parseJsDate(*season.endDate() + "T23:59:59.999Z");
        if (!end) continue;
        latest = latest ? std::max(*latest, *end) : *end;
    }
    if (!latest) return std::nullopt;
    const std::int64_t now = nowMs ? *nowMs : ui::nowMs();
    return now < *latest ? latest : std::nullopt;
}

namespace {

std::optional<std::int64_t> holdSeasonListing(const SeasonListing& listing) {
    return holdSeasonsUntilTheLastOneEnds(listing);
}

std::optional<SeasonCalendar> readSeasonCalendar(const ui::Json& value) {
    if (value.isNull()) return std::nullopt;
    return SeasonCalendar::fromJson(value);
}

}  // namespace

ui::Future<SeasonListing> SeasonApi::getSeasons() const {
    return read<SeasonListing>("/season/GetSeasons", ui::Json::object(),
                               {.decode = &SeasonListing::fromJson, .holdUntil = &holdSeasonListing});
}

ui::Future<std::optional<SeasonCalendar>> SeasonApi::getCalendar() const {
    return read<std::optional<SeasonCalendar>>("/season/GetCalendar", ui::Json::object(),
                                               {.decode = &readSeasonCalendar});
}

ui::Future<OffseasonState> SeasonApi::getOffseasonState(bool force) const {
    return read<OffseasonState>("/season/GetOffseasonState", ui::Json::object(),
                                {.decode = &OffseasonState::fromJson, .force = force});
}

}  // namespace hv
