#include "src/api/world_api.h"

#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"
#include "src/utils/js_date.h"

namespace hv {

namespace {

std::vector<NationalTeamRanking> readRankings(const ui::Json& reply) {
    return readJsonListOf(reply, "rankings", &NationalTeamRanking::fromJson);
}

// A signed six-digit year beyond the representable range (about 275,760 years either side).
bool yearOutOfRange(std::string_view text) {
    if (text.size() < 7 || (text[0] != '+' && text[0] != '-')) return false;
    for (std::size_t i = 1; i < 7; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return std::strtol(std::string(text.substr(1, 6)).c_str(), nullptr, 10) > 275'759;
}

}  // namespace

std::int64_t readServerTime(const ui::Json& reply) {
    if (!reply.isObject() || !reply["utc"].isString())
        throw std::invalid_argument("The server time reply has no \"utc\" text");
    const std::string& text = reply["utc"].asString();
    if (const std::optional<std::int64_t> instant = parseJsDate(text)) return *instant;
    if (yearOutOfRange(text)) throw std::out_of_range("Time out of range");
    throw std::invalid_argument("Invalid date format");
}

ui::Future<NationsOverview> WorldApi::getNationsOverview() const {
    return readPost<NationsOverview>("/world/GetNationsOverview", ui::Json::object(),
                                     {.decode = &NationsOverview::fromJson});
}

ui::Future<BestTeams> WorldApi::getBestTeams() const {
    return readPost<BestTeams>("/world/GetBestTeams", ui::Json::object(), {.decode = &BestTeams::fromJson});
}

ui::Future<std::vector<NationalTeamRanking>> WorldApi::getNationalTeamRankings(
    const NationalTeamRankingFilter& filter) const {
    return readPost<ui::Json>("/world/GetNationalTeamRankings",
                              bodyOf({{"isSenior", filter.isSenior()},
                                      {"offset", filter.offset().value_or(0)},
                                      {"size", filter.size().value_or(200)}}))
        .then(&readRankings);
}

ui::Future<std::int64_t> WorldApi::getServerTime() const {
    return apiPost<std::int64_t>("/world/GetServerTime",
                                 {.body = ui::Json::object(), .decode = &readServerTime});
}

}  // namespace hv
