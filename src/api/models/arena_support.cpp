#include "src/api/models/arena_support.h"

#include "src/api/models/arena.g.h"

namespace hv {

namespace {

// Null when the member is missing or null; otherwise read directly.
template <class Record>
std::optional<Record> presentRecord(const ui::JsonObject& map, std::string_view key) {
    const ui::Json& value = map[key];
    if (value.isNull()) return std::nullopt;
    return Record::fromJson(value);
}

}  // namespace

// "totalGames", or the number of games read when it is not a number.
std::int64_t readArenaTotalGames(const ui::JsonObject& map) {
    if (const std::optional<std::int64_t> total = jsonIntOrNull(map["totalGames"])) return *total;
    const ui::Json& games = map["games"];
    return games.isArray() ? static_cast<std::int64_t>(games.size()) : 0;
}

// "prices", "capacity", "record" and "result" of a game are null only when missing or null.
std::optional<ArenaSectionFigures> readArenaPrices(const ui::JsonObject& map) {
    return presentRecord<ArenaSectionFigures>(map, "prices");
}

std::optional<ArenaSectionFigures> readArenaCapacity(const ui::JsonObject& map) {
    return presentRecord<ArenaSectionFigures>(map, "capacity");
}

std::optional<ArenaAttendanceRecord> readArenaGameRecord(const ui::JsonObject& map) {
    return presentRecord<ArenaAttendanceRecord>(map, "record");
}

std::optional<ArenaAttendanceResult> readArenaGameResult(const ui::JsonObject& map) {
    return presentRecord<ArenaAttendanceResult>(map, "result");
}

std::string arenaSceneOverridesKey(const ui::JsonObject& settings) {
    static constexpr const char* order[] = {
        "crowdDensity",      "maxCrowd",    "includeCourt", "includeRoof",  "includeScoreboard",
        "includeCourtProps", "courtHalfW",  "courtHalfL",   "interactive",  "logo",
        "transform",         "courtDesign", "view",         "interiorArea", "courtFit",
        "groundLift",
    };
    ui::JsonObject key;
    for (const char* name : order) {
        const ui::Json& value = settings[name];
        if (!value.isNull()) key.set(name, value);
    }
    return ui::Json(std::move(key)).dump();
}

Arena Arena::copyWith(const ArenaChanges& changes) const {
    Fields f = f_;
    if (changes.bleachers) f.bleachers = *changes.bleachers;
    if (changes.bleachersPrice) f.bleachersPrice = *changes.bleachersPrice;
    if (changes.courtside) f.courtside = *changes.courtside;
    if (changes.lowTierPrice) f.lowTierPrice = *changes.lowTierPrice;
    if (changes.lowerTier) f.lowerTier = *changes.lowerTier;
    if (changes.luxuryBox) f.luxuryBox = *changes.luxuryBox;
    if (changes.luxuryBoxPrice) f.luxuryBoxPrice = *changes.luxuryBoxPrice;
    if (changes.name) f.name = *changes.name;
    if (changes.seatsPrice) f.seatsPrice = *changes.seatsPrice;
    if (changes.type) f.type = *changes.type;
    return Arena(std::move(f));
}

ArenaSeats ArenaSeats::only(ArenaTier tier, std::int64_t seats) {
    Fields f;
    switch (tier) {
        case ArenaTier::bleachers:
            f.bleachers = seats;
            break;
        case ArenaTier::lowerTier:
            f.lowerTier = seats;
            break;
        case ArenaTier::courtside:
            f.courtside = seats;
            break;
        case ArenaTier::luxuryBoxes:
            f.luxuryBoxes = seats;
            break;
    }
    return ArenaSeats(std::move(f));
}

}  // namespace hv
