#pragma once
// Score protection's account-wide store: which matches involve the manager's own teams, which results
// the manager has revealed, and whether a result is therefore hidden now.
//
// Reveals count at once and survive a restart: they are kept per user in the key-value store
// ("hv.match-results." + user id: revealed here and not yet confirmed by the server;
// "hv.account-reveals." + user id: the last copy of the server's record) and synchronised with the
// server through "/userpreferences/SyncReveals", so a result revealed on one device stays revealed on
// another. "hv.match-results-since." + user id, an older reveal boundary, is only read.
//
//   if (ref().watch(matchHasManagedTeamProvider({homeId, awayId})) &&
//       ref().watch(matchResultHiddenProvider({matchId, finishedAt}))) { ...show "hidden"... }
//   container.read(matchResultsProvider.notifier())->reveal(matchId);

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/api/reveal_state.h"
#include "src/config/key_value_store.h"
#include "src/state/match_results.h"
#include "toolkit/core/future.h"
#include "toolkit/state/providers.h"

namespace hv {

std::string pendingRevealsKey(const std::string& userId);      // "hv.match-results." + id
std::string accountRevealsKey(const std::string& userId);      // "hv.account-reveals." + id
std::string revealBoundaryKey(const std::string& userId);      // "hv.match-results-since." + id

// The local copies; anything missing, unreadable or of the wrong shape reads as empty.
AccountReveals storedAccountReveals(KeyValueStore& store, const std::string& userId);
std::vector<std::string> storedPendingReveals(KeyValueStore& store, const std::string& userId);
std::optional<std::int64_t> storedRevealBoundary(KeyValueStore& store, const std::string& userId);

// False only when both the time (a date text) and the boundary exist and the time is earlier.
bool isAtOrAfter(const std::optional<std::string>& time, std::optional<std::int64_t> boundary);

// Sends the pending reveals (and the boundary) to the server and gives the account's record.
using RevealSync =
    std::function<ui::Future<AccountReveals>(std::vector<std::string> matches, std::optional<std::int64_t> since)>;
extern const ui::Provider<RevealSync> revealStateApiProvider;

// The ids of the signed-in user's managed teams.
extern const ui::Provider<std::set<std::string>> matchResultTeamIdsProvider;

using MatchTeamIds = std::pair<std::optional<std::string>, std::optional<std::string>>;
// Whether either team (home, away) of a match is a managed team.
extern const ui::ProviderFamily<bool, MatchTeamIds> matchHasManagedTeamProvider;

// The account's reveal record after a synchronisation with the server, per user id. It runs once per
// user and again after each saved reveal; a superseded run writes nothing.
extern const ui::FutureProviderFamily<AccountReveals, std::string> accountRevealsProvider;

// The revealed match ids of the signed-in user. The same object stays while the ids do not change.
using RevealedMatches = std::shared_ptr<const std::set<std::string>>;

class MatchResults final : public ui::Notifier<RevealedMatches> {
public:
    RevealedMatches build() override;

    // Marks one result as revealed: every watcher sees it at once; the local save and the server
    // synchronisation follow, one save after another. Nothing without a user, for an empty id or an
    // id already revealed.
    void reveal(const std::string& matchId);

private:
    void persist(std::string userId, std::set<std::string> published);
    RevealedMatches keepIfEqual(std::set<std::string> ids) const;

    std::optional<std::string> userId_;
    std::shared_ptr<KeyValueStore> store_;
    // What reveal last published, per store and user, for the life of the app (the store is held, so
    // it is never a freed object's address).
    std::map<std::pair<std::shared_ptr<KeyValueStore>, std::string>, std::set<std::string>> published_;
    std::optional<ui::Future<void>> pendingSave_;
    std::uint64_t saveSerial_ = 0;
};

extern const ui::NotifierProvider<MatchResults> matchResultsProvider;

// The reveal boundary in ms since the epoch: matches that ended before it count as seen.
extern const ui::Provider<std::optional<std::int64_t>> matchResultsSinceProvider;

// (match id, its finish time or else its scheduled time): whether the result must be hidden now. It
// does not check that the match involves a managed team; ask matchHasManagedTeamProvider first.
extern const ui::ProviderFamily<bool, std::pair<std::optional<std::string>, std::optional<std::string>>>
    matchResultHiddenProvider;

}  // namespace hv
