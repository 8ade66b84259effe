#include "src/screens/home/first_steps.h"

#include "src/nav/entity_links.h"
#include "src/nav/navigation_handle.h"

namespace hv {

std::string_view screenOf(TrainingShortcutScreen target) {
    return target == TrainingShortcutScreen::tactics ? "Tactics" : "Training";
}

void chooseFirstStep(std::string_view key, const FirstStepContext& context) {
    if (key == "FirstPractice") {
        if (context.startFirstPractice) context.startFirstPractice();
        return;
    }
    const HvNavigation* navigation = context.navigation;
    if (!navigation) return;
    const std::optional<std::string> leagueId =
        context.leagueCompetitionId && !context.leagueCompetitionId->empty() ? context.leagueCompetitionId
                                                                             : std::nullopt;
    if (key == "Lineup") {
        navigation->navigate("Tactics");
    } else if (key == "TrainingSaved") {
        const auto target =
            context.nationalTeam ? TrainingShortcutScreen::tactics : TrainingShortcutScreen::training;
        navigation->navigate(std::string(screenOf(target)));
    } else if (key == "PlayerReleased") {
        navigation->navigate("Players");
    } else if (key == "ScoutSigned") {
        navigation->navigate("TransferMarket", RouteParams{{"screen", "TransferList"}});
    } else if (key == "ArenaExpanded") {
        navigation->navigate(
            "SportCity",
            RouteParams{{"screen", "Arena"}, {"params", ui::Json(RouteParams{{"view", "seating"}})}});
    } else if (key == "LeagueChat") {
        if (!openCompetitionView(*navigation, leagueId, "chat")) navigation->navigate("League");
    } else if (key == "Rival") {
        if (!openCompetitionView(*navigation, leagueId, "statistics", std::nullopt, "rankings")) {
            navigation->navigate("League", RouteParams{{"screen", "RankingComparison"}});
        }
    }
}

}  // namespace hv
