#include "src/api/competition_branding.h"

#include <algorithm>
#include <array>

#include "src/api/competition_api.h"
#include "src/api/read_failures.h"

namespace hv {

namespace {

constexpr std::array<std::string_view, 7> typesWithOneCompetition = {
    "League", "PrivateLeague", "Madness", "Best", "Championship", "Cup", "Consolation"};

std::optional<std::string> nonEmpty(const std::optional<std::string>& value) {
    return value && !value->empty() ? value : std::nullopt;
}

}  // namespace

ui::Future<ResolvedCompetitionBranding> resolveCompetitionBranding(
    std::optional<std::string> competitionType, std::optional<CompetitionBranding> branding,
    ApiClient& client) {
    const CompetitionApi competitions(client);
    if (branding && !branding->id().empty()) {
        ui::Future<std::optional<Competition>> read =
            competitions.getCompetition(branding->id())
                .then([](const Competition& competition) { return std::optional<Competition>(competition); })
                .catchError(readFallback<std::optional<Competition>>("getCompetition", std::nullopt));
        const std::optional<Competition> competition = co_await read;
        ResolvedCompetitionBranding resolved{.branding = branding};
        if (competition) {
            if (competition->type() == "League") {
                resolved.branding =
                    branding->copyWith(nonEmpty(competition->logo()), nonEmpty(competition->banner()));
            }
            resolved.competition = *competition;
        }
        co_return resolved;
    }
    if (competitionType && std::find(typesWithOneCompetition.begin(), typesWithOneCompetition.end(),
                                     *competitionType) != typesWithOneCompetition.end()) {
        ui::Future<std::optional<CompetitionListing>> read =
            competitions
                .getCompetitions(CompetitionFilter({.type = *competitionType, .offset = 0, .size = 2}))
                .then([](const CompetitionListing& listing) {
                    return std::optional<CompetitionListing>(listing);
                })
                .catchError(readFallback<std::optional<CompetitionListing>>("getCompetitions", std::nullopt));
        const std::optional<CompetitionListing> listing = co_await read;
        if (listing && listing->competitions().size() == 1) {
            const CompetitionSummary& summary = listing->competitions().front();
            co_return ResolvedCompetitionBranding{.branding = CompetitionBranding::fromJson(summary.toJson()),
                                                  .competition = summary};
        }
    }
    co_return ResolvedCompetitionBranding{};
}

}  // namespace hv
