#include "src/api/forum_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_support.h"
#include "src/api/endpoint_writes.h"
#include "src/api/models/json_readers.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

const std::vector<std::string> forumReads{
    "/forum/GetHome",    "/forum/GetHomeBoards", "/forum/GetHomeActivity",    "/forum/GetBoard",
    "/forum/ListBoards", "/forum/GetThread",     "/forum/GetThreadReferences"};
const std::vector<std::string> federationReads{"/federation/ListFederations",
                                               "/federation/GetMyFederations",
                                               "/federation/GetFederation",
                                               "/federation/GetMembers",
                                               "/forum/GetHome",
                                               "/forum/GetHomeBoards",
                                               "/forum/GetHomeActivity"};
const std::vector<std::string> guideReads{"/forum/ListGuides", "/forum/GetRelatedGuides", "/forum/GetGuide",
                                          "/forum/GetGuideQueue"};
const std::vector<std::string> guideAndHomeReads{
    "/forum/ListGuides", "/forum/GetRelatedGuides", "/forum/GetGuide",       "/forum/GetGuideQueue",
    "/forum/GetHome",    "/forum/GetHomeBoards",    "/forum/GetHomeActivity"};

ui::Json orNull(const std::optional<std::string>& value) {
    return value ? ui::Json(*value) : ui::Json();
}
ui::Json orNull(const std::optional<std::int64_t>& value) {
    return value ? ui::Json(*value) : ui::Json();
}
ui::Json orNull(const std::optional<bool>& value) {
    return value ? ui::Json(*value) : ui::Json();
}

template <class T>
ui::Future<T> read(std::string path, ui::Json body, T (*decode)(const ui::Json&)) {
    return readPost<T>(std::move(path), std::move(body), {.decode = decode});
}

// The forum and federation write steps: the post, then (after a success only) the reads of the list.
template <class T>
ui::Future<T> mutate(std::string path, ui::Json body, ApiDecode<T> decode,
                     const std::vector<std::string>& dropped) {
    return dropAfter(apiPost<T>(std::move(path), {.body = std::move(body), .decode = std::move(decode)}),
                     dropped);
}
ui::Future<void> mutateForum(std::string path, ui::Json body) {
    return mutate<void>(std::move(path), std::move(body), {}, forumReads);
}
ui::Future<void> mutateFederation(std::string path, ui::Json body) {
    return mutate<void>(std::move(path), std::move(body), {}, federationReads);
}

std::vector<ForumBoardModerator> readModerators(const ui::Json& reply) {
    return readJsonListOf(reply, "moderators", &ForumBoardModerator::fromJson);
}
std::vector<ForumReactionCount> readReactions(const ui::Json& reply) {
    return readJsonListOf(reply, "reactions", &ForumReactionCount::fromJson);
}
std::vector<ForumMentionSuggestion> readMentions(const ui::Json& reply) {
    return readJsonListOf(reply, "users", &ForumMentionSuggestion::fromJson);
}
std::string readCoverUrl(const ui::Json& reply) {
    return reply.isObject() ? jsonString(reply["url"]) : std::string();
}

ApiMultipartBody upload(ApiMultipartFile file, std::vector<std::pair<std::string, std::string>> fields) {
    file.field = "File";
    return ApiMultipartBody{.files = {std::move(file)}, .fields = std::move(fields)};
}

}  // namespace

// --- reads

ui::Future<ForumHome> ForumApi::getHome() const {
    return read("/forum/GetHome", ui::Json::object(), &ForumHome::fromJson);
}

ui::Future<ForumHomeBoards> ForumApi::getHomeBoards() const {
    return read("/forum/GetHomeBoards", ui::Json::object(), &ForumHomeBoards::fromJson);
}

ui::Future<ForumHomeActivity> ForumApi::getHomeActivity() const {
    return read("/forum/GetHomeActivity", ui::Json::object(), &ForumHomeActivity::fromJson);
}

ui::Future<ForumBoardList> ForumApi::listBoards() const {
    return read("/forum/ListBoards",
                bodyOf({{"kind", "Country"}, {"countryId", nullptr}, {"offset", 0}, {"size", 200}}),
                &ForumBoardList::fromJson);
}

ui::Future<ForumBoardPage> ForumApi::getBoard(std::string boardId, std::int64_t page, bool archived,
                                              std::string filter) const {
    return read("/forum/GetBoard",
                bodyOf({{"boardId", std::move(boardId)},
                        {"page", page},
                        {"archived", archived},
                        {"filter", std::move(filter)}}),
                &ForumBoardPage::fromJson);
}

ui::Future<std::vector<ForumBoardModerator>> ForumApi::getBoardModerators(std::string boardId) const {
    return read("/forum/GetBoardModerators", bodyOf({{"boardId", std::move(boardId)}}), &readModerators);
}

ui::Future<ForumModerationLog> ForumApi::getModerationLog(std::optional<std::string> boardId,
                                                          std::int64_t offset) const {
    return read("/forum/GetModerationLog", bodyOf({{"boardId", orNull(boardId)}, {"offset", offset}}),
                &ForumModerationLog::fromJson);
}

ui::Future<ForumReportQueue> ForumApi::getReports() const {
    return read("/forum/GetReports", bodyOf({{"status", "Open"}, {"offset", 0}}),
                &ForumReportQueue::fromJson);
}

ui::Future<ForumGuidePage> ForumApi::getGuide(std::string guideId) const {
    return read("/forum/GetGuide", bodyOf({{"guideId", std::move(guideId)}}), &ForumGuidePage::fromJson);
}

ui::Future<ForumGuideList> ForumApi::getGuideQueue(std::string state) const {
    return read("/forum/GetGuideQueue", bodyOf({{"state", std::move(state)}, {"offset", 0}}),
                &ForumGuideList::fromJson);
}

ui::Future<ForumGuideList> ForumApi::listGuides(std::string topic, const GuideListOptions& options) const {
    return read("/forum/ListGuides",
                bodyOf({{"topic", std::move(topic)},
                        {"validity", orNull(options.validity)},
                        {"level", orNull(options.level)},
                        {"language", orNull(options.language)},
                        {"preferredLanguage", orNull(options.preferredLanguage)},
                        {"featuredOnly", false},
                        {"query", orNull(options.query)},
                        {"offset", 0}}),
                &ForumGuideList::fromJson);
}

ui::Future<FederationList> ForumApi::listFederations(std::string query) const {
    return read("/federation/ListFederations",
                bodyOf({{"query", std::move(query)}, {"countryId", nullptr}, {"offset", 0}}),
                &FederationList::fromJson);
}

ui::Future<FederationList> ForumApi::getMyFederations() const {
    return read("/federation/GetMyFederations", ui::Json::object(), &FederationList::fromJson);
}

ui::Future<FederationPage> ForumApi::getFederation(std::string federationId) const {
    return read("/federation/GetFederation", bodyOf({{"federationId", std::move(federationId)}}),
                &FederationPage::fromJson);
}

ui::Future<FederationMemberList> ForumApi::getFederationMembers(std::string federationId,
                                                                std::string status) const {
    return read(
        "/federation/GetMembers",
        bodyOf({{"federationId", std::move(federationId)}, {"status", std::move(status)}, {"offset", 0}}),
        &FederationMemberList::fromJson);
}

ui::Future<ForumThreadReferences> ForumApi::getThreadReferences(std::string threadId,
                                                                std::int64_t page) const {
    return read("/forum/GetThreadReferences", bodyOf({{"threadId", std::move(threadId)}, {"page", page}}),
                &ForumThreadReferences::fromJson);
}

ui::Future<ui::JsonObject> ForumApi::getAttachmentImage(std::string attachmentId) const {
    return read("/forum/GetAttachmentImage", bodyOf({{"attachmentId", std::move(attachmentId)}}),
                &rawObjectOf);
}

// --- calls that always reach the server

ui::Future<ForumThreadPage> ForumApi::getThread(std::string threadId, bool firstUnread,
                                                std::optional<std::int64_t> page,
                                                std::optional<std::int64_t> postNumber) const {
    return mutate<ForumThreadPage>(
        "/forum/GetThread",
        bodyOf({{"threadId", std::move(threadId)},
                {"page", orNull(page)},
                {"postNumber", orNull(postNumber)},
                {"firstUnread", firstUnread},
                {"includeReferences", false}}),
        &ForumThreadPage::fromJson,
        {"/forum/GetHome", "/forum/GetHomeBoards", "/forum/GetHomeActivity", "/forum/GetBoard"});
}

ui::Future<ForumSearchResult> ForumApi::search(std::string query, std::optional<std::string> boardId,
                                               std::optional<std::string> threadId,
                                               std::int64_t offset) const {
    return apiPost<ForumSearchResult>("/forum/Search", {.body = bodyOf({{"query", std::move(query)},
                                                                        {"boardId", orNull(boardId)},
                                                                        {"threadId", orNull(threadId)},
                                                                        {"offset", offset}}),
                                                        .decode = &ForumSearchResult::fromJson});
}

ui::Future<ForumSearchResult> ForumApi::getSavedPosts(std::int64_t offset) const {
    return apiPost<ForumSearchResult>("/forum/GetSavedPosts", {.body = bodyOf({{"offset", offset}}),
                                                               .decode = &ForumSearchResult::fromJson});
}

ui::Future<ForumPostContext> ForumApi::getPostContext(std::string threadId, std::string replyToPostId,
                                                      std::optional<std::int64_t> postNumber,
                                                      std::int64_t offset) const {
    return apiPost<ForumPostContext>("/forum/GetPostContext",
                                     {.body = bodyOf({{"threadId", std::move(threadId)},
                                                      {"replyToPostId", std::move(replyToPostId)},
                                                      {"postNumber", orNull(postNumber)},
                                                      {"offset", offset}}),
                                      .decode = &ForumPostContext::fromJson});
}

ui::Future<std::vector<ForumReactionCount>> ForumApi::react(std::string postId,
                                                            std::optional<std::string> kind) const {
    return apiPost<std::vector<ForumReactionCount>>(
        "/forum/React",
        {.body = bodyOf({{"postId", std::move(postId)}, {"kind", orNull(kind)}}), .decode = &readReactions});
}

ui::Future<std::vector<ForumMentionSuggestion>> ForumApi::suggestMentions(
    std::string prefix, std::optional<std::string> threadId) const {
    return apiPost<std::vector<ForumMentionSuggestion>>(
        "/forum/SuggestMentions",
        {.body = bodyOf({{"prefix", std::move(prefix)}, {"threadId", orNull(threadId)}}),
         .decode = &readMentions});
}

ui::Future<void> ForumApi::sendTyping(std::string threadId) const {
    return apiPost<void>("/forum/SendTyping", {.body = bodyOf({{"threadId", std::move(threadId)}})});
}

ui::Future<void> ForumApi::reportPost(std::string postId, std::string reason,
                                      std::optional<std::string> note) const {
    return apiPost<void>(
        "/forum/ReportPost",
        {.body =
             bodyOf({{"postId", std::move(postId)}, {"reason", std::move(reason)}, {"note", orNull(note)}})});
}

ui::Future<ForumOpened> ForumApi::openMatchThread(std::string matchId) const {
    return apiPost<ForumOpened>("/forum/OpenMatchThread", {.body = bodyOf({{"matchId", std::move(matchId)}}),
                                                           .decode = &ForumOpened::fromJson});
}

ui::Future<ForumOpened> ForumApi::openScopeBoard(std::optional<std::string> kind,
                                                 std::optional<std::string> countryId,
                                                 std::optional<std::string> competitionId,
                                                 std::optional<std::string> teamId) const {
    return apiPost<ForumOpened>("/forum/OpenScopeBoard",
                                {.body = bodyOf({{"kind", orNull(kind)},
                                                 {"countryId", orNull(countryId)},
                                                 {"competitionId", orNull(competitionId)},
                                                 {"teamId", orNull(teamId)}}),
                                 .decode = &ForumOpened::fromJson});
}

ui::Future<ForumOpened> ForumApi::saveGuide(std::string threadId, std::string title, std::string summary,
                                            std::string language, std::vector<std::string> topics,
                                            std::string level, std::string validity, bool isFeatured) const {
    return mutate<ForumOpened>(
        "/forum/SaveGuide",
        bodyOf({{"threadId", std::move(threadId)},
                {"title", std::move(title)},
                {"summary", std::move(summary)},
                {"language", std::move(language)},
                {"topics", ui::JsonArray(topics.begin(), topics.end())},
                {"level", std::move(level)},
                {"validity", std::move(validity)},
                {"isFeatured", isFeatured},
                {"submit", true}}),
        &ForumOpened::fromJson,
        {"/forum/ListGuides", "/forum/GetRelatedGuides", "/forum/GetGuide", "/forum/GetThread"});
}

ui::Future<void> ForumApi::saveGuideEdits(ui::Json body) const {
    return mutate<void>(
        "/forum/SaveGuide", std::move(body), [](const ui::Json& reply) { ForumOpened::fromJson(reply); },
        guideAndHomeReads);
}

ui::Future<void> ForumApi::setGuideCredit(std::string guideId, bool hideName, bool withdraw) const {
    return mutate<void>(
        "/forum/SetGuideCredit",
        bodyOf({{"guideId", std::move(guideId)}, {"hideName", hideName}, {"withdraw", withdraw}}), {},
        guideReads);
}

ui::Future<void> ForumApi::setGuideState(std::string guideId, std::string state) const {
    return mutate<void>("/forum/SetGuideState",
                        bodyOf({{"guideId", std::move(guideId)}, {"state", std::move(state)}}), {},
                        guideReads);
}

ui::Future<void> ForumApi::approveGuide(std::string guideId) const {
    return mutate<void>("/forum/ApproveGuide", bodyOf({{"guideId", std::move(guideId)}}), {}, guideReads);
}

ui::Future<void> ForumApi::setBoardModerator(std::string boardId, std::string username,
                                             bool moderator) const {
    return mutate<void>(
        "/forum/SetBoardModerator",
        bodyOf(
            {{"boardId", std::move(boardId)}, {"username", std::move(username)}, {"moderator", moderator}}),
        {}, {"/forum/GetBoardModerators", "/forum/GetBoard", "/forum/GetThread"});
}

// --- forum writes

ui::Future<ForumWritten> ForumApi::createThread(std::string boardId, std::string title, std::string text,
                                                ui::Json poll) const {
    return mutate<ForumWritten>("/forum/CreateThread",
                                bodyOf({{"boardId", std::move(boardId)},
                                        {"title", std::move(title)},
                                        {"text", std::move(text)},
                                        {"poll", std::move(poll)}}),
                                &ForumWritten::fromJson, forumReads);
}

ui::Future<ForumWritten> ForumApi::reply(std::string threadId, std::string text,
                                         std::optional<std::string> replyToPostId) const {
    return mutate<ForumWritten>("/forum/Reply",
                                bodyOf({{"threadId", std::move(threadId)},
                                        {"text", std::move(text)},
                                        {"replyToPostId", orNull(replyToPostId)}}),
                                &ForumWritten::fromJson, forumReads);
}

ui::Future<void> ForumApi::editPost(std::string postId, std::string text) const {
    return mutateForum(
        "/forum/EditPost",
        bodyOf({{"postId", std::move(postId)}, {"text", std::move(text)}, {"title", nullptr}}));
}

ui::Future<void> ForumApi::deletePost(std::string postId, std::string reason) const {
    return mutateForum("/forum/DeletePost",
                       bodyOf({{"postId", std::move(postId)}, {"reason", std::move(reason)}}));
}

ui::Future<void> ForumApi::restorePost(std::string postId) const {
    return mutateForum("/forum/RestorePost", bodyOf({{"postId", std::move(postId)}}));
}

ui::Future<void> ForumApi::setPostBookmark(std::string postId, bool saved) const {
    return mutateForum("/forum/SetPostBookmark", bodyOf({{"postId", std::move(postId)}, {"saved", saved}}));
}

ui::Future<void> ForumApi::markAnswer(std::string threadId, std::string postId) const {
    return mutateForum("/forum/MarkAnswer",
                       bodyOf({{"threadId", std::move(threadId)}, {"postId", std::move(postId)}}));
}

ui::Future<ForumPoll> ForumApi::vote(std::string pollId, std::vector<std::string> optionIds) const {
    return mutate<ForumPoll>("/forum/Vote",
                             bodyOf({{"pollId", std::move(pollId)},
                                     {"optionIds", ui::JsonArray(optionIds.begin(), optionIds.end())}}),
                             &ForumPoll::fromJson, forumReads);
}

ui::Future<void> ForumApi::renameThread(std::string threadId, std::string title) const {
    return mutateForum("/forum/RenameThread",
                       bodyOf({{"threadId", std::move(threadId)}, {"title", std::move(title)}}));
}

ui::Future<void> ForumApi::deleteThread(std::string threadId, std::string reason) const {
    return mutateForum("/forum/DeleteThread",
                       bodyOf({{"threadId", std::move(threadId)}, {"reason", std::move(reason)}}));
}

ui::Future<void> ForumApi::restoreThread(std::string threadId) const {
    return mutateForum("/forum/RestoreThread", bodyOf({{"threadId", std::move(threadId)}}));
}

ui::Future<void> ForumApi::setThreadState(std::string threadId, const ThreadStateChange& change) const {
    return mutateForum("/forum/SetThreadState", bodyOf({{"threadId", std::move(threadId)},
                                                        {"isPinned", orNull(change.isPinned)},
                                                        {"isLocked", orNull(change.isLocked)},
                                                        {"isArchived", orNull(change.isArchived)},
                                                        {"feedbackStatus", orNull(change.feedbackStatus)}}));
}

ui::Future<void> ForumApi::setThreadNotifications(std::string threadId, std::string level) const {
    return mutateForum("/forum/SetThreadNotifications",
                       bodyOf({{"threadId", std::move(threadId)}, {"level", std::move(level)}}));
}

ui::Future<void> ForumApi::followThread(std::string threadId, bool follow) const {
    return mutateForum("/forum/FollowThread",
                       bodyOf({{"threadId", std::move(threadId)}, {"follow", follow}}));
}

ui::Future<void> ForumApi::favoriteBoard(std::string boardId, bool favorite) const {
    return mutateForum("/forum/FavoriteBoard",
                       bodyOf({{"boardId", std::move(boardId)}, {"favorite", favorite}}));
}

ui::Future<void> ForumApi::markBoardRead(std::string boardId) const {
    return mutateForum("/forum/MarkBoardRead", bodyOf({{"boardId", std::move(boardId)}}));
}

ui::Future<void> ForumApi::resolveReport(std::string reportId, std::string reason, bool removePost) const {
    return afterWrite(mutateForum("/forum/ResolveReport", bodyOf({{"reportId", std::move(reportId)},
                                                                  {"removePost", removePost},
                                                                  {"reason", std::move(reason)}})),
                      [] { invalidateReads("/forum/GetReports"); });
}

// --- federation writes

ui::Future<std::string> ForumApi::createFederation(std::string name, std::string description,
                                                   std::string joinPolicy,
                                                   std::string boardVisibility) const {
    return mutate<std::string>("/federation/CreateFederation",
                               bodyOf({{"name", std::move(name)},
                                       {"description", std::move(description)},
                                       {"countryId", nullptr},
                                       {"joinPolicy", std::move(joinPolicy)},
                                       {"boardVisibility", std::move(boardVisibility)}}),
                               &textReply, federationReads);
}

ui::Future<void> ForumApi::updateFederation(std::string federationId, std::string description,
                                            std::string joinPolicy) const {
    return mutateFederation("/federation/UpdateFederation", bodyOf({{"federationId", std::move(federationId)},
                                                                    {"description", std::move(description)},
                                                                    {"joinPolicy", std::move(joinPolicy)}}));
}

ui::Future<void> ForumApi::disbandFederation(std::string federationId) const {
    return mutateFederation("/federation/DisbandFederation",
                            bodyOf({{"federationId", std::move(federationId)}}));
}

ui::Future<std::string> ForumApi::joinFederation(std::string federationId) const {
    return mutate<std::string>("/federation/JoinFederation",
                               bodyOf({{"federationId", std::move(federationId)}, {"message", nullptr}}),
                               &textReply, federationReads);
}

ui::Future<void> ForumApi::leaveFederation(std::string federationId) const {
    return mutateFederation("/federation/LeaveFederation",
                            bodyOf({{"federationId", std::move(federationId)}}));
}

ui::Future<void> ForumApi::inviteToFederation(std::string federationId, std::string username) const {
    return mutateFederation(
        "/federation/InviteToFederation",
        bodyOf({{"federationId", std::move(federationId)}, {"username", std::move(username)}}));
}

ui::Future<void> ForumApi::answerApplication(std::string memberId, bool accept) const {
    return mutateFederation("/federation/AnswerApplication",
                            bodyOf({{"memberId", std::move(memberId)}, {"accept", accept}}));
}

ui::Future<void> ForumApi::setFederationRole(std::string memberId, std::string role) const {
    return mutateFederation("/federation/SetFederationRole",
                            bodyOf({{"memberId", std::move(memberId)}, {"role", std::move(role)}}));
}

ui::Future<void> ForumApi::removeFederationMember(std::string memberId, bool ban) const {
    return mutateFederation("/federation/RemoveFederationMember",
                            bodyOf({{"memberId", std::move(memberId)}, {"ban", ban}}));
}

ui::Future<std::string> ForumApi::addFederationBoard(std::string federationId, std::string name,
                                                     std::string description, std::string visibility) const {
    return mutate<std::string>("/federation/AddFederationBoard",
                               bodyOf({{"federationId", std::move(federationId)},
                                       {"name", std::move(name)},
                                       {"description", std::move(description)},
                                       {"visibility", std::move(visibility)}}),
                               &textReply, federationReads);
}

ui::Future<void> ForumApi::updateFederationBoard(std::string boardId, std::string name,
                                                 std::string description, std::string visibility,
                                                 bool isArchived) const {
    return afterWrite(
        mutateFederation("/federation/UpdateFederationBoard", bodyOf({{"boardId", std::move(boardId)},
                                                                      {"name", std::move(name)},
                                                                      {"description", std::move(description)},
                                                                      {"visibility", std::move(visibility)},
                                                                      {"isArchived", isArchived}})),
        [] { invalidateReads(forumReads); });
}

// --- uploads

ui::Future<ui::JsonObject> ForumApi::uploadAttachment(ApiMultipartFile file,
                                                      std::optional<std::string> boardId,
                                                      std::optional<std::string> threadId) const {
    std::vector<std::pair<std::string, std::string>> fields;
    if (boardId) fields.emplace_back("BoardId", std::move(*boardId));
    if (threadId) fields.emplace_back("ThreadId", std::move(*threadId));
    return apiPost<ui::JsonObject>(
        "/forum/UploadAttachment",
        {.body = upload(std::move(file), std::move(fields)), .decode = &rawObjectOf});
}

ui::Future<std::string> ForumApi::uploadGuideCover(std::string guideId, ApiMultipartFile file) const {
    return dropAfter(apiPost<std::string>("/forum/UploadGuideCover",
                                          {.body = upload(std::move(file), {{"GuideId", std::move(guideId)}}),
                                           .decode = &readCoverUrl}),
                     guideAndHomeReads);
}

}  // namespace hv
