#pragma once
// The build-up talk handed to the match narration: whether the clubs exchanged trash talk, the
// claims made in it and the coach persona's challenge, each seen from one side of the match.

#include <optional>
#include <string>
#include <vector>

namespace hv {

enum class MatchSide { home, away };

// One claim made in the build-up.
struct TalkClaim {
    MatchSide side = MatchSide::home;
    std::string claim;
    std::optional<std::string> playerId;
    std::optional<double> number;

    bool operator==(const TalkClaim&) const = default;
};

// The coach persona's challenge of the build-up.
struct TalkChallenge {
    MatchSide side = MatchSide::home;
    std::string kind;
    std::optional<std::string> playerId;
    double target = 0;

    bool operator==(const TalkChallenge&) const = default;
};

struct NarrationTalk {
    bool hasTrashTalk = false;
    std::vector<TalkClaim> claims;
    std::optional<TalkChallenge> challenge;

    bool operator==(const NarrationTalk&) const = default;
};

}  // namespace hv
