#pragma once
// PlayerApi: the reads of one player ("/player/": the player, career, records and rankings, game
// log and splits, history, salary, injuries and transfers, shirt numbers, national-team adverts) and
// the writes that change a player (face, quote, nickname, shirt number, dismissal).
//
// After a successful write the player's cached reads (and those of the team, market and auction
// pages that show him) are dropped and the player-change listeners are told.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "src/api/endpoint_base.h"
#include "src/api/models/auction.g.h"
#include "src/api/models/country.g.h"
#include "src/api/models/player.g.h"
#include "src/api/models/player_extras.g.h"
#include "src/api/models/player_history.g.h"

namespace hv {

// The competition kinds of a career when the caller names none.
std::vector<std::string> defaultCareerCategories();

class PlayerApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    ui::Future<ApiPlayer> getPlayer(std::string playerId) const;
    // A page of 30 players of a team; "sort" and "offset" only when the filter has them.
    ui::Future<std::vector<ApiPlayer>> getPlayers(PlayerFilter filter) const;
    ui::Future<PlayerCareer> getCareer(std::string playerId,
                                       std::vector<std::string> categories = defaultCareerCategories()) const;
    ui::Future<PlayerRecords> getRecords(std::string playerId, std::vector<std::string> categories) const;
    ui::Future<PlayerRankings> getPlayerRankings(std::string playerId, std::string seasonId) const;
    ui::Future<PlayerBestPerformances> getBestPerformances(std::string playerId) const;
    ui::Future<SalaryProjection> getSalaryProjection(std::string playerId) const;
    // Always asks the server.
    ui::Future<TransferEstimate> getTransferEstimate(std::string playerId) const;
    // Always asks the server: the earlier answers are dropped first.
    ui::Future<std::vector<PlayerNumberOption>> getNumberOptions(std::string playerId) const;
    ui::Future<std::vector<NationalTeamAd>> getPlayerNationalTeamAd(std::string playerId) const;
    // Every competition kind, national teams and scrimmages included.
    ui::Future<PlayerGameLog> getGameLog(std::string playerId, std::string seasonId) const;
    ui::Future<PlayerSplitStats> getSplitStats(std::string playerId) const;
    ui::Future<std::vector<PlayerHistoryEntry>> getPlayerHistory(std::string playerId) const;
    ui::Future<std::vector<PlayerSeasonSalary>> getSalaryHistory(std::string playerId) const;
    ui::Future<std::vector<PlayerInjuryHistoryEntry>> getInjuryHistory(std::string playerId) const;
    ui::Future<std::vector<PlayerInjuryRecoveryDay>> getInjuryRecovery(std::string injuryId) const;
    // A page of 30 transfers.
    ui::Future<std::vector<PlayerTransferHistoryEntry>> getTransferHistory(std::string playerId,
                                                                           std::int64_t offset = 0) const;

    ui::Future<void> updatePlayerAvatar(std::string playerId, ApiPlayerAvatar avatar) const;
    // Also drops the club's tactic, training and staff reads and signals an economy change.
    ui::Future<void> firePlayer(std::string playerId) const;
    ui::Future<void> updatePlayerQuote(std::string playerId, std::optional<std::string> quote) const;
    ui::Future<void> updatePlayerNickname(std::string playerId, std::optional<std::string> nickname) const;
    ui::Future<void> updatePlayerNumber(std::string playerId, std::int64_t number) const;
};

// PlayerSkillSharingApi: sharing a player's skills by link ("/playerskillsharing/"). The bodies and
// replies stay out of failure details and logs (the link is a secret of its own).
class PlayerSkillSharingApi : public EndpointObject {
public:
    using EndpointObject::EndpointObject;

    ui::Future<SkillSharing> getSharing(std::string playerId) const;
    ui::Future<SkillSharing> createLink(std::string playerId) const;
    ui::Future<SkillSharing> revokeLink(std::string playerId) const;
    ui::Future<SkillSharing> updateSharing(std::string playerId, bool isActive) const;

private:
    ui::Future<SkillSharing> send(std::string operation, ui::Json body) const;
};

}  // namespace hv
