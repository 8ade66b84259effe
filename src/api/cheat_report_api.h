#pragma once
// Reports of managers suspected of cheating.

#include <optional>
#include <string>
#include <vector>

#include "src/api/models/community.g.h"
#include "toolkit/core/future.h"

namespace hv {

class CheatReportApi {
public:
    ui::Future<CheatReportSummary> getSummary() const;
    ui::Future<CheatReportReceipt> submit(std::string category, std::string text,
                                          std::vector<std::string> evidenceLinks = {},
                                          std::optional<std::string> teamId = std::nullopt,
                                          std::optional<std::string> userId = std::nullopt) const;
};

}  // namespace hv
