#include "src/api/season_celebration_api.h"

#include "src/api/models/json_readers.h"

namespace hv {

ui::Future<std::optional<SeasonCelebration>> SeasonCelebrationApi::getSeasonCelebration(
    std::string teamId) const {
    return read<std::optional<SeasonCelebration>>(
        "/seasoncelebration/GetSeasonCelebration", jsonBody({{"teamId", teamId}}),
        {.decode = [](const ui::Json& value) {
            return jsonObject(jsonMap(value)["celebration"], &SeasonCelebration::fromJson);
        }});
}

ui::Future<void> SeasonCelebrationApi::acknowledgeSeasonCelebration(std::string celebrationId) const {
    ui::Future<void> reply = post<void>("/seasoncelebration/AcknowledgeSeasonCelebration",
                                        {.body = jsonBody({{"celebrationId", celebrationId}})});
    return reply.then([client = &client()] {
        client->invalidate(std::vector<std::string>{"/seasoncelebration/GetSeasonCelebration"});
    });
}

}  // namespace hv
