#include "src/components/match_cards/team_logo_url.h"

#include "src/components/remote_images/country_flag_url.h"
#include "toolkit/core/script_text.h"

namespace hv {

bool isNationalTeamType(const std::string& teamType) {
    return teamType == "SeniorNationalTeam" || teamType == "JuniorNationalTeam";
}

std::optional<std::string> teamLogoUrl(const TeamIdentity& identity) {
    if (identity.logo()) {
        const std::string logo(ui::trimScriptWhiteSpace(*identity.logo()));
        if (!logo.empty()) return logo;
    }
    if (isNationalTeamType(identity.teamType())) return countryFlagUrl(identity.countryId());
    return std::nullopt;
}

}  // namespace hv
