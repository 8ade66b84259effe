#pragma once
// What the build-up panel and the match narration derive from a match's build-up.

#include <optional>
#include <string_view>

#include "src/api/models/match_build_up.g.h"
#include "src/screens/match/narration/narration_talk.h"

namespace hv {

// Whether the build-up has anything to show to a viewer: a rivalry, trash talk, a speaker or a
// challenge always; a televised match or a study by the opponent only to a manager of one of the
// two clubs. A missing build-up has none.
bool hasContent(const std::optional<MatchBuildUp>& buildUp, std::string_view homeTeamId,
                std::string_view awayTeamId, std::string_view viewingTeamId);

// The talk of the build-up seen from the two sides of the match, or null when there was no trash
// talk and no challenge of either side. Lines of neither side, and lines without a claim, give no
// claim.
std::optional<NarrationTalk> narrationTalk(const std::optional<MatchBuildUp>& buildUp,
                                           std::string_view homeTeamId, std::string_view awayTeamId);

}  // namespace hv
