#include "src/api/fan_survey_api.h"

#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {
std::optional<FanSurvey> readSurvey(const ui::Json& reply) {
    return jsonObject(reply, &FanSurvey::fromJson);
}
}  // namespace

ui::Future<std::optional<FanSurvey>> FanSurveyApi::getFanSurvey(std::string teamId) const {
    return readPost<std::optional<FanSurvey>>(
        "/fansurvey/GetFanSurvey", bodyOf({{"teamId", std::move(teamId)}}), {.decode = &readSurvey});
}

}  // namespace hv
