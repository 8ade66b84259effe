#pragma once
// A player's efficiency in one game or season: points, rebounds, assists, steals and blocks, less missed
// field goals, missed free throws and turnovers.
//
//   double eff = EfficiencyLine::fromStatLine(line).efficiency();

#include "src/api/models/player_history.g.h"

namespace hv {

struct EfficiencyLine {
    double points = 0;
    double totalRebounds = 0;
    double assists = 0;
    double steals = 0;
    double blocks = 0;
    double turnovers = 0;
    double fieldGoalsMade = 0;
    double fieldGoalAttempts = 0;
    double freeThrowsMade = 0;
    double freeThrowAttempts = 0;

    static EfficiencyLine fromStatLine(const PlayerStatLine& line);
    double efficiency() const;
};

}  // namespace hv
