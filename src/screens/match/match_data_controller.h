#pragma once
// The facts of one match for the match page: both sides with their identity, statistics and rosters, the
// competition, the date and the stage, read together into one immutable MatchScreenData. The controller
// keeps the previous data on screen while it reads the same match again and reports a failed load as a
// message.
//
//   MatchDataController controller;
//   controller.sync(matchId, "en", reloadCounter);   // on every build of the page
//   const MatchDataState& state = controller.state();

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "src/api/competition_branding.h"
#include "src/api/models/match.g.h"
#include "src/api/models/player.g.h"
#include "src/api/models/team.g.h"
#include "src/api/models/team_card.g.h"
#include "src/api/read_failures.h"
#include "src/components/match_cards/match_display_status.h"
#include "src/screens/match/match_screen_data.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"

namespace hv {

// The reads the controller uses; each can be replaced (tests pass fakes).
struct MatchDataReads {
    std::function<ui::Future<MatchDetail>(std::string matchId)> getMatch;
    std::function<ui::Future<MatchPlayersStats>(std::string matchId)> getPlayersStats;
    std::function<ui::Future<MatchBoxScore>(std::string matchId)> getBoxScore;
    std::function<ui::Future<TeamCardData>(std::string teamId)> getTeamCard;
    std::function<ui::Future<ManagedTeamInfo>(std::string teamId)> getManagedTeam;
    std::function<ui::Future<std::vector<ApiPlayer>>(std::string teamId)> getAllTeamPlayers;
    std::function<ui::Future<ResolvedCompetitionBranding>(std::string matchType,
                                                          std::optional<CompetitionBranding> branding)>
        resolveBranding;
    std::function<ui::Future<MatchMoments>(std::string matchId)> getMatchMoments;

    // The reads of the game's API.
    static MatchDataReads defaults();
};

struct MatchScreenData {
    std::string matchId;
    MatchDetail detail;  // with its competition branding replaced by the resolved one
    MatchDisplayStatus status = MatchDisplayStatus::upcoming;
    MatchTeamData away;
    MatchTeamData home;
    ScoreboardData scoreboard;
    std::string competitionLabel;
    std::optional<std::string> stageLabel;
    std::string dateLabel;
    std::string shortDate;
    bool hasPlayerStats = false;
    bool hasRatings = false;
    PanelRead playersStatsRead;
    PanelRead boxScoreRead;
    std::vector<MatchMoment> moments;

    const MatchTeamData& operator[](MatchSide side) const { return side == MatchSide::away ? away : home; }
};

struct MatchDataState {
    bool loading = true;
    std::optional<std::string> error;
    std::optional<MatchScreenData> data;
};

// Reads everything the match page shows of match `matchId`; fails only when the match itself cannot be
// read. `nowMs` decides the match's display status.
ui::Future<MatchScreenData> buildMatchScreenData(MatchDataReads reads, std::string matchId, std::int64_t nowMs);

class MatchDataController : public ui::ChangeNotifier {
public:
    explicit MatchDataController(MatchDataReads reads = MatchDataReads::defaults());
    ~MatchDataController() override;

    const MatchDataState& state() const { return state_; }

    // Loads when the match, the language or the reload revision changed, or nothing was loaded yet.
    void sync(std::optional<std::string> matchId, std::optional<std::string> language, int reloadRevision);
    // Reads again; the same match in the same language keeps its data on screen while it reads.
    void load();
    void dispose() override;

private:
    MatchDataReads reads_;
    MatchDataState state_;
    std::optional<std::string> matchId_;
    std::optional<std::string> language_;
    int reloadRevision_ = 0;
    std::optional<std::string> loadKey_;
    std::uint64_t generation_ = 0;
    bool disposed_ = false;
    ui::Liveness liveness_;
};

}  // namespace hv
