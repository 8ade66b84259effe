#pragma once
// The server-backed bookmarks of the player cards: the user's player bookmarks as pairs of bookmark id
// and player id, from which a card learns whether its player is bookmarked and under which bookmark.

#include <functional>
#include <string>
#include <vector>

#include "src/api/models/bookmark.g.h"
#include "toolkit/core/future.h"

namespace hv {

struct PlayerCardBookmark {
    std::string id{};        // the bookmark's id
    std::string playerId{};  // the bookmarked player's id

    friend bool operator==(const PlayerCardBookmark&, const PlayerCardBookmark&) = default;
};

// One entry per player bookmark, in the answer's order; nothing merged or dropped.
std::vector<PlayerCardBookmark> playerCardBookmarksOf(const ApiBookmarks& bookmarks);

class ApiPlayerCardBookmarks {
public:
    // The user's bookmarks. The application's is BookmarkApi::getMyBookmarks: the shared (never held)
    // read of "/bookmark/GetMyBookmarks" that also fills the process-wide bookmark map.
    using BookmarksRead = std::function<ui::Future<ApiBookmarks>()>;

    // Over BookmarkApi::getMyBookmarks.
    ApiPlayerCardBookmarks();
    explicit ApiPlayerCardBookmarks(BookmarksRead readBookmarks) : readBookmarks_(std::move(readBookmarks)) {}

    // Fails with the read's failure.
    ui::Future<std::vector<PlayerCardBookmark>> loadPlayerBookmarks() const;

private:
    BookmarksRead readBookmarks_;
};

}  // namespace hv
