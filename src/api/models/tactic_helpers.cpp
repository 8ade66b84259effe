#include "src/api/models/tactic_helpers.h"

#include <algorithm>
#include <stdexcept>

namespace hv {

namespace {

template <class T>
void change(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

template <class Fields>
void applyChanges(Fields& f, const TacticChanges& changes) {
    change(f.attitude, changes.attitude);
    change(f.defense, changes.defense);
    change(f.defensiveRebounding, changes.defensiveRebounding);
    change(f.foulTrouble, changes.foulTrouble);
    change(f.id, changes.id);
    change(f.keepStartersInBlowouts, changes.keepStartersInBlowouts);
    if (changes.name) f.name = *changes.name;
    change(f.offense, changes.offense);
    change(f.offensiveRebounding, changes.offensiveRebounding);
    change(f.positions, changes.positions);
    change(f.predictionFocus, changes.predictionFocus);
    change(f.predictionPace, changes.predictionPace);
    change(f.substitutions, changes.substitutions);
    if (changes.version) f.version = *changes.version;
}

}  // namespace

Tactic Tactic::copyWith(const TacticChanges& changes) const {
    Fields f = f_;
    applyChanges(f, changes);
    return Tactic(std::move(f));
}

Tactic TacticWithEligibility::copyWith(const TacticChanges& changes) const {
    return tactic().copyWith(changes);
}

MatchTacticEdit MatchTacticEdit::fromJson(const ui::Json& value) {
    if (!value.isObject()) throw std::invalid_argument("Invalid match tactic: the reply is not an object");
    return MatchTacticEdit({.tactic = TacticWithEligibility::fromJson(value["tactic"]),
                            .squad = TacticPlayers::fromJson(value["squad"]),
                            .draft = jsonBool(value["draft"])});
}

ui::Json versionedTacticSaveBody(const Tactic& tactic, const std::vector<TacticPosition>& positions,
                                 const std::vector<std::string>& players,
                                 const std::optional<NewMatchTactic>& newMatch) {
    ui::Json body = tactic.toJson();
    ui::JsonObject& out = body.mutableObject();
    out.set("positions", modelToJson(positions));
    out.set("tacticId", tactic.id());
    out.set("expectedVersion", modelToJson(tactic.version()));
    if (newMatch) {
        out.set("matchId", newMatch->matchId);
        out.set("teamId", newMatch->teamId);
    }
    out.set("players", modelToJson(players));
    return body;
}

ui::Json unversionedTacticSaveBody(const Tactic& tactic, const std::vector<TacticPosition>& positions,
                                   const std::optional<std::vector<std::string>>& players) {
    ui::JsonObject out;
    out.set("tacticId", tactic.id());
    if (tactic.version()) out.set("expectedVersion", *tactic.version());
    if (players) out.set("players", modelToJson(*players));
    out.set("substitutions", tactic.substitutions());
    out.set("offense", tactic.offense());
    out.set("defense", tactic.defense());
    out.set("predictionFocus", tactic.predictionFocus());
    out.set("predictionPace", tactic.predictionPace());
    out.set("foulTrouble", tactic.foulTrouble());
    out.set("keepStartersInBlowouts", tactic.keepStartersInBlowouts());
    out.set("offensiveRebounding", tactic.offensiveRebounding());
    out.set("defensiveRebounding", tactic.defensiveRebounding());
    out.set("attitude", tactic.attitude());
    out.set("pointGuardDefense", modelToJson(tactic.pointGuardDefense()));
    out.set("shootingGuardDefense", modelToJson(tactic.shootingGuardDefense()));
    out.set("smallForwardDefense", modelToJson(tactic.smallForwardDefense()));
    out.set("powerForwardDefense", modelToJson(tactic.powerForwardDefense()));
    out.set("centerDefense", modelToJson(tactic.centerDefense()));
    out.set("positions", modelToJson(positions));
    return ui::Json(std::move(out));
}

std::vector<std::string> tacticSquadPlayerIds(const std::vector<std::string>& calledUp,
                                              const std::vector<TacticPosition>& positions) {
    std::vector<std::string> squad;
    const auto add = [&](const std::string& id) {
        if (std::find(squad.begin(), squad.end(), id) == squad.end()) squad.push_back(id);
    };
    for (const std::string& id : calledUp) add(id);
    for (const TacticPosition& position : positions) add(position.playerId());
    return squad;
}

}  // namespace hv
