#include "src/scenes/host/arena_scene_data.h"

#include "toolkit/core/hashing.h"

namespace hv {

ArenaSceneCounts ArenaSceneCounts::of(const Arena& arena) {
    return ArenaSceneCounts{
        .name = arena.name(),
        .type = arena.type().toJson(),
        .design = arena.design() ? arena.design()->toJson() : ui::Json(),
        .bleachers = arena.bleachers().toJson(),
        .lowerTier = arena.lowerTier().toJson(),
        .courtside = arena.courtside().toJson(),
        .luxuryBox = arena.luxuryBox().toJson(),
    };
}

ui::JsonObject ArenaSceneCounts::toJson() const {
    return ui::JsonObject{{"name", name},           {"type", type},           {"design", design},
                          {"bleachers", bleachers}, {"lowerTier", lowerTier}, {"courtside", courtside},
                          {"luxuryBox", luxuryBox}};
}

std::string ArenaSceneData::sig() const {
    const ui::Json* sig = map_.find("sig");
    return sig && sig->isString() ? sig->asString() : std::string();
}

std::shared_ptr<const ArenaSceneData> buildArenaSceneData(const ArenaSceneInputs& inputs) {
    ui::JsonObject map;
    map.set("appearance", inputs.appearance ? ui::Json(*inputs.appearance) : ui::Json());
    map.set("counts", ui::Json(inputs.counts.toJson()));
    map.set("overrides", inputs.overrides ? ui::Json(inputs.overrides->toJson()) : ui::Json());
    map.set("teamColors", inputs.teamColors ? ui::Json(*inputs.teamColors) : ui::Json());
    map.set("teamId", inputs.teamId ? ui::Json(*inputs.teamId) : ui::Json());
    map.set("sig", ui::sha1Hex(ui::Json(map).dump()));
    return std::make_shared<const ArenaSceneData>(std::move(map));
}

ui::JsonObject sceneTeamColorsFromJson(const ui::Json& managedTeam) {
    ui::JsonObject colors;
    if (const ui::Json* identity = managedTeam.find("colorIdentity"); identity && identity->isObject()) {
        colors.set("identity", *identity);
    }
    if (const ui::Json* jersey = managedTeam.find("jersey"); jersey && jersey->isObject()) {
        ui::JsonObject kit;
        for (const char* key : {"homeMainColor", "homeSecondaryColor", "homeTertiaryColor", "awayMainColor",
                                "awaySecondaryColor", "awayTertiaryColor", "textColor", "awayTextColor"}) {
            if (const ui::Json* value = jersey->find(key); value && value->isString()) kit.set(key, *value);
        }
        colors.set("jersey", ui::Json(std::move(kit)));
    }
    if (const ui::Json* court = managedTeam.find("court"); court && court->isObject()) colors.set("court", *court);
    return colors;
}

}  // namespace hv
