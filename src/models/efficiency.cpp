#include "src/models/efficiency.h"

namespace hv {

EfficiencyLine EfficiencyLine::fromStatLine(const PlayerStatLine& line) {
    const auto& f = line.fields();
    return {.points = f.points.toDouble(),
            .totalRebounds = f.totalRebounds.toDouble(),
            .assists = f.assists.toDouble(),
            .steals = f.steals.toDouble(),
            .blocks = f.blocks.toDouble(),
            .turnovers = f.turnovers.toDouble(),
            .fieldGoalsMade = f.fieldGoals.toDouble(),
            .fieldGoalAttempts = f.fieldGoalsAttempts.toDouble(),
            .freeThrowsMade = f.freeThrows.toDouble(),
            .freeThrowAttempts = f.freeThrowsAttempts.toDouble()};
}

double EfficiencyLine::efficiency() const {
    return points + totalRebounds + assists + steals + blocks - (fieldGoalAttempts - fieldGoalsMade) -
           (freeThrowAttempts - freeThrowsMade) - turnovers;
}

}  // namespace hv
