#pragma once
// Resolving the branding a match view draws: the branding sent with a match may lack its league's own
// logo and banner, and some matches carry only a competition type. The resolution reads the
// competition when needed and never fails (read failures are logged as read failures).

#include <optional>
#include <string>
#include <variant>

#include "src/api/api_client.h"
#include "src/api/models/competition.g.h"
#include "toolkit/core/future.h"

namespace hv {

struct ResolvedCompetitionBranding {
    std::optional<CompetitionBranding> branding{};
    // The competition it was resolved from, when one was read.
    std::variant<std::monostate, Competition, CompetitionSummary> competition{};

    friend bool operator==(const ResolvedCompetitionBranding&, const ResolvedCompetitionBranding&) = default;
};

// With a branding that has an id: the competition is read and, for a league, its own logo and banner
// (when set) replace the branding's. Without one, for the types "League", "PrivateLeague", "Madness",
// "Best", "Championship", "Cup" and "Consolation": the branding of the one competition of that type,
// when the server lists exactly one. Otherwise (and without anything to go on) the empty result.
ui::Future<ResolvedCompetitionBranding> resolveCompetitionBranding(
    std::optional<std::string> competitionType, std::optional<CompetitionBranding> branding,
    ApiClient& client = apiClient());

}  // namespace hv
