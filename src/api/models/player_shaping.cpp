#include "src/api/models/player_shaping.h"

#include "src/api/models/json_readers.h"

namespace hv {

ui::JsonObject mapPlayerJson(const ui::Json& player) {
    const ui::JsonObject& server = jsonMap(player);
    ui::JsonObject out = server;
    out.erase("avatar");
    out.erase("hoopValeRating");
    for (const auto& [key, value] : jsonMap(server["avatar"])) out.set(key, value);

    auto orNull = [&](std::string_view key) {
        const ui::Json* found = server.find(key);
        return found ? *found : ui::Json();
    };
    out.set("quote", orNull("quote"));
    out.set("overall", orNull("hoopValeRating"));
    const ui::Json& nationalTeam = server["nationalTeam"];
    out.set("nationalTeamName", nationalTeam.isNull() ? ui::Json() : jsonMap(nationalTeam)["name"]);
    out.set("nationalTeamId", nationalTeam.isNull() ? ui::Json() : jsonMap(nationalTeam)["id"]);

    const ui::Json& skills = server["skills"];
    if (!skills.isObject()) {
        for (const char* key : {"skills", "skillChanges", "totalSkillPoints", "positionRatings", "styles"})
            out.set(key, ui::Json());
        return out;
    }
    ui::JsonObject values;
    ui::JsonObject changes;
    for (std::string_view key : playerSkillKeys) {
        const ui::Json& skill = skills[key];
        values.set(key, skill.isObject() ? skill["value"] : ui::Json());
        changes.set(key, skill.isObject() ? skill["change"] : ui::Json());
    }
    out.set("skills", ui::Json(std::move(values)));
    out.set("skillChanges", ui::Json(std::move(changes)));
    out.set("totalSkillPoints", skills["totalSkillPoints"]);
    out.set("positionRatings", skills["positionRatings"]);
    out.set("styles", skills["styles"]);
    return out;
}

}  // namespace hv
