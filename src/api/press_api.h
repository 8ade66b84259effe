#pragma once
// A club's press releases and their comments. Titles and texts are checked against their limits
// before anything is sent.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "src/api/errors.h"
#include "src/api/models/press.g.h"
#include "toolkit/core/future.h"

namespace hv {

// A press title or text that is empty or too long; its message is translated.
class PressLengthError : public HvError {
public:
    explicit PressLengthError(std::string message) : HvError(std::move(message), "PressLengthError") {}
};

// Throws PressLengthError (the text of `messageKey` with the placeholder max) unless the value, trimmed
// of white space at both ends, holds 1 to `max` UTF-16 units. The value itself is sent untrimmed.
void requirePressTextLength(std::string_view value, std::size_t max, std::string_view messageKey);

class PressApi {
public:
    static constexpr std::size_t titleLimit = 100;
    static constexpr std::size_t textLimit = 4000;

    ui::Future<PressFeed> getTeamPosts(std::string teamId) const;
    ui::Future<PressPost> getPost(std::string postId) const;
    ui::Future<CommentThread> getComments(std::string postId, std::optional<std::string> afterId) const;
    // The new post's id as text ("" when the reply is null).
    ui::Future<std::string> createPost(std::string teamId, std::string title, std::string text) const;
    ui::Future<void> editPost(std::string postId, std::string title, std::string text) const;
    ui::Future<void> deletePost(std::string postId) const;
    ui::Future<void> sendComment(std::string replyTo, std::string text) const;
    ui::Future<void> editComment(std::string commentId, std::string text) const;
    ui::Future<void> deleteComment(std::string commentId) const;
};

}  // namespace hv
