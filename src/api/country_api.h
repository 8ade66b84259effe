#pragma once
// Countries: the list of countries and the country hub's records and club directory.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/club_history.g.h"
#include "src/api/models/country.g.h"
#include "src/api/models/country_hub.g.h"
#include "toolkit/core/future.h"

namespace hv {

// A search of a country's club directory, 30 clubs a page.
struct CountryTeamsQuery {
    std::string search{};
    std::optional<std::int64_t> division{};
    bool onlineOnly = false;
    std::int64_t page = 0;
};

class CountryApi {
public:
    // The list under "countries" (a bare list is the list).
    ui::Future<std::vector<Country>> getCountries() const;
    ui::Future<std::vector<TeamWinStats>> getTeamWinStats(std::string countryId) const;
    ui::Future<std::vector<TopLeagueWinsPerSeason>> getTopWinsSeason(std::string countryId) const;
    ui::Future<std::vector<SeasonWinners>> getTopWinners(std::string countryId) const;
    ui::Future<std::vector<ParticipationHistory>> getParticipationHistory(std::string countryId) const;
    ui::Future<std::vector<SeasonStartedBestRank>> getTeamRankSeasonStarted(std::string countryId) const;
    // The search text is sent trimmed.
    ui::Future<CountryTeams> getTeams(std::string countryId, const CountryTeamsQuery& query) const;
};

class ElectionApi {
public:
    // The national team's coach elections under "elections" of an object reply; never cached.
    ui::Future<std::vector<ElectionSummary>> getElections(std::string nationalTeamId) const;
};

}  // namespace hv
