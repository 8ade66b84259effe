#pragma once
// The manager's bookmarks of teams, players, staff members and matches, each with a note.
//
// Deleting a bookmark has to tell which player changed, so the bookmark ids of player bookmarks are
// remembered for the run (filled by getMyBookmarks and createPlayerBookmark). The memory empties
// whenever every cached read is dropped at once; a bookmark deleted before it was read again is then
// reported without its player.

#include <optional>
#include <string>

#include "src/api/models/bookmark.g.h"
#include "toolkit/core/future.h"

namespace hv {

class BookmarkApi {
public:
    // Shared while in flight, never held.
    ui::Future<ApiBookmarks> getMyBookmarks() const;
    ui::Future<ApiBookmarkPlayer> createPlayerBookmark(std::string playerId) const;
    ui::Future<ApiBookmarkTeam> createTeamBookmark(std::string teamId) const;
    ui::Future<ApiBookmarkStaff> createStaffBookmark(std::string staffId) const;
    ui::Future<ApiBookmarkMatch> createMatchBookmark(std::string matchId) const;
    ui::Future<void> updateBookmark(std::string id, std::string note) const;
    ui::Future<void> deleteBookmark(std::string bookmarkId) const;

    // The player of a remembered player bookmark.
    static std::optional<std::string> playerOfBookmark(const std::string& bookmarkId);
    // Forgets every remembered bookmark and the client it listens to (for tests that make clients).
    static void resetBookmarkMemory();
};

}  // namespace hv
