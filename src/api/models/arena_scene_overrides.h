#pragma once
// The settings of one arena scene request (crowd, which parts of the arena to show, court size,
// interactivity, logo, placement, court design, view). Two requests with the same key text show the
// same scene.

#include <cstdint>
#include <optional>
#include <string>

#include "src/api/models/arena_support.h"
#include "src/api/models/js_num.h"
#include "toolkit/core/json.h"

namespace hv {

struct ArenaSceneOverrides {
    std::optional<double> crowdDensity{};
    std::optional<std::int64_t> maxCrowd{};
    std::optional<bool> includeCourt{};
    std::optional<bool> includeRoof{};
    std::optional<bool> includeScoreboard{};
    std::optional<bool> includeCourtProps{};
    std::optional<double> courtHalfW{};
    std::optional<double> courtHalfL{};
    std::optional<bool> interactive{};
    // The club logo as the scene takes it.
    std::optional<ui::Json> logo{};
    // The placement's own map.
    std::optional<ui::JsonObject> transform{};
    std::optional<ui::JsonObject> courtDesign{};
    std::optional<std::string> view{};
    std::optional<std::string> interiorArea{};
    std::optional<ui::Json> courtFit{};
    std::optional<bool> groundLift{};

    // The settings that are set, in the order above.
    ui::JsonObject toJson() const;
    // The JSON text of toJson().
    std::string keyText() const { return arenaSceneOverridesKey(toJson()); }

    friend bool operator==(const ArenaSceneOverrides&, const ArenaSceneOverrides&) = default;
};

}  // namespace hv
