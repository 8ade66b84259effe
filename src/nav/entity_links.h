#pragma once
// Opening places that links from anywhere point at: the tactic editor (in the stack that hosts the
// tactics area, so that back returns there) and a view of a competition.
//
//   openTacticEditor(navigation, RouteParams{{"tacticId", "t1"}});
//   openCompetitionView(navigation, "c1", "chat");   // Competition {competitionId: c1, view: chat}

#include <optional>
#include <string>

#include "src/nav/nav_route.h"

namespace hv {

class HvNavigation;

// Walks outwards from the handle's stack to the first stack that shows both the tactic editor and the
// training area and opens the editor there (with the handle itself when none does). A link never opens
// the editor in quick line-up mode.
void openTacticEditor(const HvNavigation& navigation, const RouteParams& params);

// "Competition" (or "CompetitionEdition" with a non-empty edition id) with the id, the view and the
// subview; nothing without a competition id.
std::optional<HvRoute> competitionRoute(const std::optional<std::string>& competitionId,
                                        const std::optional<std::string>& view,
                                        const std::optional<std::string>& editionId = std::nullopt,
                                        const std::optional<std::string>& subview = std::nullopt);

// Follows the competition route; false when there is none.
bool openCompetitionView(const HvNavigation& navigation, const std::optional<std::string>& competitionId,
                         const std::optional<std::string>& view,
                         const std::optional<std::string>& editionId = std::nullopt,
                         const std::optional<std::string>& subview = std::nullopt);

}  // namespace hv
