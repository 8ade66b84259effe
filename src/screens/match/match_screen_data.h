#pragma once
// The facts of a match page beside the viewer's timeline: the two sides with their identity, statistics,
// rosters and box scores, the competition's label and the base scoreboard shown before the viewer has
// chunks. These are the rules the match data controller applies to its reads.
//
//   MatchDetailSides sides = matchDetailSides(detail);
//   ScoreboardData board = scoreboardFromDetail(detail, away, home, nowMs);

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/models/match.g.h"
#include "src/api/models/player.g.h"
#include "src/api/models/team.g.h"
#include "src/api/models/team_card.g.h"
#include "src/api/read_failures.h"
#include "src/screens/match/match_scoreboard.h"

namespace hv {

// The two sides of a match detail: home is the team flagged home, else the second listed, else the
// first; away the team flagged away, else the first whose id differs from home's, else the first.
struct MatchDetailSides {
    std::optional<MatchTeamRef> away;
    std::optional<MatchTeamRef> home;
};
MatchDetailSides matchDetailSides(const MatchDetail& detail);

// A side's identity read from its team card (and, for clubs, its managed-team record).
struct TeamBadge {
    std::optional<std::string> logo;
    std::string color = "#FF9508";
    std::vector<std::optional<std::string>> colors = {std::string("#FF9508")};
    std::optional<std::string> countryId;
    std::optional<std::string> teamType;
    bool managed = false;
};

// The ten colour candidates of a side in their order: the club's primary colour, the card's accent, the
// club's secondary and tertiary colours, then the home and away jersey colours.
std::vector<std::optional<std::string>> teamBadgeColorCandidates(const TeamCardData& card,
                                                                 const std::optional<ManagedTeamInfo>& managed);
// The first candidate that is not blank, lifted to lightness 0.4; orange when none.
std::string teamBadgeColor(const std::vector<std::optional<std::string>>& candidates);
TeamBadge teamBadgeOf(const TeamCardData& card, const std::optional<ManagedTeamInfo>& managed);

// One side of the match page.
struct MatchTeamData {
    MatchSide side = MatchSide::home;
    MatchTeamRef ref;
    std::string name;
    std::string initials;
    std::optional<std::string> logo;
    std::string color = "#FF9508";
    std::vector<std::optional<std::string>> colors;
    std::optional<std::string> countryId;
    std::optional<std::string> teamType;
    bool managed = false;
    std::vector<MatchPlayerStats> playerStats;
    std::vector<ApiPlayer> roster;
    std::optional<MatchTeamRatings> ratings;
    std::optional<MatchMatchupRatings> matchupRatings;
    std::optional<double> effort;
    std::vector<MatchRosterEntry> rosterEntries;
    std::vector<BoxScoreEntry> boxEntries;
    PanelRead rosterRead;
    std::optional<MatchTeamStatLine> statLine;
};

// The face of a statistics line: its own eight parts when all are present, else the roster player's.
std::optional<PlayerFaceParts> statsLineFace(const MatchPlayerStats& line, const std::vector<ApiPlayer>& roster);
// One entry per statistics line; without statistics, one per roster player with 0 assists.
std::vector<MatchRosterEntry> matchRosterEntries(const std::vector<MatchPlayerStats>& stats,
                                                 const std::vector<ApiPlayer>& roster);
std::vector<BoxScoreEntry> matchBoxEntries(const std::vector<MatchPlayerStats>& stats,
                                           const std::vector<ApiPlayer>& roster);

// What the competition label reads of a competition record.
struct CompetitionFacts {
    std::string type;
    std::optional<std::string> countryId;
    std::optional<double> level;
    std::optional<std::string> ageCategory;
};
// The label of a match's competition (or of its match type without one).
std::string matchCompetitionLabel(const std::optional<CompetitionFacts>& competition, std::string_view matchType);

// The base state of a side, before the viewer fills the live values.
MatchTeamState teamStateOf(const MatchTeamData& side, std::string color);
// The base scoreboard of a match: both side colours told apart, "0:00" and the played periods (at least
// 4) for a final result, else "12:00" in period 1.
ScoreboardData scoreboardFromDetail(const MatchDetail& detail, const MatchTeamData& away, const MatchTeamData& home,
                                    std::int64_t nowMs);

}  // namespace hv
