#include "src/api/player_card_bookmarks.h"

#include "src/api/bookmark_api.h"

namespace hv {

std::vector<PlayerCardBookmark> playerCardBookmarksOf(const ApiBookmarks& bookmarks) {
    std::vector<PlayerCardBookmark> entries;
    entries.reserve(bookmarks.players().size());
    for (const ApiBookmarkPlayer& player : bookmarks.players())
        entries.push_back({player.id(), player.playerId()});
    return entries;
}

ApiPlayerCardBookmarks::ApiPlayerCardBookmarks()
    : readBookmarks_([] { return BookmarkApi().getMyBookmarks(); }) {}

ui::Future<std::vector<PlayerCardBookmark>> ApiPlayerCardBookmarks::loadPlayerBookmarks() const {
    ui::Future<ApiBookmarks> read = readBookmarks_();
    return read.then([](const ApiBookmarks& bookmarks) { return playerCardBookmarksOf(bookmarks); });
}

}  // namespace hv
