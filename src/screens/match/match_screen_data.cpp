#include "src/screens/match/match_screen_data.h"

#include "src/components/match_cards/match_display_status.h"
#include "src/i18n/i18n.h"
#include "src/screens/match/match_side_colors.h"
#include "src/theme/color_helpers.h"
#include "toolkit/core/script_text.h"

namespace hv {
namespace {

std::string fullName(std::string_view first, std::string_view last) {
    return std::string(ui::trimScriptWhiteSpace(std::string(first) + " " + std::string(last)));
}

const ApiPlayer* rosterPlayer(const std::vector<ApiPlayer>& roster, const std::string& id) {
    for (const ApiPlayer& p : roster) {
        if (p.id() == id) return &p;
    }
    return nullptr;
}

PlayerFaceParts faceOf(const ApiPlayer& p) {
    const ApiPlayer::Fields& f = p.fields();
    return PlayerFaceParts(PlayerFaceParts::Fields{f.skinColor, f.faceType, f.eyebrowType, f.eyeType, f.mouthType,
                                                   f.noseType, f.hairColor, f.hairType});
}

bool isBlank(const std::optional<std::string>& text) {
    return !text || ui::trimScriptWhiteSpace(*text).empty();
}

}  // namespace

MatchDetailSides matchDetailSides(const MatchDetail& detail) {
    const auto& teams = detail.matchTeams();
    MatchDetailSides sides;
    if (teams.empty()) return sides;
    const MatchTeamRef* home = nullptr;
    for (const MatchTeamRef& t : teams) {
        if (t.isHome() == true) {
            home = &t;
            break;
        }
    }
    if (home == nullptr) home = teams.size() > 1 ? &teams[1] : &teams[0];
    const MatchTeamRef* away = nullptr;
    for (const MatchTeamRef& t : teams) {
        if (t.isHome() == false) {
            away = &t;
            break;
        }
    }
    if (away == nullptr) {
        for (const MatchTeamRef& t : teams) {
            if (t.id() != home->id()) {
                away = &t;
                break;
            }
        }
    }
    if (away == nullptr) away = &teams[0];
    sides.home = *home;
    sides.away = *away;
    return sides;
}

std::vector<std::optional<std::string>> teamBadgeColorCandidates(const TeamCardData& card,
                                                                 const std::optional<ManagedTeamInfo>& managed) {
    std::optional<ApiTeamColors> identity;
    std::optional<ManagedTeamInfoJersey> jersey;
    if (managed) {
        identity = managed->colorIdentity();
        jersey = managed->jersey();
    }
    auto pick = [](const auto& holder, auto get) -> std::optional<std::string> {
        return holder ? get(*holder) : std::nullopt;
    };
    return {
        pick(identity, [](const ApiTeamColors& c) { return c.primaryColor(); }),
        card.accentColor(),
        pick(identity, [](const ApiTeamColors& c) { return c.secondaryColor(); }),
        pick(identity, [](const ApiTeamColors& c) { return c.tertiaryColor(); }),
        pick(jersey, [](const ManagedTeamInfoJersey& j) { return j.homeMainColor(); }),
        pick(jersey, [](const ManagedTeamInfoJersey& j) { return j.homeSecondaryColor(); }),
        pick(jersey, [](const ManagedTeamInfoJersey& j) { return j.homeTertiaryColor(); }),
        pick(jersey, [](const ManagedTeamInfoJersey& j) { return j.awayMainColor(); }),
        pick(jersey, [](const ManagedTeamInfoJersey& j) { return j.awaySecondaryColor(); }),
        pick(jersey, [](const ManagedTeamInfoJersey& j) { return j.awayTertiaryColor(); }),
    };
}

std::string teamBadgeColor(const std::vector<std::optional<std::string>>& candidates) {
    for (const auto& c : candidates) {
        if (!isBlank(c)) return ensureMinLightness(std::string(ui::trimScriptWhiteSpace(*c)), 0.4);
    }
    return kOrangeHex;
}

TeamBadge teamBadgeOf(const TeamCardData& card, const std::optional<ManagedTeamInfo>& managed) {
    TeamBadge badge;
    badge.colors = teamBadgeColorCandidates(card, managed);
    badge.color = teamBadgeColor(badge.colors);
    badge.logo = card.logo();
    badge.countryId = card.countryId();
    badge.teamType = card.teamType();
    badge.managed = card.teamType() == "ManagedTeam" && !isBlank(card.managerId());
    return badge;
}

std::optional<PlayerFaceParts> statsLineFace(const MatchPlayerStats& line, const std::vector<ApiPlayer>& roster) {
    const MatchPlayerStatsPlayer::Fields& p = line.player().fields();
    if (p.skinColor && p.faceType && p.eyebrowType && p.eyeType && p.mouthType && p.noseType && p.hairColor &&
        p.hairType) {
        return PlayerFaceParts(PlayerFaceParts::Fields{*p.skinColor, *p.faceType, *p.eyebrowType, *p.eyeType,
                                                       *p.mouthType, *p.noseType, *p.hairColor, *p.hairType});
    }
    if (const ApiPlayer* player = rosterPlayer(roster, p.id)) return faceOf(*player);
    return std::nullopt;
}

std::vector<MatchRosterEntry> matchRosterEntries(const std::vector<MatchPlayerStats>& stats,
                                                 const std::vector<ApiPlayer>& roster) {
    std::vector<MatchRosterEntry> entries;
    if (!stats.empty()) {
        for (const MatchPlayerStats& line : stats) {
            const MatchPlayerStatsPlayer& p = line.player();
            const ApiPlayer* player = rosterPlayer(roster, p.id());
            std::optional<double> number;
            if (player != nullptr && player->number()) number = player->number()->toDouble();
            entries.push_back({.playerId = p.id(),
                               .position = line.position() ? positionAbbreviation(*line.position()) : std::nullopt,
                               .name = fullName(p.firstName(), p.lastName()),
                               .number = number,
                               .assists = line.assists().toDouble(),
                               .face = statsLineFace(line, roster)});
        }
        return entries;
    }
    for (const ApiPlayer& player : roster) {
        entries.push_back({.playerId = player.id(),
                           .position = positionAbbreviation(player.bestPosition()),
                           .name = fullName(player.firstName(), player.lastName()),
                           .number = player.number() ? std::optional<double>(player.number()->toDouble()) : std::nullopt,
                           .assists = 0,
                           .face = faceOf(player)});
    }
    return entries;
}

std::vector<BoxScoreEntry> matchBoxEntries(const std::vector<MatchPlayerStats>& stats,
                                           const std::vector<ApiPlayer>& roster) {
    std::vector<BoxScoreEntry> entries;
    for (const MatchPlayerStats& line : stats) {
        BoxScoreEntry e;
        e.starRating = line.starRating() ? std::optional<double>(line.starRating()->toDouble()) : std::nullopt;
        e.playerId = line.player().id();
        e.position = line.position() ? positionAbbreviation(*line.position()) : std::nullopt;
        e.name = fullName(line.player().firstName(), line.player().lastName());
        e.fieldGoals = {line.fieldGoals().toDouble(), line.fieldGoalsAttempts().toDouble()};
        e.threePointers = {line.threePointFieldGoals().toDouble(), line.threePointFieldGoalsAttempts().toDouble()};
        e.freeThrows = {line.freeThrows().toDouble(), line.freeThrowsAttempts().toDouble()};
        e.offensiveRebounds = line.offensiveRebounds().toDouble();
        e.totalRebounds = line.totalRebounds().toDouble();
        e.assists = line.assists().toDouble();
        e.turnovers = line.turnovers().toDouble();
        e.steals = line.steals().toDouble();
        e.blocks = line.blocks().toDouble();
        e.fouls = line.fouls().toDouble();
        e.points = line.points().toDouble();
        e.minutes = line.minutes().toDouble();
        e.face = statsLineFace(line, roster);
        entries.push_back(std::move(e));
    }
    return entries;
}

std::string matchCompetitionLabel(const std::optional<CompetitionFacts>& competition, std::string_view matchType) {
    if (!competition) {
        if (matchType == "Scrimmage") return translate("shared.hoopvaleFriendly");
        if (matchType == "Pickup") return translate("other.hoopvalePickupGame");
        return std::string(matchType);  // the match type's own label
    }
    const std::string& type = competition->type;
    const bool hasCountry = !isBlank(competition->countryId);
    if (type == "Cup" && hasCountry) return translate("other.nationalClubCompetition");
    if (type == "League" && hasCountry) {
        return translate(competition->level == 0.0 ? "other.nationalPremierLeague" : "other.nationalClubLeague");
    }
    if (type == "PrivateLeague") return translate("other.privateClubCompetition");
    if (type == "Madness") return translate("other.internationalClubCompetition");
    if (type == "Best") return translate("other.eliteClubCompetition");
    if (type == "Consolation") return translate("other.consolationCompetition");
    if (type == "Championship") {
        return translate(competition->ageCategory == "Junior" ? "other.juniorNationalTeamCompetition"
                                                              : "other.nationalTeamCompetition");
    }
    return type;
}

MatchTeamState teamStateOf(const MatchTeamData& side, std::string color) {
    MatchTeamState state;
    state.teamId = side.ref.teamId().value_or("");
    state.name = side.ref.teamName();
    state.crest = side.logo;
    state.countryId = side.countryId;
    state.teamType = side.teamType;
    state.initials = side.initials;
    if (side.ref.periodsScore()) {
        for (const JsNum& points : *side.ref.periodsScore()) {
            state.score += points.toDouble();
            state.periodPoints.emplace_back(points.toDouble());
        }
    } else {
        state.periodPoints.assign(4, std::nullopt);
    }
    if (side.ratings) {
        state.offenseStrategy = side.ratings->offenseStrategy();
        state.defensiveStrategy = side.ratings->defensiveStrategy();
        state.predictionFocus = side.ratings->predictionFocus();
        state.predictionPace = side.ratings->predictionPace();
    }
    state.effort = side.effort;
    state.color = std::move(color);
    return state;
}

ScoreboardData scoreboardFromDetail(const MatchDetail& detail, const MatchTeamData& away, const MatchTeamData& home,
                                    std::int64_t nowMs) {
    const SidePair<std::string> colors = matchSideColors(home.colors, away.colors);
    ScoreboardData board;
    board.away = teamStateOf(away, colors.away);
    board.home = teamStateOf(home, colors.home);
    const MatchDisplayStatus status =
        MatchDisplayFacts{detail.scheduledAt(), detail.finishedAt(), detail.isLive()}.statusAt(nowMs);
    if (status == MatchDisplayStatus::finalResult) {
        board.clock = "0:00";
        const auto& periods = away.ref.periodsScore();
        const int played = periods ? static_cast<int>(std::min<std::size_t>(periods->size(), 1000)) : 4;
        board.quarter = std::max(4, played);
    } else {
        board.clock = "12:00";
        board.quarter = 1;
    }
    board.arenaName = detail.arenaName();
    return board;
}

}  // namespace hv
