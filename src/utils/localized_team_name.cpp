#include "src/utils/localized_team_name.h"

#include "src/i18n/i18n.h"
#include "src/utils/country_display.h"
#include "toolkit/core/script_text.h"

namespace hv {

std::string localizedTeamName(std::string_view countryId, std::string_view name, std::string_view teamType) {
    if ((teamType == "SeniorNationalTeam" || teamType == "JuniorNationalTeam") && !countryId.empty()) {
        std::string country = countryDisplayName(countryId);
        if (teamType == "JuniorNationalTeam") country += " " + translate("shared.u21");
        return country;
    }
    return std::string(ui::trimScriptWhiteSpace(name));
}

}  // namespace hv
