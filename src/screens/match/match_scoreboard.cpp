#include "src/screens/match/match_scoreboard.h"

namespace hv {

ScoreboardData ScoreboardData::copyWith(Changes changes) const {
    ScoreboardData out = *this;
    if (changes.away) out.away = std::move(*changes.away);
    if (changes.home) out.home = std::move(*changes.home);
    if (changes.clock) out.clock = std::move(*changes.clock);
    if (changes.quarter) out.quarter = *changes.quarter;
    if (changes.clearEntranceRemaining) out.entranceRemaining.reset();
    else if (changes.entranceRemaining) out.entranceRemaining = changes.entranceRemaining;
    if (changes.clearBreakKind) out.breakKind.reset();
    else if (changes.breakKind) out.breakKind = std::move(changes.breakKind);
    if (changes.clearShotClock) out.shotClock.reset();
    else if (changes.shotClock) out.shotClock = changes.shotClock;
    if (changes.clearPossession) out.possession.reset();
    return out;
}

std::optional<std::string> positionAbbreviation(std::string_view position) {
    if (position == "PointGuard") return "PG";
    if (position == "ShootingGuard") return "SG";
    if (position == "SmallForward") return "SF";
    if (position == "PowerForward") return "PF";
    if (position == "Center") return "C";
    return std::nullopt;
}

}  // namespace hv
