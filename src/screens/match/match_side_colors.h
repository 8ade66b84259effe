#pragma once
// Two display colours that tell the sides apart: candidate pairs (one colour of each side) are tried by
// increasing sum of their positions in the lists, and the first pair far enough apart wins; otherwise
// the first candidates (orange for an empty list) are pushed apart in lightness.
//
//   SidePair<std::string> colors = matchSideColors({"#1C64E1"}, {"#FF301F", "#FFFFFF"});

#include <optional>
#include <string>
#include <vector>

#include "src/screens/match/match_scoreboard.h"

namespace hv {

inline constexpr const char* kOrangeHex = "#FF9508";

// Candidates that do not read as colours are skipped.
SidePair<std::string> matchSideColors(const std::vector<std::optional<std::string>>& homeCandidates,
                                      const std::vector<std::optional<std::string>>& awayCandidates);

}  // namespace hv
