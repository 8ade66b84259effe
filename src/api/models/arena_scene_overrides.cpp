#include "src/api/models/arena_scene_overrides.h"

namespace hv {

namespace {
template <class T>
void putSet(ui::JsonObject& out, std::string_view key, const std::optional<T>& value) {
    if (value) out.set(key, ui::Json(*value));
}
}  // namespace

ui::JsonObject ArenaSceneOverrides::toJson() const {
    ui::JsonObject out;
    putSet(out, "crowdDensity", crowdDensity);
    putSet(out, "maxCrowd", maxCrowd);
    putSet(out, "includeCourt", includeCourt);
    putSet(out, "includeRoof", includeRoof);
    putSet(out, "includeScoreboard", includeScoreboard);
    putSet(out, "includeCourtProps", includeCourtProps);
    putSet(out, "courtHalfW", courtHalfW);
    putSet(out, "courtHalfL", courtHalfL);
    putSet(out, "interactive", interactive);
    putSet(out, "logo", logo);
    putSet(out, "transform", transform);
    putSet(out, "courtDesign", courtDesign);
    putSet(out, "view", view);
    putSet(out, "interiorArea", interiorArea);
    putSet(out, "courtFit", courtFit);
    putSet(out, "groundLift", groundLift);
    return out;
}

}  // namespace hv
