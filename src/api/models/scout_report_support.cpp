#include "src/api/models/scout_report_support.h"

#include "src/api/models/scout_report.g.h"

namespace hv {

// "minutes" is present only when the statistics object has that key.
std::optional<JsNum> readScoutStatsMinutes(const ui::JsonObject& map) {
    const ui::Json* minutes = map.find("minutes");
    if (!minutes) return std::nullopt;
    return jsonNum(*minutes);
}

ScoutReportQuery ScoutReportQuery::forChoice(std::string teamId, const ScoutChoice& choice) {
    Fields f;
    f.teamId = std::move(teamId);
    if (choice.matchType) f.matchTypes.push_back(*choice.matchType);
    if (choice.location) f.locations.push_back(*choice.location);
    f.seasonId = choice.seasonId;
    // A season names the games by itself.
    if (!choice.seasonId) f.lastGames = choice.lastGames;
    f.isFullStudy = choice.fullStudy;
    return ScoutReportQuery(std::move(f));
}

ui::Json ScoutReportQuery::toJson() const {
    ui::JsonObject out;
    out.set("teamId", f_.teamId);
    out.set("matchTypes", modelToJson(f_.matchTypes));
    out.set("locations", modelToJson(f_.locations));
    if (f_.seasonId) out.set("seasonId", *f_.seasonId);
    if (f_.lastGames) out.set("lastGames", *f_.lastGames);
    if (f_.isFullStudy) out.set("isFullStudy", true);
    return ui::Json(std::move(out));
}

JsNum ScoutStats::valueOf(std::string_view key) const {
    static constexpr std::pair<std::string_view, JsNum ScoutStats::Fields::*> counts[] = {
        {"fieldGoals", &Fields::fieldGoals},
        {"fieldGoalsAttempts", &Fields::fieldGoalsAttempts},
        {"threePointFieldGoals", &Fields::threePointFieldGoals},
        {"threePointFieldGoalsAttempts", &Fields::threePointFieldGoalsAttempts},
        {"freeThrows", &Fields::freeThrows},
        {"freeThrowsAttempts", &Fields::freeThrowsAttempts},
        {"offensiveRebounds", &Fields::offensiveRebounds},
        {"totalRebounds", &Fields::totalRebounds},
        {"assists", &Fields::assists},
        {"turnovers", &Fields::turnovers},
        {"steals", &Fields::steals},
        {"blocks", &Fields::blocks},
        {"fouls", &Fields::fouls},
        {"points", &Fields::points},
    };
    for (const auto& [name, member] : counts)
        if (name == key) return f_.*member;
    if (key == "minutes" && f_.minutes) return *f_.minutes;
    return JsNum(0);
}

}  // namespace hv
