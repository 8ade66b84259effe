#pragma once
// The scoreboard and box-score records the whole match viewer shares: one side's team state, the
// scoreboard, a pair of values by side, and the rows of the box score and the roster panel.
//
//   ScoreboardData board = scoreboardFromDetail(detail, away, home);
//   const MatchTeamState& home = board[MatchSide::home];

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "src/api/models/js_num.h"
#include "src/api/models/player.g.h"
#include "src/screens/match/narration/narration_talk.h"

namespace hv {

// One value per side.
template <class T>
struct SidePair {
    T away;
    T home;
    const T& operator[](MatchSide side) const { return side == MatchSide::away ? away : home; }
    friend bool operator==(const SidePair&, const SidePair&) = default;
};

struct MatchTeamState {
    std::string teamId;
    std::string name;
    std::optional<std::string> crest;
    std::optional<std::string> countryId;
    std::optional<std::string> teamType;
    std::string initials;
    double score = 0;
    std::optional<double> timeoutsLeft;
    double teamFouls = 0;
    bool inBonus = false;
    std::vector<std::optional<double>> periodPoints;
    std::optional<std::string> offenseStrategy;
    std::optional<std::string> defensiveStrategy;
    std::optional<std::string> predictionFocus;
    std::optional<std::string> predictionPace;
    std::optional<double> effort;
    std::string color;  // "#RRGGBB"
    friend bool operator==(const MatchTeamState&, const MatchTeamState&) = default;
};

struct ScoreboardData {
    MatchTeamState away;
    MatchTeamState home;
    std::string clock = "12:00";
    int quarter = 1;
    std::optional<int> entranceRemaining;
    std::optional<std::string> breakKind;
    std::string arenaName;
    std::optional<double> shotClock;
    std::optional<MatchSide> possession;

    const MatchTeamState& operator[](MatchSide side) const { return side == MatchSide::away ? away : home; }
    friend bool operator==(const ScoreboardData&, const ScoreboardData&) = default;

    // Each given value replaces its field; a clear flag empties its field and wins over a given value.
    // The arena is always kept; the possession can only be kept or cleared.
    struct Changes {
        std::optional<MatchTeamState> away;
        std::optional<MatchTeamState> home;
        std::optional<std::string> clock;
        std::optional<int> quarter;
        std::optional<int> entranceRemaining;
        bool clearEntranceRemaining = false;
        std::optional<std::string> breakKind;
        bool clearBreakKind = false;
        std::optional<double> shotClock;
        bool clearShotClock = false;
        bool clearPossession = false;
    };
    ScoreboardData copyWith(Changes changes) const;
};

struct ShotLine {
    double made = 0;
    double attempts = 0;
    friend bool operator==(const ShotLine&, const ShotLine&) = default;
};

// One player's row of the box score.
struct BoxScoreEntry {
    std::optional<double> starRating;
    bool injured = false;
    std::string playerId;
    std::optional<std::string> position;
    std::optional<std::string> courtPosition;
    std::string name;
    ShotLine fieldGoals;
    ShotLine threePointers;
    ShotLine freeThrows;
    double offensiveRebounds = 0;
    double totalRebounds = 0;
    double assists = 0;
    double turnovers = 0;
    double steals = 0;
    double blocks = 0;
    double fouls = 0;
    double points = 0;
    double minutes = 0;
    std::optional<PlayerFaceParts> face;
    friend bool operator==(const BoxScoreEntry&, const BoxScoreEntry&) = default;
};

// One player of the roster panel. The flag is left out of equality.
struct MatchRosterEntry {
    std::string playerId;
    std::optional<std::string> position;
    std::string name;
    std::optional<double> number;
    double assists = 0;
    bool flagged = false;
    std::optional<PlayerFaceParts> face;
    friend bool operator==(const MatchRosterEntry& a, const MatchRosterEntry& b) {
        return a.playerId == b.playerId && a.position == b.position && a.name == b.name && a.number == b.number &&
               a.assists == b.assists && a.face == b.face;
    }
};

// "PointGuard" "PG", "ShootingGuard" "SG", "SmallForward" "SF", "PowerForward" "PF", "Center" "C"; none for
// "None", an empty or an unknown position.
std::optional<std::string> positionAbbreviation(std::string_view position);

}  // namespace hv
