#pragma once
// The competition normaliser: every competition object of the API passes it before its reader. It
// merges the competition's appearance overrides into it and fills in its default logo and banner.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "toolkit/core/json.h"

namespace hv {

// What the default competition art is asked for.
struct CompetitionArtQuery {
    std::optional<std::string> type;
    // The league's index in its country's pyramid.
    std::optional<double> level;
    std::optional<std::string> name;
    std::optional<std::string> confederation;
    std::optional<std::string> ageCategory;
};

// A default banner and logo (image references).
struct CompetitionArt {
    std::string banner;
    std::string logo;
};

using CompetitionDefaultArt = std::function<std::optional<CompetitionArt>(const CompetitionArtQuery&)>;

// The default competition art is owned by the match cards' components, which sit above the models:
// they install it at start-up. Until then (and in tests that install none) no competition has default
// art. Process-wide; set it on the UI thread before the first read.
void setCompetitionDefaultArt(CompetitionDefaultArt art);

// The pyramid index of the first league of a division (levels hold 1, 4 and 16 leagues and every
// further level 64): division 1 gives 0, 2 gives 1, 3 gives 5, 4 gives 21, 5 gives 85.
double pyramidIndexOfDivision(std::int64_t division);

// The normalised competition: a new object with every member of the competition but "appearance",
// the appearance's members written over it, and "logo" and "banner" always set (explicit ones first,
// then the default art; no default banner when a background is resolved); "background" set when one is
// resolved. A value that is not an object reads as an empty one.
ui::JsonObject mapCompetitionJson(const ui::Json& competition);

// A copy of the object whose "competition" is the normalised competition when it is an object, and
// null otherwise.
ui::JsonObject readCompetitionField(const ui::Json& value);

}  // namespace hv
