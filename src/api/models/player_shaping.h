#pragma once
// The pre-shaper of the server's player: flattens the reply of "/player/GetPlayer" (and each player of
// "/player/GetPlayers") into the map that ApiPlayer::fromJson reads.

#include <array>
#include <string_view>

#include "toolkit/core/json.h"

namespace hv {

// The fifteen player skills, in the order every skill map uses.
inline constexpr std::array<std::string_view, 15> playerSkillKeys = {
    "driving",       "experience", "freeThrow", "gameShape", "handling",
    "insideDefense", "insideShot", "jumpRange", "jumpShot",  "outsideDefense",
    "passing",       "potential",  "rebound",   "shotBlock", "stamina",
};

// A copy of the player object (an empty object when the value is not one) with the entries of
// "avatar" written over it, "avatar" and "hoopValeRating" dropped, and "quote", "overall",
// "nationalTeamName", "nationalTeamId", "skills", "skillChanges", "totalSkillPoints",
// "positionRatings" and "styles" set from the server's shape. Never fails.
ui::JsonObject mapPlayerJson(const ui::Json& player);

}  // namespace hv
