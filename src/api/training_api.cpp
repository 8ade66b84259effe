#include "src/api/training_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

ui::Future<Training> TrainingApi::getTraining(std::string teamId) const {
    return readPost<Training>("/team/GetTraining", bodyOf({{"teamId", std::move(teamId)}}),
                              {.decode = &Training::fromJson});
}

ui::Future<PlayerTrainingHistory> TrainingApi::getPlayerTrainingHistory(std::string playerId) const {
    return readPost<PlayerTrainingHistory>("/player/GetTrainingHistory",
                                           bodyOf({{"playerId", std::move(playerId)}}),
                                           {.decode = &PlayerTrainingHistory::fromJson});
}

ui::Future<void> TrainingApi::updateTraining(std::string teamId, std::string trainingType,
                                             std::vector<std::string> trainingPositions) const {
    return dropAfter(
        apiPost<void>("/team/UpdateTraining",
                      {.body = bodyOf({{"teamId", std::move(teamId)},
                                       {"trainingType", std::move(trainingType)},
                                       {"trainingPositions", ui::JsonArray(trainingPositions.begin(),
                                                                           trainingPositions.end())}})}),
        {"/team/GetTraining"});
}

ui::Future<TrainingHistory> TrainingApi::getTrainingHistory(std::string teamId, bool freeThrowStaminaPops,
                                                            bool skillDrops, bool staminaDrops,
                                                            std::int64_t size) const {
    return readPost<TrainingHistory>("/team/GetTrainingHistory",
                                     bodyOf({{"teamId", std::move(teamId)},
                                             {"staminaDrops", staminaDrops},
                                             {"freeThrowStaminaPops", freeThrowStaminaPops},
                                             {"skillDrops", skillDrops},
                                             {"offset", 0},
                                             {"size", size}}),
                                     {.decode = &TrainingHistory::fromJson});
}

ui::Future<NationalTeamTrainingHistory> TrainingApi::getNationalTeamTrainingHistory(std::string teamId,
                                                                                    bool freeThrowStaminaPops,
                                                                                    std::int64_t offset,
                                                                                    bool skillDrops,
                                                                                    bool staminaDrops) const {
    return readPost<NationalTeamTrainingHistory>("/team/GetNationalTeamTrainingHistory",
                                                 bodyOf({{"teamId", std::move(teamId)},
                                                         {"staminaDrops", staminaDrops},
                                                         {"freeThrowStaminaPops", freeThrowStaminaPops},
                                                         {"skillDrops", skillDrops},
                                                         {"offset", offset},
                                                         {"size", 200}}),
                                                 {.decode = &NationalTeamTrainingHistory::fromJson});
}

}  // namespace hv
