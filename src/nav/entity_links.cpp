#include "src/nav/entity_links.h"

#include "src/nav/navigation_handle.h"
#include "src/nav/stack_controller.h"

namespace hv {

void openTacticEditor(const HvNavigation& navigation, const RouteParams& params) {
    RouteParams editorParams = params;
    editorParams.erase("quickLineup");

    const HvNavigation* current = &navigation;
    std::shared_ptr<const HvNavigation> outer;  // keeps the handles made while walking alive
    const HvNavigation* chosen = nullptr;
    while (current) {
        const bool bridge = current->kind() == HvNavigation::Kind::shellBridge;
        const auto stack = bridge ? current->targetStack() : current->ownStack();
        if (stack && stack->knows("TacticEditor") && stack->knows("Training")) {
            chosen = current;
            break;
        }
        const auto parent = stack ? stack->parent() : nullptr;
        if (bridge || !parent) break;
        outer = std::make_shared<HvNavigation>(stack->hostEntry(), parent);
        current = outer.get();
    }
    (chosen ? chosen : &navigation)->navigate("TacticEditor", editorParams, false);
}

std::optional<HvRoute> competitionRoute(const std::optional<std::string>& competitionId,
                                        const std::optional<std::string>& view,
                                        const std::optional<std::string>& editionId,
                                        const std::optional<std::string>& subview) {
    if (!competitionId || competitionId->empty()) return std::nullopt;
    RouteParams params{{"competitionId", *competitionId}};
    if (view) params.set("view", *view);
    if (subview) params.set("subview", *subview);
    if (editionId && !editionId->empty()) {
        params.set("editionId", *editionId);
        return HvRoute{.name = "CompetitionEdition", .params = std::move(params)};
    }
    return HvRoute{.name = "Competition", .params = std::move(params)};
}

bool openCompetitionView(const HvNavigation& navigation, const std::optional<std::string>& competitionId,
                         const std::optional<std::string>& view, const std::optional<std::string>& editionId,
                         const std::optional<std::string>& subview) {
    const auto route = competitionRoute(competitionId, view, editionId, subview);
    if (!route) return false;
    navigateToRoute(navigation, *route);
    return true;
}

}  // namespace hv
