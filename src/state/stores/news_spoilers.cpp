#include "src/state/stores/news_spoilers.h"

#include <algorithm>
#include <unordered_map>

#include "src/api/models/json_readers.h"
#include "src/api/scores/hide_game_scores.h"
#include "src/api/team_api.h"
#include "src/utils/js_date.h"

namespace hv {

namespace {

constexpr std::int64_t kDayMs = 86'400'000;
constexpr std::int64_t kPieceMs = 365 * kDayMs;

const std::set<std::string_view> kSpoilerKinds{
    "UpsetWin",      "RivalryResult", "Hoopvale",    "WeeklyRecap",           "RoundRecap",
    "LeagueChampion", "LeagueMvp",    "MvpRaceLeader", "Promoted",             "TrophyWon",
    "PrivateLeagueChampion", "SeasonAward", "ChampionshipBeltWon", "RoundPreview", "MatchReport"};
const std::set<std::string_view> kSpoilerCodes{"PerfectSeason", "PointDifferential", "BlowoutWin",
                                               "IronShield",    "WinningKlaxo",      "RivalBeaten",
                                               "TrophyCabinet", "Mvp",               "FlagCollector"};

bool isRound(std::string_view kind) {
    return kind == "RoundRecap" || kind == "RoundPreview";
}

// One team's calendar over [start, end), read in pieces of at most a year.
ui::Future<std::vector<TeamCalendarDay>> readTeamWindow(NewsCalendarReader reader, std::string teamId,
                                                        std::int64_t start, std::int64_t end) {
    std::vector<TeamCalendarDay> days;
    for (std::int64_t pieceStart = start; pieceStart < end;) {
        const std::int64_t pieceEnd = std::min(pieceStart + kPieceMs, end);
        TeamCalendarQuery query(TeamCalendarQuery::Fields{
            .startDate = formatIsoUtc(pieceStart).substr(0, 10),
            .endDate = formatIsoUtc(pieceEnd).substr(0, 10),
            .types = std::vector<std::string>{"ClubMatch", "NationalTeamMatch"},
        });
        ui::Future<std::vector<TeamCalendarDay>> piece = reader(teamId, query);
        std::vector<TeamCalendarDay> read = co_await piece;
        days.insert(days.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
        pieceStart = pieceEnd;
    }
    co_return days;
}

ui::Future<std::vector<TeamCalendarMatch>> loadNewsMatches(NewsCalendarReader reader, std::vector<std::string> teamIds,
                                                           std::int64_t start, std::int64_t end) {
    std::vector<ui::Future<std::vector<TeamCalendarDay>>> reads;
    for (const auto& id : teamIds) reads.push_back(readTeamWindow(reader, id, start, end));
    ui::Future<std::vector<std::vector<TeamCalendarDay>>> all = ui::waitAll(std::move(reads));
    const auto calendars = co_await all;
    std::vector<TeamCalendarMatch> matches;
    std::unordered_map<std::string, std::size_t> placeOf;
    for (const auto& days : calendars) {
        for (const auto& day : days) {
            for (const auto& event : day.events()) {
                if (!event.match()) continue;
                const auto [found, added] = placeOf.emplace(event.match()->id(), matches.size());
                if (added) {
                    matches.push_back(*event.match());
                } else {
                    matches[found->second] = *event.match();
                }
            }
        }
    }
    co_return matches;
}

bool involves(const TeamCalendarMatch& match, const std::string& teamId) {
    return std::any_of(match.matchTeams().begin(), match.matchTeams().end(),
                       [&](const ScheduleMatchTeam& team) { return team.teamId() == teamId; });
}

bool involvesAny(const TeamCalendarMatch& match, const std::set<std::string>& teamIds) {
    return std::any_of(match.matchTeams().begin(), match.matchTeams().end(), [&](const ScheduleMatchTeam& team) {
        return team.teamId() && teamIds.count(*team.teamId());
    });
}

// Whether a loaded match makes an item without a match id a spoiler.
bool spoils(const TeamCalendarMatch& match, const ResultNewsQuestion& question, std::int64_t published,
            const std::set<std::string>& managed, const RevealedMatches& revealed,
            std::optional<std::int64_t> boundary) {
    if (!involvesAny(match, managed)) return false;
    if (question.teamId && managed.count(*question.teamId) && !involves(match, *question.teamId)) return false;
    const std::string& compared =
        question.scheduledStamp ? match.scheduledAt() : match.finishedAt().value_or(match.scheduledAt());
    if (const auto at = parseJsDate(compared); at && *at > published) return false;  // played after the news
    if (revealed && revealed->count(match.id())) return false;
    return isAtOrAfter(match.finishedAt(), boundary);
}

}  // namespace

bool isSpoilerHeadlineKind(std::string_view kind) {
    return kSpoilerKinds.count(kind) != 0;
}

bool isSpoilerAchievementCode(std::string_view code) {
    return kSpoilerCodes.count(code) != 0;
}

std::optional<ResultNewsQuestion> spoilerQuestionOf(const HeadlineItem& item,
                                                    const std::set<std::string>& managedTeamIds) {
    const bool unlock = item.type == "AchievementUnlocked";
    const bool candidate = unlock ? item.parameters.empty() || isSpoilerAchievementCode(item.parameters.front())
                                  : isSpoilerHeadlineKind(item.type);
    if (!candidate) return std::nullopt;
    ResultNewsQuestion question{.publishedAt = item.publishedAt, .scheduledStamp = unlock};
    if (isRound(item.type)) return question;
    if (item.target && item.target->kind == "Match") {
        if (const ui::Json* id = item.target->params.find("matchId")) question.matchId = jsonStringOrNull(*id);
    } else if (unlock && item.parameters.size() > 2 && !item.parameters[2].empty()) {
        question.matchId = item.parameters[2];
    }
    for (const auto& team : headlineStoryOf(item).teams) {
        if (managedTeamIds.count(team.teamId)) {
            question.teamId = team.teamId;
            break;
        }
    }
    if (!question.teamId) question.teamId = item.teamId;
    return question;
}

const ui::Provider<NewsCalendarReader> newsCalendarReaderProvider{
    [](ui::Ref&) -> NewsCalendarReader {
        return [](const std::string& teamId, const TeamCalendarQuery& query) {
            return TeamApi().getTeamCalendar(teamId, query);
        };
    },
    {.name = "newsCalendarReaderProvider"}};

NewsMatchesNotifier::~NewsMatchesNotifier() = default;

ui::Future<std::vector<TeamCalendarMatch>> NewsMatchesNotifier::build() {
    const auto managed = ref().watch(matchResultTeamIdsProvider);
    ref().watch(matchResultUserProvider);
    const auto boundary = ref().watch(matchResultsSinceProvider);
    const auto reader = ref().watch(newsCalendarReaderProvider);
    const auto connection = ref().watch(stateConnectionProvider);

    if (!updates_) updates_ = std::make_unique<StateUpdatesHandle>();
    if (managed.empty()) {
        updates_->dispose();
    } else {
        std::vector<StateTopic> topics;
        for (const auto& id : managed) topics.push_back({StateTopicKind::team, id});
        const std::weak_ptr<NotifierBase> weak = weak_from_this();
        auto reload = [weak] {
            const auto self = std::static_pointer_cast<NewsMatchesNotifier>(weak.lock());
            if (self && self->mounted()) self->ref().invalidateSelf();
        };
        updates_->connection = connection;
        updates_->bind(
            {"UpdateTeamSchedule"},
            [reload, managed](const std::string&, const ui::Json& payload) {
                const ui::Json& teamId = payload["teamId"];
                if (teamId.isString() && managed.count(teamId.asString())) reload();
            },
            reload, {.topics = std::move(topics)});
    }

    const auto day = parseJsDate(day_);
    if (!day || managed.empty()) return ui::Future<std::vector<TeamCalendarMatch>>::value({});
    std::int64_t start = *day - 8 * kDayMs;
    const std::int64_t end = *day + kDayMs;
    if (boundary) {
        const DateTimeParts parts = utcParts(*boundary);
        start = std::min(start, utcMsFromParts(parts.year, parts.month, parts.day) - kDayMs);
    }
    return loadNewsMatches(reader, std::vector<std::string>(managed.begin(), managed.end()), start, end);
}

const ui::AsyncNotifierProviderFamily<NewsMatchesNotifier, std::string> newsMatchesProvider{
    {.name = "newsMatchesProvider", .autoDispose = true}};

const ui::ProviderFamily<bool, ResultNewsQuestion> resultNewsHiddenProvider{
    [](ui::Ref& ref, const ResultNewsQuestion& question) {
        if (!ref.watch(matchResultUserProvider)) return false;
        if (!ref.watch(hideGameScoresProvider)) return false;
        const auto managed = ref.watch(matchResultTeamIdsProvider);
        if (managed.empty()) return false;
        const RevealedMatches revealed = ref.watch(matchResultsProvider);
        if (question.matchId && revealed && revealed->count(*question.matchId)) return false;
        const auto published = parseJsDate(question.publishedAt);
        if (!published) return true;
        const auto boundary = ref.watch(matchResultsSinceProvider);
        if (!question.scheduledStamp && boundary && *published < *boundary) return false;

        // Withheld while the matches load, reload or cannot be read.
        const auto loaded = ref.watch(newsMatchesProvider(utcDateKey(*published)));
        if (loaded.isLoading() || loaded.hasError() || !loaded.hasValue()) return true;
        const auto& matches = loaded.value();
        if (question.matchId) {
            const auto found = std::find_if(matches.begin(), matches.end(), [&](const TeamCalendarMatch& match) {
                return match.id() == *question.matchId;
            });
            if (found != matches.end()) return involvesAny(*found, managed) && isAtOrAfter(found->finishedAt(), boundary);
            return question.teamId ? managed.count(*question.teamId) != 0 : true;
        }
        return std::any_of(matches.begin(), matches.end(), [&](const TeamCalendarMatch& match) {
            return spoils(match, question, *published, managed, revealed, boundary);
        });
    },
    {.name = "resultNewsHiddenProvider", .autoDispose = true}};

}  // namespace hv
