#include "src/api/change_channels.h"

#include <unordered_map>

#include "src/api/listener_set.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

// Each channel lives for the whole run: created on first use, never destroyed.
ListenerSet<>& accountRestricted() {
    static auto* set = new ListenerSet<>("[api] an account-restriction listener failed: ");
    return *set;
}
ListenerSet<>& managerNameRequired() {
    static auto* set = new ListenerSet<>("[api] a manager-name listener failed: ");
    return *set;
}
ListenerSet<PlayerChange>& playerChanges() {
    static auto* set = new ListenerSet<PlayerChange>("[api] a player listener failed: ");
    return *set;
}
ListenerSet<>& jerseyChanges() {
    static auto* set = new ListenerSet<>("[api] a jersey listener failed: ");
    return *set;
}
ListenerSet<>& nationalTeamAdChanges() {
    static auto* set = new ListenerSet<>("[api] a national-team advertisement listener failed: ");
    return *set;
}
ListenerSet<>& tacticChanges() {
    static auto* set = new ListenerSet<>("[api] a tactic listener failed: ");
    return *set;
}
ListenerSet<BookmarkChange>& bookmarkChanges() {
    static auto* set = new ListenerSet<BookmarkChange>("[api] a bookmark listener failed: ");
    return *set;
}

std::unordered_map<std::string, std::int64_t>& jerseyRevisions() {
    static auto* revisions = new std::unordered_map<std::string, std::int64_t>();
    return *revisions;
}

}  // namespace

ui::Remover onAccountRestricted(std::function<void()> listener) {
    return accountRestricted().add(std::move(listener));
}
ui::Remover onManagerNameRequired(std::function<void()> listener) {
    return managerNameRequired().add(std::move(listener));
}
void notifyAccountRestricted() {
    accountRestricted().notify();
}
void notifyManagerNameRequired() {
    managerNameRequired().notify();
}

ui::Remover addPlayerEventListener(std::function<void(const PlayerChange&)> listener) {
    return playerChanges().add(std::move(listener));
}
void notifyPlayerChange(std::string playerId, std::string kind, std::optional<std::int64_t> number) {
    playerChanges().notify(PlayerChange{std::move(playerId), std::move(kind), number});
}

ui::Remover onJerseyChanged(std::function<void()> listener) {
    return jerseyChanges().add(std::move(listener));
}

void bumpJerseyRevision(std::string_view teamId) {
    ++jerseyRevisions()[std::string(teamId)];
    jerseyChanges().notify();
}

std::int64_t jerseyRevisionOf(std::string_view teamId) {
    if (teamId.empty()) return 0;
    const auto& revisions = jerseyRevisions();
    const auto found = revisions.find(std::string(teamId));
    return found == revisions.end() ? 0 : found->second;
}

ui::Remover addNationalTeamAdEventListener(std::function<void()> listener) {
    return nationalTeamAdChanges().add(std::move(listener));
}
void notifyNationalTeamAdChanged() {
    invalidateReads(std::vector<std::string>{"/team/GetNationalTeamAdBySide", "/team/GetNationalTeamAd",
                                             "/player/GetNationalTeamAd"});
    nationalTeamAdChanges().notify();
}

ui::Remover addTacticEventListener(std::function<void()> listener) {
    return tacticChanges().add(std::move(listener));
}
void notifyTacticChanged() {
    invalidateReads(std::vector<std::string>{"/tactic/GetTeamTactics", "/team/GetNextMatch",
                                             "/team/GetCalendar", "/calendar/"});
    tacticChanges().notify();
}

ui::Remover onBookmarkChanged(std::function<void(const BookmarkChange&)> listener) {
    return bookmarkChanges().add(std::move(listener));
}
void emitBookmarkChange(const BookmarkChange& change) {
    bookmarkChanges().notify(change);
}

}  // namespace hv
