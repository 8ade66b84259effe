#include "src/api/bookmark_api.h"

#include <unordered_map>

#include "src/api/api_client.h"
#include "src/api/change_channels.h"
#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

constexpr std::string_view bookmarksRead = "/bookmark/GetMyBookmarks";

struct BookmarkMemory {
    std::unordered_map<std::string, std::string> playerIdsByBookmarkId;
    ApiClient* listeningTo = nullptr;
    ui::Remover stopListening;
};

BookmarkMemory& memory() {
    static auto* remembered = new BookmarkMemory();  // lives for the whole run
    return *remembered;
}

void remember(const std::string& bookmarkId, const std::string& playerId) {
    BookmarkMemory& m = memory();
    ApiClient& client = apiClient();
    if (m.listeningTo != &client) {
        if (m.stopListening) m.stopListening();
        m.stopListening = client.onReadsInvalidated([] { memory().playerIdsByBookmarkId.clear(); });
        m.listeningTo = &client;
    }
    m.playerIdsByBookmarkId[bookmarkId] = playerId;
}

ApiBookmarks rememberPlayers(const ApiBookmarks& bookmarks) {
    for (const auto& player : bookmarks.players()) remember(player.id(), player.playerId());
    return bookmarks;
}

}  // namespace

ui::Future<ApiBookmarks> BookmarkApi::getMyBookmarks() const {
    return readPost<ApiBookmarks>(std::string(bookmarksRead), nullptr, {.decode = &ApiBookmarks::fromJson})
        .then(&rememberPlayers);
}

ui::Future<ApiBookmarkPlayer> BookmarkApi::createPlayerBookmark(std::string playerId) const {
    ui::Future<ApiBookmarkPlayer> created = apiPost<ApiBookmarkPlayer>(
        "/bookmark/CreatePlayerBookmark",
        {.body = bodyOf({{"playerId", playerId}}), .decode = &ApiBookmarkPlayer::fromJson});
    return created.then([playerId](const ApiBookmarkPlayer& bookmark) {
        invalidateReads(bookmarksRead);
        invalidateReads("/player/GetPlayer");
        remember(bookmark.id(), playerId);
        emitBookmarkChange(PlayerBookmarkCreated{bookmark.id(), playerId});
        notifyPlayerChange(playerId, "updated");
        return bookmark;
    });
}

ui::Future<ApiBookmarkTeam> BookmarkApi::createTeamBookmark(std::string teamId) const {
    return dropAfter(apiPost<ApiBookmarkTeam>("/bookmark/CreateTeamBookmark",
                                              {.body = bodyOf({{"teamId", std::move(teamId)}}),
                                               .decode = &ApiBookmarkTeam::fromJson}),
                     {std::string(bookmarksRead)});
}

ui::Future<ApiBookmarkStaff> BookmarkApi::createStaffBookmark(std::string staffId) const {
    ui::Future<ApiBookmarkStaff> created = apiPost<ApiBookmarkStaff>(
        "/bookmark/CreateStaffBookmark",
        {.body = bodyOf({{"staffId", staffId}}), .decode = &ApiBookmarkStaff::fromJson});
    return created.then([staffId](const ApiBookmarkStaff& bookmark) {
        invalidateReads(bookmarksRead);
        emitBookmarkChange(StaffBookmarkCreated{bookmark.id(), staffId});
        return bookmark;
    });
}

ui::Future<ApiBookmarkMatch> BookmarkApi::createMatchBookmark(std::string matchId) const {
    ui::Future<ApiBookmarkMatch> created = apiPost<ApiBookmarkMatch>(
        "/bookmark/CreateMatchBookmark",
        {.body = bodyOf({{"matchId", matchId}}), .decode = &ApiBookmarkMatch::fromJson});
    return created.then([matchId](const ApiBookmarkMatch& bookmark) {
        invalidateReads(bookmarksRead);
        emitBookmarkChange(MatchBookmarkCreated{bookmark.id(), matchId});
        return bookmark;
    });
}

ui::Future<void> BookmarkApi::updateBookmark(std::string id, std::string note) const {
    return dropAfter(apiPost<void>("/bookmark/UpdateBookmark",
                                   {.body = bodyOf({{"id", std::move(id)}, {"note", std::move(note)}})}),
                     {std::string(bookmarksRead)});
}

ui::Future<void> BookmarkApi::deleteBookmark(std::string bookmarkId) const {
    return afterWrite(
        apiPost<void>("/bookmark/DeleteBookmark", {.body = bodyOf({{"bookmarkId", bookmarkId}})}),
        [bookmarkId] {
            invalidateReads(bookmarksRead);
            invalidateReads("/player/GetPlayer");
            std::optional<std::string> playerId;
            auto& remembered = memory().playerIdsByBookmarkId;
            if (auto found = remembered.find(bookmarkId); found != remembered.end()) {
                playerId = found->second;
                remembered.erase(found);
            }
            emitBookmarkChange(BookmarkDeleted{bookmarkId, playerId});
            if (playerId && !playerId->empty()) notifyPlayerChange(*playerId, "updated");
        });
}

std::optional<std::string> BookmarkApi::playerOfBookmark(const std::string& bookmarkId) {
    const auto& remembered = memory().playerIdsByBookmarkId;
    const auto found = remembered.find(bookmarkId);
    if (found == remembered.end()) return std::nullopt;
    return found->second;
}

void BookmarkApi::resetBookmarkMemory() {
    BookmarkMemory& m = memory();
    if (m.stopListening) m.stopListening();
    m.stopListening = {};
    m.listeningTo = nullptr;
    m.playerIdsByBookmarkId.clear();
}

}  // namespace hv
