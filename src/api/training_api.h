#pragma once
// A team's weekly training, its training history and a player's training history.

#include <cstdint>
#include <string>
#include <vector>

#include "src/api/models/player_history.g.h"
#include "src/api/models/training.g.h"
#include "toolkit/core/future.h"

namespace hv {

class TrainingApi {
public:
    // Shared while in flight, never held.
    ui::Future<Training> getTraining(std::string teamId) const;
    ui::Future<PlayerTrainingHistory> getPlayerTrainingHistory(std::string playerId) const;
    // Positions as their wire texts ("PointGuard", ...). Drops "/team/GetTraining" after success.
    ui::Future<void> updateTraining(std::string teamId, std::string trainingType,
                                    std::vector<std::string> trainingPositions) const;
    // The latest trainings from the first (always offset 0), with the filters of the history.
    ui::Future<TrainingHistory> getTrainingHistory(std::string teamId, bool freeThrowStaminaPops,
                                                   bool skillDrops, bool staminaDrops,
                                                   std::int64_t size = 30) const;
    // One page of 200 changes of a national team's training.
    ui::Future<NationalTeamTrainingHistory> getNationalTeamTrainingHistory(std::string teamId,
                                                                           bool freeThrowStaminaPops,
                                                                           std::int64_t offset,
                                                                           bool skillDrops,
                                                                           bool staminaDrops) const;
};

}  // namespace hv
