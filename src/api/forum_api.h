#pragma once
// The community forum ("/forum/") and the federations, groups of managers with boards of their own
// ("/federation/"). Reads are shared while in flight and never held; thread pages, searches and the
// other calls that must always reach the server are posted directly. A forum write drops the forum
// reads (boards, threads, home) after it succeeded, a federation write the federation reads, and the
// guide writes the guide reads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/http_transport.h"
#include "src/api/models/forum.g.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// The options of the guide list; an absent one is sent as null.
struct GuideListOptions {
    std::optional<std::string> validity{};
    std::optional<std::string> level{};
    std::optional<std::string> language{};
    std::optional<std::string> preferredLanguage{};
    std::optional<std::string> query{};
};

// The flags of a thread to change; an absent one is sent as null (left as it is).
struct ThreadStateChange {
    std::optional<bool> isPinned{};
    std::optional<bool> isLocked{};
    std::optional<bool> isArchived{};
    std::optional<std::string> feedbackStatus{};
};

class ForumApi {
public:
    // --- reads
    ui::Future<ForumHome> getHome() const;
    ui::Future<ForumHomeBoards> getHomeBoards() const;
    ui::Future<ForumHomeActivity> getHomeActivity() const;
    // Up to 200 country boards.
    ui::Future<ForumBoardList> listBoards() const;
    ui::Future<ForumBoardPage> getBoard(std::string boardId, std::int64_t page = 1, bool archived = false,
                                        std::string filter = "All") const;
    ui::Future<std::vector<ForumBoardModerator>> getBoardModerators(std::string boardId) const;
    ui::Future<ForumModerationLog> getModerationLog(std::optional<std::string> boardId,
                                                    std::int64_t offset = 0) const;
    ui::Future<ForumReportQueue> getReports() const;
    ui::Future<ForumGuidePage> getGuide(std::string guideId) const;
    ui::Future<ForumGuideList> getGuideQueue(std::string state) const;
    ui::Future<ForumGuideList> listGuides(std::string topic, const GuideListOptions& options = {}) const;
    ui::Future<FederationList> listFederations(std::string query) const;
    ui::Future<FederationList> getMyFederations() const;
    ui::Future<FederationPage> getFederation(std::string federationId) const;
    ui::Future<FederationMemberList> getFederationMembers(std::string federationId, std::string status) const;
    ui::Future<ForumThreadReferences> getThreadReferences(std::string threadId, std::int64_t page) const;
    // The reply as it came; a reply that is not an object fails the call.
    ui::Future<ui::JsonObject> getAttachmentImage(std::string attachmentId) const;

    // --- calls that always reach the server
    // Reading a thread marks it read: the home and board reads go afterwards.
    ui::Future<ForumThreadPage> getThread(std::string threadId, bool firstUnread,
                                          std::optional<std::int64_t> page,
                                          std::optional<std::int64_t> postNumber) const;
    ui::Future<ForumSearchResult> search(std::string query, std::optional<std::string> boardId,
                                         std::optional<std::string> threadId, std::int64_t offset) const;
    ui::Future<ForumSearchResult> getSavedPosts(std::int64_t offset) const;
    ui::Future<ForumPostContext> getPostContext(std::string threadId, std::string replyToPostId,
                                                std::optional<std::int64_t> postNumber = std::nullopt,
                                                std::int64_t offset = 0) const;
    ui::Future<std::vector<ForumReactionCount>> react(std::string postId,
                                                      std::optional<std::string> kind) const;
    ui::Future<std::vector<ForumMentionSuggestion>> suggestMentions(
        std::string prefix, std::optional<std::string> threadId) const;
    ui::Future<void> sendTyping(std::string threadId) const;
    ui::Future<void> reportPost(std::string postId, std::string reason,
                                std::optional<std::string> note) const;
    ui::Future<ForumOpened> openMatchThread(std::string matchId) const;
    ui::Future<ForumOpened> openScopeBoard(std::optional<std::string> kind,
                                           std::optional<std::string> countryId,
                                           std::optional<std::string> competitionId,
                                           std::optional<std::string> teamId) const;
    ui::Future<ForumOpened> saveGuide(std::string threadId, std::string title, std::string summary,
                                      std::string language, std::vector<std::string> topics,
                                      std::string level, std::string validity, bool isFeatured) const;
    // Posts the body the guide editor built; completes without a value.
    ui::Future<void> saveGuideEdits(ui::Json body) const;
    ui::Future<void> setGuideCredit(std::string guideId, bool hideName, bool withdraw) const;
    ui::Future<void> setGuideState(std::string guideId, std::string state) const;
    ui::Future<void> approveGuide(std::string guideId) const;
    ui::Future<void> setBoardModerator(std::string boardId, std::string username, bool moderator) const;

    // --- forum writes
    ui::Future<ForumWritten> createThread(std::string boardId, std::string title, std::string text,
                                          ui::Json poll) const;
    ui::Future<ForumWritten> reply(std::string threadId, std::string text,
                                   std::optional<std::string> replyToPostId) const;
    ui::Future<void> editPost(std::string postId, std::string text) const;
    ui::Future<void> deletePost(std::string postId, std::string reason) const;
    ui::Future<void> restorePost(std::string postId) const;
    ui::Future<void> setPostBookmark(std::string postId, bool saved) const;
    ui::Future<void> markAnswer(std::string threadId, std::string postId) const;
    ui::Future<ForumPoll> vote(std::string pollId, std::vector<std::string> optionIds) const;
    ui::Future<void> renameThread(std::string threadId, std::string title) const;
    ui::Future<void> deleteThread(std::string threadId, std::string reason) const;
    ui::Future<void> restoreThread(std::string threadId) const;
    ui::Future<void> setThreadState(std::string threadId, const ThreadStateChange& change) const;
    // "All", "Replies" or "Muted".
    ui::Future<void> setThreadNotifications(std::string threadId, std::string level) const;
    ui::Future<void> followThread(std::string threadId, bool follow) const;
    ui::Future<void> favoriteBoard(std::string boardId, bool favorite) const;
    ui::Future<void> markBoardRead(std::string boardId) const;
    ui::Future<void> resolveReport(std::string reportId, std::string reason, bool removePost) const;

    // --- federation writes; the texts are the new federation's or board's id ("" when the reply is
    // not a text)
    ui::Future<std::string> createFederation(std::string name, std::string description,
                                             std::string joinPolicy, std::string boardVisibility) const;
    ui::Future<void> updateFederation(std::string federationId, std::string description,
                                      std::string joinPolicy) const;
    ui::Future<void> disbandFederation(std::string federationId) const;
    ui::Future<std::string> joinFederation(std::string federationId) const;
    ui::Future<void> leaveFederation(std::string federationId) const;
    ui::Future<void> inviteToFederation(std::string federationId, std::string username) const;
    ui::Future<void> answerApplication(std::string memberId, bool accept) const;
    ui::Future<void> setFederationRole(std::string memberId, std::string role) const;
    ui::Future<void> removeFederationMember(std::string memberId, bool ban = false) const;
    ui::Future<std::string> addFederationBoard(std::string federationId, std::string name,
                                               std::string description, std::string visibility) const;
    ui::Future<void> updateFederationBoard(std::string boardId, std::string name, std::string description,
                                           std::string visibility, bool isArchived) const;

    // --- uploads (the file goes under the form field "File")
    ui::Future<ui::JsonObject> uploadAttachment(ApiMultipartFile file, std::optional<std::string> boardId,
                                                std::optional<std::string> threadId) const;
    // The cover's address ("" when the reply has none).
    ui::Future<std::string> uploadGuideCover(std::string guideId, ApiMultipartFile file) const;
};

}  // namespace hv
