#pragma once
// Change-event channels: process-wide listener sets through which one part of the client tells the
// others that something changed on the server, without going through the read cache.
//
// Every registration returns its remover. Notifications go over a copy of the listeners taken when
// they start; a listener that throws is logged ("[api] ... listener failed: ") and the others still
// run, so a listener can never turn a request's outcome into its own failure.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "toolkit/core/listenable.h"

namespace hv {

// --- account restriction and manager name: raised by every ApiError made with the code
// "AccountBanned", respectively "ManagerNameRequired", whatever the reply's status.
ui::Remover onAccountRestricted(std::function<void()> listener);
ui::Remover onManagerNameRequired(std::function<void()> listener);
void notifyAccountRestricted();
void notifyManagerNameRequired();

// --- player
struct PlayerChange {
    std::string playerId{};
    std::string kind{};  // "fired" after the player was fired, "updated" after any other change
    std::optional<std::int64_t> number{};  // the new jersey number when the change set one

    friend bool operator==(const PlayerChange&, const PlayerChange&) = default;
};
ui::Remover addPlayerEventListener(std::function<void(const PlayerChange&)> listener);
void notifyPlayerChange(std::string playerId, std::string kind,
                        std::optional<std::int64_t> number = std::nullopt);

// --- jersey: a revision per team, raised after every jersey or logo write of that team.
ui::Remover onJerseyChanged(std::function<void()> listener);
inline ui::Remover addJerseyEventListener(std::function<void()> listener) {
    return onJerseyChanged(std::move(listener));
}
void bumpJerseyRevision(std::string_view teamId);
// 0 for an empty id and for a team never bumped.
std::int64_t jerseyRevisionOf(std::string_view teamId);

// --- national-team advertisement: drops the advertisement reads ("/team/GetNationalTeamAdBySide",
// "/team/GetNationalTeamAd", "/player/GetNationalTeamAd"), then tells the listeners.
ui::Remover addNationalTeamAdEventListener(std::function<void()> listener);
void notifyNationalTeamAdChanged();

// --- tactic: drops the reads a tactic write makes stale ("/tactic/GetTeamTactics",
// "/team/GetNextMatch", "/team/GetCalendar", "/calendar/"), then tells the listeners.
ui::Remover addTacticEventListener(std::function<void()> listener);
void notifyTacticChanged();

// --- bookmark
struct PlayerBookmarkCreated {
    std::string bookmarkId{};
    std::string playerId{};
};
struct StaffBookmarkCreated {
    std::string bookmarkId{};
    std::string staffId{};
};
struct MatchBookmarkCreated {
    std::string bookmarkId{};
    std::string matchId{};
};
struct BookmarkDeleted {
    std::string bookmarkId{};
    std::optional<std::string> playerId{};  // when the deleted bookmark is known as a player bookmark
};
using BookmarkChange =
    std::variant<PlayerBookmarkCreated, StaffBookmarkCreated, MatchBookmarkCreated, BookmarkDeleted>;

ui::Remover onBookmarkChanged(std::function<void(const BookmarkChange&)> listener);
void emitBookmarkChange(const BookmarkChange& change);

}  // namespace hv
