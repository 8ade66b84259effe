#pragma once
// The staged sequences of a match timeline (the entrance, the breaks, the end of the game) and the one
// on stage while it is shown.
//
//   MatchPresentation shown = MatchPresentation::start(plan);          // elapsed 0, playing
//   shown = shown.copyWith({.elapsed = 3.5});

#include <optional>
#include <string>
#include <vector>

#include "src/screens/match/match_chunks.h"
#include "toolkit/core/json.h"

namespace hv {

struct MatchPresentationPlan {
    std::string kind;  // "Entrance", "HalfTime", "QuarterBreak", "PostGame" or another ceremony kind
    double startsAt = 0;
    double endsAt = 0;  // where the game resumes; equal to startsAt for "PostGame"
    std::vector<std::string> homeLineup;
    std::vector<std::string> awayLineup;
    std::string id;  // kind, ":" and the start in whole milliseconds
    double duration = 0;
    std::optional<std::string> winner;  // "home" or "away", post-game only
    std::optional<bool> celebrate;

    // Doubles compare numerically, so a plan holding NaN never equals another.
    bool operator==(const MatchPresentationPlan&) const = default;
    std::string toString() const;
};

struct MatchPresentation {
    MatchPresentationPlan plan;
    double elapsed = 0;
    bool playing = true;

    static MatchPresentation start(const MatchPresentationPlan& plan,
                                   std::optional<double> duration = std::nullopt);

    struct Changes {
        std::optional<double> endsAt;
        std::optional<double> duration;
        std::optional<double> elapsed;
        std::optional<bool> playing;
    };
    MatchPresentation copyWith(const Changes& changes) const;

    bool operator==(const MatchPresentation&) const = default;
    ui::Json toJson() const;
};

// What the plan builder needs to know of the match.
struct PresentationContext {
    std::string matchType;
    std::string phase;
    std::optional<bool> isTieBreaker;
    bool operator==(const PresentationContext&) const = default;
};

// The staged sequences of the (dressed) loaded chunks, ordered by start, ids unique: one per ceremony
// ("Entrance" 32 s, "QuarterBreak" 28 s, "HalfTime" 100 s), an entrance when chunk 0 is loaded without
// one, and a "PostGame" at every final whistle (32 s, the winner by the score).
std::vector<MatchPresentationPlan> buildPresentationPlans(const MatchChunkMap& chunks,
                                                          const std::optional<PresentationContext>& context);

}  // namespace hv
