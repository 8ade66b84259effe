#pragma once
// Hand-written pieces of the team card records (team_card.g.h): the pre-shaper of the team card reply.

#include "toolkit/core/json.h"

namespace hv {

// The server's team card ("/team/GetTeamCard") as TeamCardData reads it: a copy of the reply (an empty
// object when it is not one) whose "hoopValeRating" becomes "overall" (null when absent, also when the
// reply had an "overall" of its own), and whose "topPlayers" is rebuilt the same way player by player
// (a value that is not a list gives no players, an element that is not an object an empty player).
ui::JsonObject mapTeamCardJson(const ui::Json& reply);

}  // namespace hv
