#include "src/api/tactic_api.h"

#include "src/api/change_channels.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/models/tactic_helpers.h"
#include "src/api/read_cache.h"

namespace hv {

namespace tactic_detail {

// The calendar read is "/team/GetCalendar"; the tactic channel drops the same four prefixes.
void dropTacticReads() {
    invalidateReads({"/tactic/GetTeamTactics", "/team/GetNextMatch", "/team/GetCalendar", "/calendar/"});
}

void tacticChanged() {
    notifyTacticChanged();  // drops the four again, then tells the listeners
}

}  // namespace tactic_detail

namespace {

Tactic readTactic(const ui::Json& reply) {
    return TacticWithEligibility::fromJson(reply).tactic();
}

std::optional<Tactic> readOptionalTactic(const ui::Json& reply) {
    if (!reply.isObject()) return std::nullopt;
    return readTactic(reply);
}

std::vector<ui::JsonObject> readPreparationChanges(const ui::Json& reply) {
    if (!reply.isObject()) throw ApiResponseTypeError("the preparation history is not an object");
    const ui::Json* changes = reply.find("changes");
    std::vector<ui::JsonObject> out;
    if (changes == nullptr) return out;
    if (changes->isNull()) return out;
    if (!changes->isArray()) throw ApiResponseTypeError("the preparation changes are not a list");
    for (const ui::Json& change : changes->asArray()) {
        if (!change.isObject()) throw ApiResponseTypeError("a preparation change is not an object");
        out.push_back(change.asObject());
    }
    return out;
}

}  // namespace

ui::Future<Tactic> TacticApi::getTactic(std::string tacticId) const {
    return apiPost<Tactic>("/tactic/GetTactic",
                           {.body = bodyOf({{"tacticId", std::move(tacticId)}}), .decode = &readTactic});
}

ui::Future<TeamTactics> TacticApi::getTeamTactics(std::string teamId) const {
    return readPost<TeamTactics>("/tactic/GetTeamTactics", bodyOf({{"teamId", std::move(teamId)}}),
                                 {.decode = &TeamTactics::fromJson});
}

ui::Future<std::optional<Tactic>> TacticApi::getMatchTactic(std::string matchId, std::string teamId) const {
    return apiPost<std::optional<Tactic>>(
        "/tactic/GetMatchTactic",
        {.body = bodyOf({{"teamId", std::move(teamId)}, {"matchId", std::move(matchId)}}),
         .decode = &readOptionalTactic});
}

ui::Future<TacticPlayers> TacticApi::getTacticPlayers(std::string tacticId) const {
    return apiPost<TacticPlayers>(
        "/tactic/GetTacticPlayers",
        {.body = bodyOf({{"tacticId", std::move(tacticId)}}), .decode = &TacticPlayers::fromJson});
}

ui::Future<std::vector<ui::JsonObject>> TacticApi::getMatchPreparationHistory(std::string teamId,
                                                                              std::string matchId) const {
    return apiPost<std::vector<ui::JsonObject>>(
        "/tactic/GetMatchPreparationHistory",
        {.body = bodyOf({{"teamId", std::move(teamId)}, {"matchId", std::move(matchId)}}),
         .decode = &readPreparationChanges});
}

ui::Future<void> TacticApi::saveTactic(const Tactic& tactic, const std::vector<TacticPosition>& positions,
                                       const std::optional<std::vector<std::string>>& players) const {
    return postTacticWrite(players ? "/tactic/SaveTactic" : "/tactic/UpdateTactic",
                           unversionedTacticSaveBody(tactic, positions, players));
}

ui::Future<Tactic> TacticApi::saveVersionedTactic(const Tactic& tactic,
                                                  const std::vector<TacticPosition>& positions,
                                                  const std::vector<std::string>& players) const {
    return postTacticWrite<Tactic>("/tactic/SaveVersionedTactic",
                                   versionedTacticSaveBody(tactic, positions, players), &readTactic);
}

ui::Future<Tactic> TacticApi::saveNewMatchTactic(std::string matchId, std::string teamId,
                                                 const Tactic& tactic,
                                                 const std::vector<TacticPosition>& positions,
                                                 const std::vector<std::string>& players) const {
    return postTacticWrite<Tactic>(
        "/tactic/SaveNewMatchTactic",
        versionedTacticSaveBody(tactic, positions, players,
                                NewMatchTactic{std::move(matchId), std::move(teamId)}),
        &readTactic);
}

ui::Future<Tactic> TacticApi::createMatchTactic(std::string matchId, std::string teamId) const {
    return postTacticWrite<Tactic>("/tactic/CreateMatchTactic",
                                   bodyOf({{"matchId", std::move(matchId)}, {"teamId", std::move(teamId)}}),
                                   &readTactic);
}

ui::Future<MatchTacticEdit> TacticApi::getMatchTacticForEdit(std::string matchId, std::string teamId) const {
    return apiPost<MatchTacticEdit>(
        "/tactic/GetMatchTacticForEdit",
        {.body = bodyOf({{"teamId", std::move(teamId)}, {"matchId", std::move(matchId)}}),
         .decode = &MatchTacticEdit::fromJson});
}

ui::Future<Tactic> TacticApi::createTacticPreset(std::string teamId, std::string name,
                                                 std::optional<std::string> sourceTacticId) const {
    ui::JsonObject body{{"teamId", std::move(teamId)}, {"name", std::move(name)}};
    if (sourceTacticId) body.set("sourceTacticId", std::move(*sourceTacticId));
    return postTacticWrite<Tactic>("/tactic/CreateTacticPreset", std::move(body), &readTactic);
}

ui::Future<void> TacticApi::renameTacticPreset(std::string tacticId, std::string name) const {
    return postTacticWrite("/tactic/RenameTacticPreset",
                           bodyOf({{"tacticId", std::move(tacticId)}, {"name", std::move(name)}}));
}

ui::Future<void> TacticApi::deleteTacticPreset(std::string tacticId) const {
    return postTacticWrite("/tactic/DeleteTacticPreset", bodyOf({{"tacticId", std::move(tacticId)}}));
}

ui::Future<Tactic> TacticApi::createCompetitionTactic(std::string teamId, std::string matchType,
                                                      std::string sourceTacticId) const {
    return postTacticWrite<Tactic>("/tactic/CreateCompetitionTactic",
                                   bodyOf({{"teamId", std::move(teamId)},
                                           {"matchType", std::move(matchType)},
                                           {"sourceTacticId", std::move(sourceTacticId)}}),
                                   &readTactic);
}

ui::Future<void> TacticApi::clearCompetitionTactic(std::string teamId, std::string matchType) const {
    return postTacticWrite("/tactic/ClearCompetitionTactic",
                           bodyOf({{"teamId", std::move(teamId)}, {"matchType", std::move(matchType)}}));
}

ui::Future<void> TacticApi::overwriteTactic(std::string targetTacticId, std::string sourceTacticId) const {
    return postTacticWrite("/tactic/OverwriteTactic",
                           bodyOf({{"targetTacticId", std::move(targetTacticId)},
                                   {"sourceTacticId", std::move(sourceTacticId)}}));
}

ui::Future<void> TacticApi::setDefaultTactic(std::string tacticId) const {
    return postTacticWrite("/tactic/SetDefaultTactic", bodyOf({{"tacticId", std::move(tacticId)}}));
}

ui::Future<void> TacticApi::deleteTactic(std::string tacticId) const {
    return postTacticWrite("/tactic/DeleteTactic", bodyOf({{"tacticId", std::move(tacticId)}}));
}

}  // namespace hv
