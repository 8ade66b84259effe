#pragma once
// Hand-written pieces of the arena records (arena.g.h): the arguments of an arena's copy, the
// seat-order tiers and the key text of an arena scene request.

#include <cstdint>
#include <optional>
#include <string>

#include "src/api/models/js_num.h"
#include "toolkit/core/json.h"

namespace hv {

// Arena::copyWith: a field left unset keeps its value; every other field is carried over.
struct ArenaChanges {
    std::optional<JsNum> bleachers;
    std::optional<JsNum> bleachersPrice;
    std::optional<JsNum> courtside;
    std::optional<JsNum> lowTierPrice;
    std::optional<JsNum> lowerTier;
    std::optional<JsNum> luxuryBox;
    std::optional<JsNum> luxuryBoxPrice;
    std::optional<std::string> name;
    std::optional<JsNum> seatsPrice;
    std::optional<JsNum> type;
};

// The seating tiers, in their order.
enum class ArenaTier { bleachers, lowerTier, courtside, luxuryBoxes };

// The key text of an arena scene request: the JSON text of the settings that are set (not null), in
// the order "crowdDensity", "maxCrowd", "includeCourt", "includeRoof", "includeScoreboard",
// "includeCourtProps", "courtHalfW", "courtHalfL", "interactive", "logo", "transform",
// "courtDesign", "view", "interiorArea", "courtFit", "groundLift"; other members are not part of it.
std::string arenaSceneOverridesKey(const ui::JsonObject& settings);

}  // namespace hv
