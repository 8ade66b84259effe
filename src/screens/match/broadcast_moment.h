#pragma once
// The broadcast moment of the current play: the banner the live statistics show over the court (a
// kind, a title and a line, the side's label and colour).
//
//   std::optional<BroadcastMoment> moment = eventMoment(event, {.shortNames = names, ...});

#include <map>
#include <optional>
#include <string>

#include "src/api/models/match_chunk.g.h"
#include "src/screens/match/narration/narration_talk.h"

namespace hv {

enum class BroadcastMomentKind {
    score,
    block,
    steal,
    foul,
    timeout,
    substitution,
    period,
    finalWhistle,
    tipoff
};

struct BroadcastMoment {
    std::string id;  // "moment-" and the event's sequence index
    std::string clock;
    BroadcastMomentKind kind = BroadcastMomentKind::score;
    std::string sideLabel;
    std::string title;
    std::string text;
    // Whether the text is a catalogue text (false for a player's name or a told phrase).
    bool detailLocalize = true;
    std::optional<std::string> meta;
    std::string icon;
    std::optional<MatchSide> side;
    std::string color;  // "#RRGGBB"
    bool operator==(const BroadcastMoment&) const = default;
};

struct EventMomentContext {
    const std::map<std::string, std::string>& shortNames;
    std::optional<MatchSide> side;  // the event's side
    const std::map<MatchSide, std::string>& teamNames;
    const std::map<MatchSide, std::string>& sideColors;
};

// The moment of an event, or none for an event that makes no banner (a plain miss, a rebound ...).
std::optional<BroadcastMoment> eventMoment(const MatchChunkEvent& event, const EventMomentContext& context);

}  // namespace hv
