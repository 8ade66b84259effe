#pragma once
// The narration of a watched match: turns the released chunk events into play-by-play rows, oldest
// first. This form tells no play in its own words yet: every event but an "Assist" (which the shot it
// belongs to already names) is handed to the context's plain row, which it completes with the event's
// type, the type's label and the players it names.
//
//   PlayNarrator narrator(context);
//   PlayRowsPtr rows = narrator.narrate(visibleEvents);   // the same list object while nothing changed

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/match_chunk.g.h"
#include "src/i18n/translation_values.h"
#include "src/screens/match/match_chunks.h"
#include "src/screens/match/narration/narration_talk.h"
#include "src/screens/match/narration/play_by_play_event.h"

namespace hv {

// What is at stake in the match (the lines told at the tip-off and the verdict); its lines are not
// told yet, so it carries nothing but its identity.
struct StakesPlan {};

// The fixed inputs of one narration.
struct NarrationContext {
    std::map<std::string, std::string> names;  // player id to short name
    std::function<std::optional<MatchSide>(const MatchChunkEvent&)> sideOf;
    std::map<std::string, MatchSide> playerSides;
    std::function<std::optional<PlayByPlayEvent>(const MatchChunkEvent&)> baseRow;
    std::function<std::string(const std::string& eventType)> eventTypeLabel;
    std::shared_ptr<const StakesPlan> stakes;
    std::map<MatchSide, std::string> teamNames;
    std::shared_ptr<const NarrationTalk> talk;
    std::optional<MatchSide> mySide;
};

// A phrase of the "playByPlay" bank: its catalogue text holds variants separated by " | ", and the
// seed (the event's sequence index) picks one the same way on every device.
std::string playByPlayPhrase(const std::string& key, const TranslationParams& values, std::int64_t seed);

// The defender phrase of a shot: nothing for a blocked shot; else the "guarded" phrase on the primary
// defender (when it is not also the help defender) and the "helped" phrase on the help defender, each
// only for a defender with a short name, joined by a blank; none when neither applies.
std::optional<std::string> defenderPhrase(const MatchChunkEvent& event,
                                          const std::map<std::string, std::string>& shortNames);

// The players an event names (player1Id, then player2Id, no repeats) that have a name.
std::vector<PlayParticipant> participantsOf(const MatchChunkEvent& event, const NarrationContext& context);

class PlayNarrator {
public:
    explicit PlayNarrator(std::shared_ptr<const NarrationContext> context);

    // The rows of the given events (sorted by time), oldest first. Events already told keep their row
    // objects; an unchanged input returns the previous list object.
    PlayRowsPtr narrate(const std::vector<ChunkEventPtr>& events);

    const NarrationContext& context() const { return *context_; }

private:
    PlayRowPtr tell(const MatchChunkEvent& event) const;

    std::shared_ptr<const NarrationContext> context_;
    // The events told so far (held, so identity checks stay valid) and the row each one gave.
    std::vector<ChunkEventPtr> told_;
    std::vector<PlayRowPtr> rowOf_;
    PlayRowsPtr rows_ = std::make_shared<const PlayRows>();
};

}  // namespace hv
