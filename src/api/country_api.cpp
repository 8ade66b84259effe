#include "src/api/country_api.h"

#include <QString>

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

constexpr std::int64_t directoryPageSize = 30;

template <class T>
ui::Future<std::vector<T>> historyRead(std::string path, std::string countryId, std::string listKey,
                                       T (*reader)(const ui::Json&)) {
    return readPost<ui::Json>(std::move(path), bodyOf({{"countryId", std::move(countryId)}}))
        .then([listKey = std::move(listKey), reader](const ui::Json& reply) {
            return readJsonListOf(reply, listKey, reader);
        });
}

std::vector<Country> readCountries(const ui::Json& reply) {
    return readJsonListOf(reply, "countries", &Country::fromJson);
}

std::vector<ElectionSummary> readElections(const ui::Json& reply) {
    return readListInMember(reply, "elections", &ElectionSummary::fromJson);
}

std::string trimmed(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().toStdString();
}

}  // namespace

ui::Future<std::vector<Country>> CountryApi::getCountries() const {
    return readPost<ui::Json>("/country/GetCountries").then(&readCountries);
}

ui::Future<std::vector<TeamWinStats>> CountryApi::getTeamWinStats(std::string countryId) const {
    return historyRead("/country/GetTeamWinStats", std::move(countryId), "teams", &TeamWinStats::fromJson);
}

ui::Future<std::vector<TopLeagueWinsPerSeason>> CountryApi::getTopWinsSeason(std::string countryId) const {
    return historyRead("/country/GetTopWinsSeason", std::move(countryId), "leagues",
                       &TopLeagueWinsPerSeason::fromJson);
}

ui::Future<std::vector<SeasonWinners>> CountryApi::getTopWinners(std::string countryId) const {
    return historyRead("/country/GetTopWinners", std::move(countryId), "seasons", &SeasonWinners::fromJson);
}

ui::Future<std::vector<ParticipationHistory>> CountryApi::getParticipationHistory(
    std::string countryId) const {
    return historyRead("/country/GetParticipationHistory", std::move(countryId), "histories",
                       &ParticipationHistory::fromJson);
}

ui::Future<std::vector<SeasonStartedBestRank>> CountryApi::getTeamRankSeasonStarted(
    std::string countryId) const {
    return historyRead("/country/GetTeamRankSeasonStarted", std::move(countryId), "seasons",
                       &SeasonStartedBestRank::fromJson);
}

ui::Future<CountryTeams> CountryApi::getTeams(std::string countryId, const CountryTeamsQuery& query) const {
    return readPost<CountryTeams>(
        "/country/GetTeams",
        bodyOf({{"countryId", std::move(countryId)},
                {"search", trimmed(query.search)},
                {"division", query.division ? ui::Json(*query.division) : ui::Json()},
                {"onlineOnly", query.onlineOnly},
                {"offset", query.page * directoryPageSize},
                {"size", directoryPageSize}}),
        {.decode = &CountryTeams::fromJson});
}

ui::Future<std::vector<ElectionSummary>> ElectionApi::getElections(std::string nationalTeamId) const {
    return apiPost<std::vector<ElectionSummary>>(
        "/election/GetElections",
        {.body = bodyOf({{"nationalTeamId", std::move(nationalTeamId)}}), .decode = &readElections});
}

}  // namespace hv
