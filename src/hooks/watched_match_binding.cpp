#include "src/hooks/watched_match_binding.h"

#include "src/components/match_cards/watched_match.h"
#include "src/nav/app_navigation.h"

namespace hv {

namespace {

// Applies the route now and on every change of the listenable; the remover holds the listenable weakly.
template <class Source>
ui::Remover bindOver(const std::shared_ptr<Source>& source, std::function<HvRoute(const Source&)> routeOf) {
    if (!source) return [] {};
    const std::weak_ptr<Source> weak = source;
    auto apply = [weak, routeOf] {
        if (const auto held = weak.lock()) liveScoreWatchedMatchId().setValue(watchedMatchOf(routeOf(*held)));
    };
    apply();
    auto remove = std::make_shared<ui::Remover>(source->addListener(apply));
    return [weak, remove] {
        if (!*remove) return;
        if (weak.lock()) (*remove)();
        *remove = nullptr;
    };
}

}  // namespace

std::optional<std::string> watchedMatchOf(const HvRoute& route) {
    if (route.name != "Match") return std::nullopt;
    const ui::Json& id = route.params["matchId"];
    if (!id.isString()) return std::nullopt;
    return id.asString();
}

ui::Remover bindWatchedMatch(const std::shared_ptr<ui::ValueNotifier<HvRoute>>& currentRoute) {
    return bindOver<ui::ValueNotifier<HvRoute>>(currentRoute,
                                                [](const ui::ValueNotifier<HvRoute>& n) { return n.value(); });
}

ui::Remover bindWatchedMatch(const std::shared_ptr<HvAppNavigation>& navigation) {
    return bindOver<HvAppNavigation>(navigation, [](const HvAppNavigation& n) { return n.currentRoute(); });
}

}  // namespace hv
