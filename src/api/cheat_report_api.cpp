#include "src/api/cheat_report_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

ui::Future<CheatReportSummary> CheatReportApi::getSummary() const {
    return readPost<CheatReportSummary>("/cheatreport/GetSummary", ui::Json::object(),
                                        {.decode = &CheatReportSummary::fromJson});
}

ui::Future<CheatReportReceipt> CheatReportApi::submit(std::string category, std::string text,
                                                      std::vector<std::string> evidenceLinks,
                                                      std::optional<std::string> teamId,
                                                      std::optional<std::string> userId) const {
    return apiPost<CheatReportReceipt>(
        "/cheatreport/Submit",
        {.body = bodyOf({{"userId", userId ? ui::Json(*userId) : ui::Json()},
                         {"teamId", teamId ? ui::Json(*teamId) : ui::Json()},
                         {"category", std::move(category)},
                         {"text", std::move(text)},
                         {"evidenceLinks", ui::JsonArray(evidenceLinks.begin(), evidenceLinks.end())}}),
         .decode = &CheatReportReceipt::fromJson});
}

}  // namespace hv
