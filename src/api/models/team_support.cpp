// Hand-written pieces of the team identity records (team.g.h).

#include "src/api/models/team.g.h"
#include "toolkit/core/checked_int.h"

namespace hv {

TeamHq3dArena TeamHq3dArena::fromArenaJson(const ui::Json& arena) {
    const ui::JsonObject& m = jsonMap(arena);
    // Integers stay integers; one fractional count makes the sum a double, as the server's
    // runtime would add them.
    bool whole = true;
    std::int64_t wholeSum = 0;
    double sum = 0;
    for (const char* tier : {"courtside", "luxuryBox", "lowerTier", "bleachers"}) {
        const JsNum seats = jsonNum(m[tier]);
        whole = whole && seats.isInt();
        wholeSum = ui::saturatingAdd(wholeSum, seats.isInt() ? seats.toInt() : 0);
        sum += seats.toDouble();
    }
    return TeamHq3dArena({.name = jsonString(m["name"]), .capacity = whole ? JsNum(wholeSum) : JsNum(sum)});
}

}  // namespace hv
