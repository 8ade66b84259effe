#include "src/api/press_api.h"

#include <QString>

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"
#include "src/i18n/translate.h"

namespace hv {

namespace {

const std::vector<std::string> postReads{"/press/GetTeamPosts", "/press/GetPost"};

// White space as a script runtime trims it (spaces, line terminators and the byte-order mark).
bool isTrimmedSpace(char16_t unit) {
    return unit == 0x09 || unit == 0x0A || unit == 0x0B || unit == 0x0C || unit == 0x0D || unit == 0x20 ||
           unit == 0xA0 || unit == 0x1680 || (unit >= 0x2000 && unit <= 0x200A) || unit == 0x2028 ||
           unit == 0x2029 || unit == 0x202F || unit == 0x205F || unit == 0x3000 || unit == 0xFEFF;
}

std::size_t trimmedLength(std::string_view value) {
    const QString text = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmedSpace(text.at(begin).unicode())) ++begin;
    while (end > begin && isTrimmedSpace(text.at(end - 1).unicode())) --end;
    return static_cast<std::size_t>(end - begin);
}

std::string readPostId(const ui::Json& reply) {
    if (reply.isNull()) return {};
    return reply.isString() ? reply.asString() : jsonValueText(reply);
}

template <class F>
auto checked(F send) -> decltype(send()) {
    using Result = decltype(send());
    try {
        return send();
    } catch (const PressLengthError&) {
        return Result::error(std::current_exception());
    }
}

}  // namespace

void requirePressTextLength(std::string_view value, std::size_t max, std::string_view messageKey) {
    const std::size_t length = trimmedLength(value);
    if (length >= 1 && length <= max) return;
    throw PressLengthError(translate(messageKey, {{"max", std::to_string(max)}}));
}

ui::Future<PressFeed> PressApi::getTeamPosts(std::string teamId) const {
    return readPost<PressFeed>("/press/GetTeamPosts",
                               bodyOf({{"teamId", std::move(teamId)}, {"lastPostId", nullptr}}),
                               {.decode = &PressFeed::fromJson});
}

ui::Future<PressPost> PressApi::getPost(std::string postId) const {
    return readPost<PressPost>("/press/GetPost", bodyOf({{"postId", std::move(postId)}}),
                               {.decode = &PressPost::fromJson});
}

ui::Future<CommentThread> PressApi::getComments(std::string postId,
                                                std::optional<std::string> afterId) const {
    return readPost<CommentThread>(
        "/press/GetComments",
        bodyOf({{"postId", std::move(postId)}, {"afterId", afterId ? ui::Json(*afterId) : ui::Json()}}),
        {.decode = &CommentThread::fromJson});
}

ui::Future<std::string> PressApi::createPost(std::string teamId, std::string title, std::string text) const {
    return checked([&] {
        requirePressTextLength(title, titleLimit, "team.pressTitleLengthError");
        requirePressTextLength(text, textLimit, "team.pressPostLengthError");
        return dropAfter(
            apiPost<std::string>("/press/CreatePost", {.body = bodyOf({{"teamId", std::move(teamId)},
                                                                       {"title", std::move(title)},
                                                                       {"text", std::move(text)}}),
                                                       .decode = &readPostId}),
            postReads);
    });
}

ui::Future<void> PressApi::editPost(std::string postId, std::string title, std::string text) const {
    return checked([&] {
        requirePressTextLength(title, titleLimit, "team.pressTitleLengthError");
        requirePressTextLength(text, textLimit, "team.pressPostLengthError");
        return dropAfter(apiPost<void>("/press/EditPost", {.body = bodyOf({{"postId", std::move(postId)},
                                                                           {"title", std::move(title)},
                                                                           {"text", std::move(text)}})}),
                         postReads);
    });
}

ui::Future<void> PressApi::deletePost(std::string postId) const {
    return dropAfter(apiPost<void>("/press/DeletePost", {.body = bodyOf({{"postId", std::move(postId)}})}),
                     postReads);
}

ui::Future<void> PressApi::sendComment(std::string replyTo, std::string text) const {
    return checked([&] {
        requirePressTextLength(text, textLimit, "team.pressCommentLengthError");
        return dropAfter(
            apiPost<void>("/press/SendComment",
                          {.body = bodyOf({{"replyTo", std::move(replyTo)}, {"text", std::move(text)}})}),
            {"/press/GetComments"});
    });
}

ui::Future<void> PressApi::editComment(std::string commentId, std::string text) const {
    return checked([&] {
        requirePressTextLength(text, textLimit, "team.pressCommentLengthError");
        return dropAfter(
            apiPost<void>("/press/EditComment",
                          {.body = bodyOf({{"commentId", std::move(commentId)}, {"text", std::move(text)}})}),
            {"/press/GetComments"});
    });
}

ui::Future<void> PressApi::deleteComment(std::string commentId) const {
    return dropAfter(
        apiPost<void>("/press/DeleteComment", {.body = bodyOf({{"commentId", std::move(commentId)}})}),
        {"/press/GetComments"});
}

}  // namespace hv
