#pragma once
// One row of the running play-by-play feed of a watched match, and the players it names. Rows are
// immutable values shared by pointer: a list that hands out the same row object again tells views that
// the row did not change.
//
//   PlayRowPtr row = std::make_shared<const PlayByPlayEvent>(PlayByPlayEvent{.id = "event-12", ...});

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/screens/match/narration/narration_talk.h"

namespace hv {

enum class PlayByPlayKind { commentary, gameover, miss, point, substitution };

struct PlayParticipant {
    std::string id;
    std::string name;  // never empty
    std::optional<MatchSide> side;
    bool operator==(const PlayParticipant&) const = default;
};

struct PlayByPlayEvent {
    std::optional<double> period;
    std::string eventType;
    std::string eventTypeLabel;
    std::optional<std::vector<PlayParticipant>> participants;
    // "event-" and the sequence index of the event the row tells, or "ceremony-<kind>-<start>".
    std::string id;
    std::string clock;
    PlayByPlayKind kind = PlayByPlayKind::commentary;
    std::optional<MatchSide> side;
    std::optional<std::string> actorName;
    std::string text;
    // True only on the plain rows of shots and free throws.
    bool isAttempt = false;
    std::optional<std::string> secondaryName;
    std::optional<std::string> note;
    std::optional<std::string> talkText;
    std::optional<std::string> talkMood;
    std::optional<std::string> celebration;
    std::optional<std::int64_t> points;
    bool hasFoul = false;
    // The timeline second of the row.
    std::optional<double> offsetSeconds;

    bool operator==(const PlayByPlayEvent&) const = default;
};

using PlayRowPtr = std::shared_ptr<const PlayByPlayEvent>;
using PlayRows = std::vector<PlayRowPtr>;
using PlayRowsPtr = std::shared_ptr<const PlayRows>;

}  // namespace hv
