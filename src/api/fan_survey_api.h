#pragma once
// The fans' survey of a club.

#include <optional>
#include <string>

#include "src/api/models/press.g.h"
#include "toolkit/core/future.h"

namespace hv {

class FanSurveyApi {
public:
    // None when the reply is not an object (the club has no survey yet).
    ui::Future<std::optional<FanSurvey>> getFanSurvey(std::string teamId) const;
};

}  // namespace hv
