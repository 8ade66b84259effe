#pragma once
// The small view through which the post-game analysis panels read a MatchAnalysis: per side its
// colour, its analysis and its opponent's, the players' names and the player impact rows.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/match.g.h"
#include "src/api/models/match_analysis.g.h"

namespace hv {

// A player's names as the analysis shows them: "First Last" (trimmed) and the last name (the first
// name when there is no last name).
struct AnalysisPlayer {
    std::string fullName;
    std::string shortName;
    bool operator==(const AnalysisPlayer&) const = default;
};
AnalysisPlayer analysisPlayerOf(const MatchPlayerStatsPlayer& player);

// "PointGuard" gives "PG", "ShootingGuard" "SG", "SmallForward" "SF", "PowerForward" "PF", "Center"
// "C"; any other text, or none, gives none.
std::optional<std::string> positionAbbreviation(const std::optional<std::string>& position);

// One row of the player impact table.
struct PlayerImpactRow {
    std::string playerId;
    std::string fullName;
    std::optional<std::string> position;  // the abbreviation
    JsNum minutes;
    JsNum plusMinus;
    bool operator==(const PlayerImpactRow&) const = default;
};
// One row per player with minutes above 0, most minutes first, ties by plus-minus, highest first.
std::vector<PlayerImpactRow> playerImpactRows(const std::vector<MatchPlayerStats>& players);

// A colour text "#RRGGBB" as 0xAARRGGBB; the fixed orange 0xFFFF9508 when there is none or it does
// not read.
std::uint32_t analysisSideColor(const std::optional<std::string>& colorText);

struct AnalysisSideInput {
    std::optional<std::string> colorText;
    std::vector<MatchPlayerStats> players;
};

struct AnalysisSideView {
    std::uint32_t color = 0xFFFF9508;
    MatchAnalysisSide side;      // an empty side when the analysis has none for this team index
    MatchAnalysisSide opponent;  // likewise for the other side
    std::map<std::string, AnalysisPlayer> names;
    std::vector<PlayerImpactRow> impact;
};

// The home side view (team index 0) first, then the away side view (team index 1).
std::array<AnalysisSideView, 2> buildAnalysisView(const MatchAnalysis& analysis,
                                                  const AnalysisSideInput& home,
                                                  const AnalysisSideInput& away);

}  // namespace hv
