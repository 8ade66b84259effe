#pragma once
// Crowd reactions of the match scene: the emoji that fans post in a match's chat room become short
// reactions of the crowd. A reaction carries the message id (each message reacts once), its emoji and
// when it came.
//
//   auto emoji = crowdReactionEmoji("Yes!! 🔥🔥");   // {"🔥", "🔥"}

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

struct CrowdReaction {
    std::string messageId{};
    std::vector<std::string> emoji{};
    std::int64_t atMs = 0;
    friend bool operator==(const CrowdReaction&, const CrowdReaction&) = default;
};

inline constexpr std::size_t kCrowdReactionLimit = 12;

// The emoji of a text in order, each with its modifiers and joined parts (a flag is one emoji).
std::vector<std::string> crowdReactionEmoji(std::string_view text);

struct CrowdReactionRules {
    std::function<std::vector<std::string>(std::string_view content)> emojiOf = crowdReactionEmoji;
    std::function<CrowdReaction(std::string messageId, std::vector<std::string> emoji, std::int64_t atMs)> build =
        [](std::string messageId, std::vector<std::string> emoji, std::int64_t atMs) {
            return CrowdReaction{std::move(messageId), std::move(emoji), atMs};
        };
    // The list with the reaction added: unchanged without emoji or for a message already listed;
    // otherwise appended, keeping the last 12.
    std::function<std::vector<CrowdReaction>(const std::vector<CrowdReaction>&, const CrowdReaction&)> remember =
        rememberCrowdReaction;

    static std::vector<CrowdReaction> rememberCrowdReaction(const std::vector<CrowdReaction>& list,
                                                            const CrowdReaction& reaction);
};

}  // namespace hv
