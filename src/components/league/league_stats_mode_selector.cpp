#include "src/components/league/league_stats_mode_selector.h"

#include "src/design_system/controls/tab_selector.h"
#include "src/i18n/language_scope.h"
#include "src/i18n/translate.h"
#include "src/state/preferences_provider.h"
#include "src/utils/list_preferences.h"
#include "toolkit/views/layout.h"

namespace hv {

namespace {
constexpr const char* kTotals = "false";
constexpr const char* kPerGame = "true";
}  // namespace

ui::ViewPtr LeagueStatsModeSelector::build(ui::BuildContext& context) const {
    (void)languageOf(context);  // the labels follow a language switch
    std::shared_ptr<SitePreferenceTexts> preferences = props_.preferences;
    if (!preferences) preferences = std::make_shared<StoredSitePreferenceTexts>();
    return ui::make<ui::Align>(
        {.alignment = ui::AlignmentDirectional::centerStart(),
         .child = ui::make<HvTabSelector>(
             {.options = {kTotals, kPerGame},
              .labels = {{kTotals, translate(leagueStatsTotalsLabelKey)},
                         {kPerGame, translate(leagueStatsPerGameLabelKey)}},
              .selected = props_.perGame ? kPerGame : kTotals,
              .onChanged = [preferences](const std::string& option) {
                  chooseLeagueStatsMode(*preferences, option == kPerGame);
              }})});
}

}  // namespace hv
