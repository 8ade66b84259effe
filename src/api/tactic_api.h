#pragma once
// A team's tactics: reading a tactic, the team's library, the tactic set for a match, the players a
// tactic may use and the history of match preparation changes; and every change of a tactic.
//
// Every change goes through postTacticWrite: the reads a tactic change makes stale are dropped before
// the request and again after it, whatever its outcome, and the tactic listeners are told after a
// success only.

#include <optional>
#include <string>
#include <vector>

#include "src/api/api_client.h"
#include "src/api/models/tactic.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// The write step of every tactic change (see the file comment). Without a decoder the reply is
// ignored.
template <class T = void>
ui::Future<T> postTacticWrite(std::string path, ui::Json body, ApiDecode<T> decode = {});

class TacticApi {
public:
    // Never cached: two editors opening one tactic each get their own answer.
    ui::Future<Tactic> getTactic(std::string tacticId) const;
    // Shared while in flight, never held.
    ui::Future<TeamTactics> getTeamTactics(std::string teamId) const;
    // None when the match has no tactic yet.
    ui::Future<std::optional<Tactic>> getMatchTactic(std::string matchId, std::string teamId) const;
    ui::Future<TacticPlayers> getTacticPlayers(std::string tacticId) const;
    // The "changes" of the reply, each as it came. Strict: a reply that is not an object, "changes"
    // that is neither a list nor absent, or a change that is not an object fails the call.
    ui::Future<std::vector<ui::JsonObject>> getMatchPreparationHistory(std::string teamId,
                                                                       std::string matchId) const;

    // Without a player list "/tactic/UpdateTactic", with one (also empty) "/tactic/SaveTactic".
    ui::Future<void> saveTactic(const Tactic& tactic, const std::vector<TacticPosition>& positions,
                                const std::optional<std::vector<std::string>>& players = std::nullopt) const;
    // Sends the tactic's version as "expectedVersion"; the server refuses a stale one with
    // "TacticChanged". The saved tactic carries the version the next save expects.
    ui::Future<Tactic> saveVersionedTactic(const Tactic& tactic, const std::vector<TacticPosition>& positions,
                                           const std::vector<std::string>& players) const;
    // Saves a match tactic the server has not created yet.
    ui::Future<Tactic> saveNewMatchTactic(std::string matchId, std::string teamId, const Tactic& tactic,
                                          const std::vector<TacticPosition>& positions,
                                          const std::vector<std::string>& players) const;
    // Refused with "TacticAlreadyExists" when the match has one.
    ui::Future<Tactic> createMatchTactic(std::string matchId, std::string teamId) const;
    // Never cached; nothing is dropped.
    ui::Future<MatchTacticEdit> getMatchTacticForEdit(std::string matchId, std::string teamId) const;
    ui::Future<Tactic> createTacticPreset(std::string teamId, std::string name,
                                          std::optional<std::string> sourceTacticId) const;
    ui::Future<void> renameTacticPreset(std::string tacticId, std::string name) const;
    ui::Future<void> deleteTacticPreset(std::string tacticId) const;
    ui::Future<Tactic> createCompetitionTactic(std::string teamId, std::string matchType,
                                               std::string sourceTacticId) const;
    ui::Future<void> clearCompetitionTactic(std::string teamId, std::string matchType) const;
    ui::Future<void> overwriteTactic(std::string targetTacticId, std::string sourceTacticId) const;
    ui::Future<void> setDefaultTactic(std::string tacticId) const;
    ui::Future<void> deleteTactic(std::string tacticId) const;
};

// --- template definitions

namespace tactic_detail {
void dropTacticReads();
void tacticChanged();
}  // namespace tactic_detail

template <class T>
ui::Future<T> postTacticWrite(std::string path, ui::Json body, ApiDecode<T> decode) {
    tactic_detail::dropTacticReads();
    ui::Future<T> write = apiPost<T>(std::move(path), {.body = std::move(body), .decode = std::move(decode)});
    ui::Completer<T> result;
    write.onComplete([result](const ui::Future<T>& done) mutable {
        if (done.hasError()) {
            tactic_detail::dropTacticReads();
            result.completeError(done.errorPtr());
            return;
        }
        tactic_detail::tacticChanged();
        if constexpr (std::is_void_v<T>) {
            result.complete();
        } else {
            result.complete(done.get());
        }
    });
    return result.future();
}

}  // namespace hv
