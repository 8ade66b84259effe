#pragma once
// The builders of the app's screens, registered by each app area at start-up: a page without a
// builder of its own asks the registry, under its hub navigator's name when it has one.
//
//   HvScreenRegistry::registerScreen("Arena", [](auto& context, const HvScreenContext& screen) { ... });
//   HvScreenRegistry::registerScreen("Overview", buildPrOverview, "PR");   // key "PR/Overview"
//   HvScreenRegistry::lookup("Overview", "PR");

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/nav/nav_route.h"
#include "toolkit/views/view.h"

namespace hv {

class HvNavigation;

// What a screen builder gets: its route and the navigation handle of its page.
struct HvScreenContext {
    HvRoute route;
    std::shared_ptr<const HvNavigation> navigation;
};

using HvScreenBuilder = std::function<ui::ViewPtr(ui::BuildContext&, const HvScreenContext&)>;

class HvScreenRegistry {
public:
    // Stores under navigator + "/" + screen, or the screen alone without a navigator; a later
    // registration under the same key replaces the earlier one.
    static void registerScreen(const std::string& screen, HvScreenBuilder builder,
                               const std::optional<std::string>& navigator = std::nullopt);
    // The builder under the same key, or null.
    static HvScreenBuilder lookup(const std::string& screen, const std::optional<std::string>& navigator = std::nullopt);
    // Forgets every registration (tests).
    static void clear();
};

}  // namespace hv
