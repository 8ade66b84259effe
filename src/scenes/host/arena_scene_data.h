#pragma once
// What an arena scene is built from: the arena's counts, its appearance, the per-view overrides, the
// team's scene colours and the team id, as one JSON map for the scene document. Its "sig" member is a
// signature of everything else: two data with the same signature show the same scene.
//
//   auto data = buildArenaSceneData({.appearance = look, .counts = countsOf(arena), .teamId = "T"});
//   data->sig();

#include <memory>
#include <optional>
#include <string>

#include "src/api/models/arena.g.h"
#include "src/api/models/arena_scene_overrides.h"
#include "toolkit/core/json.h"

namespace hv {

struct ArenaSceneCounts {
    std::string name{};
    ui::Json type{};
    ui::Json design{};
    ui::Json bleachers{};
    ui::Json lowerTier{};
    ui::Json courtside{};
    ui::Json luxuryBox{};

    static ArenaSceneCounts of(const Arena& arena);
    ui::JsonObject toJson() const;
};

struct ArenaSceneInputs {
    std::optional<ui::JsonObject> appearance{};
    ArenaSceneCounts counts{};
    std::optional<ArenaSceneOverrides> overrides{};
    std::optional<ui::JsonObject> teamColors{};
    std::optional<std::string> teamId{};
};

class ArenaSceneData {
public:
    explicit ArenaSceneData(ui::JsonObject map) : map_(std::move(map)) {}
    const ui::JsonObject& map() const { return map_; }
    std::string sig() const;
    // Equal when the signatures are.
    friend bool operator==(const ArenaSceneData& a, const ArenaSceneData& b) { return a.sig() == b.sig(); }

private:
    ui::JsonObject map_;
};

std::shared_ptr<const ArenaSceneData> buildArenaSceneData(const ArenaSceneInputs& inputs);

// The scene colours of a team from its managed-team JSON: its colour identity, the jersey colours
// and the court colours, as far as they are given.
ui::JsonObject sceneTeamColorsFromJson(const ui::Json& managedTeam);

}  // namespace hv
