#pragma once
// Hand-written pieces of the scout report records (scout_report.g.h): the scouting choice a query is
// made from.

#include <cstdint>
#include <optional>
#include <string>

namespace hv {

// One scouting choice: a single competition kind and location (or none), a season, how many of the
// last games count (ignored when a season is given) and whether the study is a full one.
struct ScoutChoice {
    std::optional<std::string> matchType;
    std::optional<std::string> location;
    std::optional<std::string> seasonId;
    std::int64_t lastGames = 10;
    bool fullStudy = false;
};

}  // namespace hv
