#include "src/screens/match/match_data_controller.h"

#include <stdexcept>
#include <utility>
#include <variant>

#include "src/api/match_api.h"
#include "src/api/team_api.h"
#include "src/components/common/date_presets.h"
#include "src/components/match_cards/team_logo_url.h"
#include "src/i18n/i18n.h"
#include "src/state/user_facing_error.h"
#include "src/utils/js_date.h"
#include "src/utils/localized_team_name.h"
#include "src/utils/unicode/unicode_case.h"
#include "toolkit/core/scheduler.h"

namespace hv {
namespace {

template <class T>
ui::Future<std::optional<T>> optionalRead(const ui::Future<T>& read) {
    return read.then([](T value) { return std::optional<T>(std::move(value)); });
}

// A read function that throws instead of handing back a future still counts as a failed read.
template <class T, class F>
ui::Future<T> startRead(F&& start) {
    try {
        return start();
    } catch (...) {
        return ui::Future<T>::error(std::current_exception());
    }
}

ui::Future<TeamBadge> readTeamBadge(MatchDataReads reads, ReadFailures failures, std::optional<std::string> teamId,
                                    std::optional<std::string> refTeamType) {
    if (!teamId || teamId->empty()) co_return TeamBadge{};
    const bool national = refTeamType && isNationalTeamType(*refTeamType);
    const ui::Future<TeamCardData> cardRead =
        startRead<TeamCardData>([&] { return reads.getTeamCard(*teamId); });
    ui::Future<std::optional<ManagedTeamInfo>> managedRead =
        national ? ui::Future<std::optional<ManagedTeamInfo>>::value(std::nullopt)
                 : guardRead(failures, "getManagedTeam",
                             optionalRead(startRead<ManagedTeamInfo>([&] { return reads.getManagedTeam(*teamId); })),
                             std::optional<ManagedTeamInfo>());
    std::optional<TeamCardData> card;
    try {
        card = co_await cardRead;
    } catch (...) {
        card.reset();
    }
    const std::optional<ManagedTeamInfo> managed = co_await managedRead;
    if (!card) co_return TeamBadge{};
    TeamBadge badge = teamBadgeOf(*card, managed);
    badge.logo = teamLogoUrl(TeamIdentity(TeamIdentity::Fields{.id = card->id(),
                                                                .name = card->name(),
                                                                .initials = card->initials(),
                                                                .countryId = card->countryId(),
                                                                .teamType = card->teamType(),
                                                                .logo = card->logo()}));
    co_return badge;
}

ui::Future<std::vector<ApiPlayer>> readRoster(const MatchDataReads& reads, const ReadFailures& failures,
                                              const std::optional<MatchTeamRef>& ref, const std::string& key) {
    const std::optional<std::string> teamId = ref ? ref->teamId() : std::nullopt;
    if (!teamId || teamId->empty()) return ui::Future<std::vector<ApiPlayer>>::value({});
    return guardRead(failures, key,
                     startRead<std::vector<ApiPlayer>>([&] { return reads.getAllTeamPlayers(*teamId); }),
                     std::vector<ApiPlayer>());
}

std::optional<CompetitionFacts> competitionFactsOf(const ResolvedCompetitionBranding& resolved) {
    auto facts = [](const auto& c) {
        return CompetitionFacts{.type = c.type(),
                                .countryId = c.countryId(),
                                .level = c.level() ? std::optional<double>(c.level()->toDouble()) : std::nullopt,
                                .ageCategory = c.ageCategory()};
    };
    if (const auto* competition = std::get_if<Competition>(&resolved.competition)) return facts(*competition);
    if (const auto* summary = std::get_if<CompetitionSummary>(&resolved.competition)) return facts(*summary);
    return std::nullopt;
}

MatchTeamData sideData(MatchSide side, const std::optional<MatchTeamRef>& ref, const TeamBadge& badge,
                       const std::optional<MatchPlayersStats>& stats, const std::optional<MatchBoxScore>& boxScore,
                       std::vector<ApiPlayer> roster, const ReadFailures& failures, const std::string& rosterKey) {
    MatchTeamData data;
    data.side = side;
    if (ref) data.ref = *ref;
    data.initials = data.ref.teamInitials();
    data.logo = badge.logo;
    data.color = badge.color;
    data.colors = badge.colors;
    data.countryId = badge.countryId ? badge.countryId : data.ref.countryId();
    data.teamType = badge.teamType ? badge.teamType : data.ref.teamType();
    data.managed = badge.managed;
    data.name = localizedTeamName(data.countryId.value_or(""), data.ref.teamName(), data.teamType.value_or(""));
    if (stats) {
        for (const MatchPlayersStatsMatchTeams& team : stats->matchTeams()) {
            if (team.id() == data.ref.id()) {
                data.playerStats = team.players();
                break;
            }
        }
    }
    if (boxScore) {
        for (const MatchBoxScoreMatchTeams& team : boxScore->matchTeams()) {
            if (team.id() == data.ref.id()) {
                data.ratings = team.ratings();
                data.matchupRatings = team.matchupRatings();
                if (team.effort()) data.effort = team.effort()->toDouble();
                data.statLine = team.statLine();
                break;
            }
        }
    }
    data.roster = std::move(roster);
    data.rosterEntries = matchRosterEntries(data.playerStats, data.roster);
    data.boxEntries = matchBoxEntries(data.playerStats, data.roster);
    data.rosterRead = failures.panelRead({rosterKey});
    return data;
}

}  // namespace

MatchDataReads MatchDataReads::defaults() {
    return MatchDataReads{
        .getMatch = [](std::string matchId) { return MatchApi().getMatch(std::move(matchId)); },
        .getPlayersStats = [](std::string matchId) { return MatchApi().getPlayersStats(std::move(matchId)); },
        .getBoxScore = [](std::string matchId) { return MatchApi().getBoxScore(std::move(matchId)); },
        .getTeamCard = [](std::string teamId) { return TeamApi().getTeamCard(std::move(teamId)); },
        .getManagedTeam = [](std::string teamId) { return TeamApi().getManagedTeam(std::move(teamId)); },
        // No paged read of a whole team's players exists yet: the roster panel shows a failed read.
        .getAllTeamPlayers =
            [](std::string) {
                return ui::Future<std::vector<ApiPlayer>>::error(
                    std::runtime_error("Reading a whole team's players is not available"));
            },
        .resolveBranding =
            [](std::string matchType, std::optional<CompetitionBranding> branding) {
                return resolveCompetitionBranding(std::move(matchType), std::move(branding));
            },
        .getMatchMoments = [](std::string matchId) { return MatchApi().getMatchMoments(std::move(matchId)); },
    };
}

ui::Future<MatchScreenData> buildMatchScreenData(MatchDataReads reads, std::string matchId, std::int64_t nowMs) {
    MatchDetail detail = co_await reads.getMatch(matchId);
    const MatchDisplayStatus status =
        MatchDisplayFacts{detail.scheduledAt(), detail.finishedAt(), detail.isLive()}.statusAt(nowMs);
    const MatchDetailSides sides = matchDetailSides(detail);

    const ReadFailures failures;
    const auto statsRead = guardRead(
        failures, "getPlayersStats",
        optionalRead(startRead<MatchPlayersStats>([&] { return reads.getPlayersStats(matchId); })),
        std::optional<MatchPlayersStats>());
    const auto boxRead =
        guardRead(failures, "getBoxScore",
                  optionalRead(startRead<MatchBoxScore>([&] { return reads.getBoxScore(matchId); })),
                  std::optional<MatchBoxScore>());
    const auto teamIdOf = [](const std::optional<MatchTeamRef>& ref) {
        return ref ? ref->teamId() : std::nullopt;
    };
    const auto teamTypeOf = [](const std::optional<MatchTeamRef>& ref) {
        return ref ? ref->teamType() : std::nullopt;
    };
    const auto awayBadgeRead = readTeamBadge(reads, failures, teamIdOf(sides.away), teamTypeOf(sides.away));
    const auto homeBadgeRead = readTeamBadge(reads, failures, teamIdOf(sides.home), teamTypeOf(sides.home));
    const auto awayRosterRead = readRoster(reads, failures, sides.away, "awayRoster");
    const auto homeRosterRead = readRoster(reads, failures, sides.home, "homeRoster");
    const ResolvedCompetitionBranding ownBranding{.branding = detail.competition()};
    const auto brandingRead =
        status == MatchDisplayStatus::live
            ? ui::Future<ResolvedCompetitionBranding>::value(ownBranding)
            : startRead<ResolvedCompetitionBranding>([&] {
                  return reads.resolveBranding(detail.type(), detail.competition());
              }).catchError([ownBranding](std::exception_ptr error) {
                  reportReadFailure("resolveBranding", error);
                  return ownBranding;
              });
    const auto momentsRead =
        status == MatchDisplayStatus::finalResult
            ? guardRead(failures, "getMatchMoments",
                        optionalRead(startRead<MatchMoments>([&] { return reads.getMatchMoments(matchId); })),
                        std::optional<MatchMoments>())
            : ui::Future<std::optional<MatchMoments>>::value(std::nullopt);

    const std::optional<MatchPlayersStats> stats = co_await statsRead;
    const std::optional<MatchBoxScore> boxScore = co_await boxRead;
    const TeamBadge awayBadge = co_await awayBadgeRead;
    const TeamBadge homeBadge = co_await homeBadgeRead;
    std::vector<ApiPlayer> awayRoster = co_await awayRosterRead;
    std::vector<ApiPlayer> homeRoster = co_await homeRosterRead;
    const ResolvedCompetitionBranding resolved = co_await brandingRead;
    const std::optional<MatchMoments> moments = co_await momentsRead;

    MatchScreenData data;
    data.matchId = matchId;
    data.status = status;
    data.away = sideData(MatchSide::away, sides.away, awayBadge, stats, boxScore, std::move(awayRoster), failures,
                         "awayRoster");
    data.home = sideData(MatchSide::home, sides.home, homeBadge, stats, boxScore, std::move(homeRoster), failures,
                         "homeRoster");
    if (resolved.branding != detail.competition()) {
        MatchDetail::Fields fields = detail.fields();
        fields.competition = resolved.branding;
        detail = MatchDetail(std::move(fields));
    }
    const bool friendly = detail.type() == "Scrimmage" || detail.type() == "Pickup";
    if (!friendly && detail.competition()) data.stageLabel = translate("other.regularSeason");
    data.scoreboard = scoreboardFromDetail(detail, data.away, data.home, nowMs);
    data.competitionLabel = matchCompetitionLabel(competitionFactsOf(resolved), detail.type());
    if (const std::optional<std::int64_t> scheduled = parseJsDate(detail.scheduledAt())) {
        data.dateLabel =
            upperCaseUnicode(formatDateWithPreset(*scheduled, HvDatePreset::weekdayLongMonthLongDayYearTimeNumeric));
        data.shortDate = formatDateWithPreset(*scheduled, HvDatePreset::dateDefault);
    } else {
        data.dateLabel = translate("other.dateToBeAnnounced");
        data.shortDate = "\u2014";
    }
    data.hasPlayerStats = !data.away.playerStats.empty() || !data.home.playerStats.empty();
    data.hasRatings = data.away.ratings.has_value() || data.home.ratings.has_value();
    data.playersStatsRead = failures.panelRead({"getPlayersStats"});
    data.boxScoreRead = failures.panelRead({"getBoxScore"});
    if (moments) data.moments = moments->moments();
    data.detail = std::move(detail);
    co_return data;
}

MatchDataController::MatchDataController(MatchDataReads reads) : reads_(std::move(reads)) {}

MatchDataController::~MatchDataController() = default;

void MatchDataController::sync(std::optional<std::string> matchId, std::optional<std::string> language,
                               int reloadRevision) {
    if (loadKey_ && matchId == matchId_ && language == language_ && reloadRevision == reloadRevision_) return;
    matchId_ = std::move(matchId);
    language_ = std::move(language);
    reloadRevision_ = reloadRevision;
    load();
}

void MatchDataController::load() {
    if (isDisposed()) return;
    const std::uint64_t generation = ++generation_;
    std::string key = matchId_.value_or("") + "|" + language_.value_or("");
    const bool same = loadKey_ == key;
    loadKey_ = std::move(key);
    state_ = same ? MatchDataState{.loading = true, .error = state_.error, .data = state_.data} : MatchDataState{};
    notifyListeners();

    const ui::Future<MatchScreenData> build =
        matchId_ ? buildMatchScreenData(reads_, *matchId_, ui::nowMs())
                 : ui::Future<MatchScreenData>::error(std::invalid_argument("No match to load"));
    build.onComplete([this, token = liveness_.token(), generation, same](const ui::Future<MatchScreenData>& done) {
        if (!token || isDisposed() || generation_ != generation) return;
        if (done.hasValue()) {
            state_ = MatchDataState{.loading = false, .error = std::nullopt, .data = done.get()};
        } else if (same && state_.data) {
            // A failed refresh is silent: the match stays on screen.
            state_ = MatchDataState{.loading = false, .error = std::nullopt, .data = state_.data};
        } else {
            state_ = MatchDataState{
                .loading = false,
                .error = userFacingErrorMessage(done.errorPtr(), translate("other.theMatchCouldNotBeLoaded")),
                .data = std::nullopt};
        }
        notifyListeners();
    });
}

void MatchDataController::dispose() {
    if (isDisposed()) return;
    ++generation_;
    liveness_.kill();
    ChangeNotifier::dispose();
}

}  // namespace hv
