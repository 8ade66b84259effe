#include "src/nav/hub_sub_screens.h"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace hv {

namespace {

struct Section {
    std::string_view word;
    std::string_view screen;
};

const std::vector<Section>& sectionsOf(std::string_view hub) {
    static const std::vector<Section> training = {{"week", "TrainingWeek"}, {"history", "TrainingHistory"}};
    static const std::vector<Section> tactics = {
        {"tactics", "TacticsLibrary"}, {"matches", "TacticsMatches"}, {"history", "TacticsHistory"}};
    return hub == "Tactics" ? tactics : training;
}

}  // namespace

HvRoute resolveSubScreenRoute(std::string_view hub, const RouteParams& params) {
    const std::vector<Section>& sections = sectionsOf(hub);
    const ui::Json& nested = params["params"];
    const RouteParams inner = nested.isObject() ? nested.asObject() : params;

    std::string screen(sections.front().screen);
    bool bySection = false;
    if (const ui::Json& sub = inner["sub"]; sub.isString()) {
        for (const Section& section : sections) {
            if (section.word == sub.asString()) {
                screen = std::string(section.screen);
                bySection = true;
            }
        }
    }
    if (!bySection) {
        if (const ui::Json& named = params["screen"]; named.isString()) {
            for (const Section& section : sections) {
                if (section.screen == named.asString()) screen = named.asString();
            }
        }
    }
    RouteParams routeParams;
    for (const auto& [key, value] : inner) {
        if (key != "screen" && key != "params" && key != "sub") routeParams.set(key, value);
    }
    return HvRoute{.name = std::move(screen), .params = std::move(routeParams)};
}

}  // namespace hv
