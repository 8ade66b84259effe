#include "src/screens/match/match_projection.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <set>

#include "src/api/models/match_chunk_rules.h"
#include "src/screens/match/match_side_colors.h"
#include "src/utils/country_display.h"
#include "toolkit/core/checked_int.h"

namespace hv {
namespace {

constexpr std::array<const char*, 5> kSlotLabels = {"PG", "SG", "SF", "PF", "C"};
// Four periods and at most twenty overtimes: a period number outside this is not a period.
constexpr int kMaxPeriod = 24;

double num(const JsNum& n) {
    return n.toDouble();
}

std::optional<int> validPeriod(double period) {
    std::int64_t whole = 0;
    if (!ui::exactInt64(period, whole) || whole < 1 || whole > kMaxPeriod) return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<std::int64_t> teamIndexOf(const JsNum& n) {
    std::int64_t whole = 0;
    if (!ui::exactInt64(n.toDouble(), whole)) return std::nullopt;
    return whole;
}

bool isRosterEvent(const std::string& type) {
    return type == "Substitution" || type == "SubstitutionSwap" || type == "Taping" || type == "Injury" ||
           type == "Exhausted";
}

bool isPlayEvent(const MatchChunkEvent& e) {
    return !e.isCommentary() && e.eventType() != "Assist" && !isRosterEvent(e.eventType());
}

bool isNonShootingFoul(const std::string& type) {
    return type == "NoShootFoul" || type == "DFoulNoShoot" || type == "DFoulNoShootEog";
}

double periodLength(double period) {
    return period <= 4 ? 720 : 300;
}

long double roundHalfUp(double value) {
    return std::floor(static_cast<long double>(value) + 0.5L);
}

struct PlayerLine {
    double secondsPlayed = 0;
    std::optional<std::array<double, 5>> slots;
    double points = 0, fieldGoals = 0, fieldGoalsAttempts = 0, threes = 0, threesAttempts = 0, freeThrows = 0,
           freeThrowsAttempts = 0, totalRebounds = 0, offensiveRebounds = 0, assists = 0, steals = 0,
           blocks = 0, turnovers = 0, fouls = 0;

    static PlayerLine zero() {
        PlayerLine line;
        line.slots = std::array<double, 5>{};
        return line;
    }
    void add(const MatchChunkBoxScoreLine& d) {
        secondsPlayed += num(d.secondsPlayed());
        points += num(d.points());
        fieldGoals += num(d.fieldGoals());
        fieldGoalsAttempts += num(d.fieldGoalsAttempts());
        threes += num(d.threePointFieldGoals());
        threesAttempts += num(d.threePointFieldGoalsAttempts());
        freeThrows += num(d.freeThrows());
        freeThrowsAttempts += num(d.freeThrowsAttempts());
        totalRebounds += num(d.totalRebounds());
        offensiveRebounds += num(d.offensiveRebounds());
        assists += num(d.assists());
        steals += num(d.steals());
        blocks += num(d.blocks());
        turnovers += num(d.turnovers());
        fouls += num(d.fouls());
    }
};

struct TeamLine {
    double points = 0;
    double turnovers = 0;
    double periodFouls = 0;
    std::optional<double> inPenalty;
    std::optional<double> nextFoulInPenalty;
    std::optional<std::vector<JsNum>> periodPoints;
};

bool opponentBonusFlag(const TeamLine& line) {
    if (line.nextFoulInPenalty) return *line.nextFoulInPenalty > 0;
    if (line.inPenalty) return *line.inPenalty > 0;
    return line.periodFouls >= 5;
}

using Lineups = std::map<MatchSide, std::vector<std::string>>;
using PlayerSides = std::map<std::string, MatchSide>;

std::optional<MatchSide> sideOfPlayer(const PlayerSides& sides, const std::string& id) {
    auto found = sides.find(id);
    if (found == sides.end()) return std::nullopt;
    return found->second;
}

void applyLineup(const std::optional<std::vector<std::string>>& lineup, Lineups& lineups,
                 const PlayerSides& sides) {
    if (!lineup || lineup->empty()) return;
    auto side = sideOfPlayer(sides, lineup->front());
    if (!side) return;
    lineups[*side] =
        std::vector<std::string>(lineup->begin(), lineup->begin() + std::min<std::size_t>(5, lineup->size()));
}

void applyLineups(const MatchChunkEvent& e, Lineups& lineups, const PlayerSides& sides) {
    applyLineup(e.homeLineup(), lineups, sides);
    applyLineup(e.awayLineup(), lineups, sides);
}

void applyInjury(const MatchChunkEvent& e, std::set<std::string>& injured) {
    if (e.isCommentary() || e.player1Id().empty()) return;
    if (e.eventType() == "Injury") injured.insert(e.player1Id());
    if (e.eventType() == "Taping") injured.erase(e.player1Id());
}

// The next play event after `index`, if any.
const MatchChunkEvent* nextPlayAfter(const ChunkEventList& events, std::size_t index, bool skipTimeOuts) {
    for (std::size_t j = index + 1; j < events.size(); ++j) {
        const MatchChunkEvent& e = *events[j];
        if (!isPlayEvent(e)) continue;
        if (skipTimeOuts && e.eventType() == "TimeOut") continue;
        return &e;
    }
    return nullptr;
}

double confirmShotClockReset(const ChunkEventList& events, std::size_t index, double reset) {
    const MatchChunkEvent& e = *events[index];
    const MatchChunkEvent* next = nextPlayAfter(events, index, false);
    if (!next || next->period() != e.period() || next->teamWithBall() != e.teamWithBall()) return reset;
    const double gap = num(e.clock()) - num(next->clock());
    return gap > reset && gap <= 24 ? 24 : reset;
}

std::optional<std::string> dominantPosition(const PlayerLine* line) {
    if (!line || !line->slots) return std::nullopt;
    const auto& slots = *line->slots;
    double sum = 0;
    for (double s : slots) sum += s;
    if (sum != line->secondsPlayed) return std::nullopt;
    std::size_t best = 0;
    for (std::size_t s = 1; s < slots.size(); ++s)
        if (slots[s] > slots[best]) best = s;
    if (slots[best] == 0) return std::nullopt;
    return kSlotLabels[best];
}

LiveVurizTeam teamVuriz(const std::vector<BoxScoreEntry>& entries) {
    double made = 0, attempted = 0;
    LiveVurizTeam team;
    for (const BoxScoreEntry& e : entries) {
        made += e.fieldGoals.made;
        attempted += e.fieldGoals.attempts;
        team.rebounds += e.totalRebounds;
        team.turnovers += e.turnovers;
    }
    if (attempted != 0)
        team.fieldGoalPct = ui::truncateToInt64(static_cast<double>(roundHalfUp(made / attempted * 100)));
    return team;
}

}  // namespace

ChunkEventListPtr eventsBySequence(const MatchChunkMap& chunks) {
    std::map<std::int64_t, ChunkEventPtr> bySequence;
    for (const auto& [index, chunk] : chunks) {
        if (!chunk) continue;
        for (const MatchChunkEvent& e : chunk->events())
            bySequence.insert_or_assign(e.sequenceIndex().toInt(), ChunkEventPtr(chunk, &e));
    }
    auto list = std::make_shared<ChunkEventList>();
    list->reserve(bySequence.size());
    for (auto& [sequence, event] : bySequence) list->push_back(std::move(event));
    return list;
}

std::int64_t chunkIndexAt(const MatchChunkMap& chunks, double chunkSeconds, double seconds) {
    const double quotient = seconds / chunkSeconds;
    if (std::isnan(quotient) || chunks.empty()) return -1;
    const std::int64_t highest = chunks.rbegin()->first;
    if (std::isinf(quotient)) return quotient > 0 ? highest : 0;
    return std::max<std::int64_t>(0, std::min(highest, ui::truncateToInt64(std::floor(quotient))));
}

ChunkEventList loadedRunEvents(const MatchChunkMap& chunks, std::int64_t index,
                               const ChunkEventList& events) {
    if (index < 0 || index > std::numeric_limits<int>::max() || !chunks.count(static_cast<int>(index)))
        return {};
    int lo = static_cast<int>(index);
    int hi = lo;
    while (lo > std::numeric_limits<int>::min() && chunks.count(lo - 1)) --lo;
    while (hi < std::numeric_limits<int>::max() && chunks.count(hi + 1)) ++hi;
    const double from = num(chunks.at(lo)->startsAt());
    const double to = num(chunks.at(hi)->endsAt());
    ChunkEventList run;
    for (const ChunkEventPtr& e : events) {
        const double t = num(e->t());
        if (t >= from && t <= to) run.push_back(e);
    }
    return run;
}

bool possessionChangesAfter(const ChunkEventList& events, std::size_t index) {
    const MatchChunkEvent& e = *events[index];
    const std::string& type = e.eventType();
    const std::string result = e.shotResult().value_or("");
    if (type == "FreeThrow" && result == "FreeThrowMade") {
        const MatchChunkEvent* next = nextPlayAfter(events, index, true);
        return next && next->period() == e.period() && next->eventType() != "FreeThrow" &&
               next->teamWithBall() != e.teamWithBall();
    }
    if (type == "Shot") return result == "ShotMade" || result == "ShotMadeAssist" || result == "Goaltending";
    if (type == "Steal" || type == "StealOnPass") return true;
    return type == "Rebound" && e.reboundType() == "Defensive";
}

std::optional<bool> possessionAt(const ChunkEventList& events, double period, double cursor) {
    for (std::size_t i = events.size(); i-- > 0;) {
        const MatchChunkEvent& e = *events[i];
        if (!isPlayEvent(e) || !(num(e.t()) <= cursor)) continue;
        if (num(e.period()) != period) return std::nullopt;
        return e.teamWithBall() != possessionChangesAfter(events, i);
    }
    return std::nullopt;
}

std::optional<double> shotClockAt(const ChunkEventList& events, bool hasFullHistory, double cursor) {
    std::optional<double> shotClock;
    if (hasFullHistory) shotClock = 24;
    double before = 720;
    double period = 1;
    if (!hasFullHistory && !events.empty()) {
        before = num(events.front()->clock());
        period = num(events.front()->period());
    }
    std::optional<bool> withBall;
    bool blocked = false;
    bool foul = false;
    bool running = true;
    for (std::size_t j = 0; j < events.size(); ++j) {
        const MatchChunkEvent& e = *events[j];
        if (!(num(e.t()) <= cursor)) break;
        if (!isPlayEvent(e)) continue;
        const std::string& type = e.eventType();
        if (num(e.period()) != period) {
            period = num(e.period());
            shotClock = 24;
            before = periodLength(period);
            withBall.reset();
            blocked = foul = false;
        }
        const double elapsed = std::max(before - num(e.clock()), 0.0);
        if (shotClock) shotClock = std::max(*shotClock - elapsed, 0.0);
        if (withBall && *withBall != e.teamWithBall()) shotClock = 24;
        if (type == "ShotClockZero") {
            shotClock = 0;
        } else if (type == "Rebound") {
            if (e.shotClockAfter()) {
                shotClock = num(*e.shotClockAfter());
            } else if (e.reboundType() != "Offensive") {
                shotClock = 24;
            } else if (!blocked) {
                shotClock = confirmShotClockReset(events, j, shotClock && *shotClock > 14 ? 24 : 14);
            }
            blocked = false;
        } else if (type == "KickBall" || type == "JumpBall" || type == "BackCourtViol" ||
                   type == "TenSecViol" || type == "Travel" || type == "OffFoul" || type == "Steal" ||
                   type == "StealOnPass") {
            shotClock = 24;
        }
        if (isNonShootingFoul(type)) {
            if (shotClock) shotClock = confirmShotClockReset(events, j, std::max(*shotClock, 14.0));
            foul = true;
        } else {
            foul = false;
        }
        static const std::set<std::string> stopping = {
            "TimeOut",          "PeriodOver",   "HalfOver",        "GameOver",  "ShootingFoul",
            "NoShootFoul",      "DFoulNoShoot", "DFoulNoShootEog", "Technical", "Substitution",
            "SubstitutionSwap", "Injury",       "FreeThrow"};
        running = !stopping.count(type);
        withBall = e.teamWithBall();
        if (type == "Shot") {
            const std::string result = e.shotResult().value_or("");
            blocked = result == "ShotBlocked" || result == "ShotBlockedAssist";
        }
        if (possessionChangesAfter(events, j)) {
            withBall = !*withBall;
            shotClock = 24;
        }
        before = num(e.clock());
    }
    if (!shotClock) return std::nullopt;
    const EventAt at = findEventAt(events, cursor);
    if (!running && !foul) {
        if (at.period != period) return std::nullopt;
        if (at.clock >= before) return std::nullopt;  // the clock has not run since
    }
    const double elapsed = at.period == period ? std::max(before - at.clock, 0.0) : 0;
    const double shown = std::min({at.clock, *shotClock - elapsed, 24.0});
    return std::max(std::ceil(shown), 0.0);
}

bool isTimeoutBreak(const ChunkEventList& events, double cursor) {
    const MatchChunkEvent* last = nullptr;
    for (const ChunkEventPtr& e : events) {
        if (!(num(e->t()) <= cursor) || e->isCommentary() || isRosterEvent(e->eventType())) continue;
        last = e.get();
    }
    return last && last->eventType() == "TimeOut";
}

double ResultsCursorCache::resultsCursor(const ChunkEventListPtr& events,
                                         const std::map<std::int64_t, double>& shownBy, double cursor) {
    if (!events) return 0;
    const ChunkEventList& list = *events;
    const auto n = static_cast<std::size_t>(
        std::partition_point(list.begin(), list.end(),
                             [&](const ChunkEventPtr& e) { return num(e->t()) <= cursor; }) -
        list.begin());
    if (n == 0) return 0;

    std::erase_if(entries_, [](const Entry& e) { return e.events.expired(); });
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.events.lock() == events; });
    if (entry == entries_.end()) entry = entries_.insert(entries_.end(), Entry{events});
    if (entry->maxima.empty() || entry->length != list.size() || entry->shownBy != shownBy) {
        entry->length = list.size();
        entry->shownBy = shownBy;
        entry->maxima.assign(list.size(), 0);
        double running = -std::numeric_limits<double>::infinity();
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto shown = shownBy.find(list[i]->sequenceIndex().toInt());
            double at = shown != shownBy.end() ? shown->second : num(list[i]->t());
            if (std::isnan(at)) at = num(list[i]->t());
            running = std::max(running, at);
            entry->maxima[i] = running;
        }
    }
    const auto& maxima = entry->maxima;
    const auto k = static_cast<std::size_t>(
        std::partition_point(maxima.begin(), maxima.begin() + static_cast<std::ptrdiff_t>(n),
                             [&](double m) { return m <= cursor; }) -
        maxima.begin());
    if (k < n) return num(list[k]->t()) - 0.0001;
    return num(list[n - 1]->t());
}

double resultsCursor(const ChunkEventListPtr& events, const std::map<std::int64_t, double>& shownBy,
                     double cursor) {
    static ResultsCursorCache cache;
    return cache.resultsCursor(events, shownBy, cursor);
}

std::string teamDisplayName(const MatchTeamState& state) {
    const std::string type = state.teamType.value_or("");
    if ((type == "SeniorNationalTeam" || type == "JuniorNationalTeam") && state.countryId &&
        !state.countryId->empty())
        return countryDisplayName(*state.countryId);
    return state.name;
}

MatchViewerProjection buildMatchViewerProjection(const MatchViewerProjectionInput& input) {
    static const ViewerRosters kNoRosters;
    const ViewerRosters& rosters = input.rosters ? *input.rosters : kNoRosters;
    static const ChunkEventList kNoEvents;
    const ChunkEventList& events = input.events ? *input.events : kNoEvents;
    const MatchChunkMap& chunks = input.chunks;
    const double cursor = input.cursor;
    const PlayerSides playerSides = playerSidesOf(rosters);
    MatchViewerProjection out;

    // 1-2. The current chunk, and whether everything before it is loaded.
    std::int64_t index = chunkIndexAt(chunks, num(input.setup.chunkSeconds()), cursor);
    auto loaded = [&](std::int64_t i) -> MatchChunkPtr {
        if (i < 0 || i > std::numeric_limits<int>::max()) return nullptr;
        auto found = chunks.find(static_cast<int>(i));
        return found == chunks.end() ? nullptr : found->second;
    };
    if (index >= 0 && !loaded(index)) {
        MatchChunkPtr next = loaded(index + 1);
        if (next && num(next->startsAt()) - cursor > 0 && num(next->startsAt()) - cursor < 0.001) ++index;
    }
    const MatchChunkPtr current = loaded(index);
    bool full = index >= 0;
    for (std::int64_t i = 0; full && i <= index; ++i) full = loaded(i) != nullptr;
    out.hasFullHistory = full;

    // 4. Which side each team index of the chunk data plays as, from the players' tracks.
    std::array<std::array<int, 2>, 2> counts{};  // [team index][0 home, 1 away]
    for (const auto& [i, chunk] : chunks) {
        if (!chunk) continue;
        for (const MatchChunkPlayerTrack& track : chunk->players()) {
            auto team = teamIndexOf(track.teamIndex());
            auto side = sideOfPlayer(playerSides, track.playerId());
            if (!team || *team < 0 || *team > 1 || !side) continue;
            ++counts[*team][*side == MatchSide::home ? 0 : 1];
        }
    }
    const TeamSideMap teamSideMap = {
        {0, counts[0][1] > counts[0][0] ? MatchSide::away : MatchSide::home},
        {1, counts[1][0] > counts[1][1] ? MatchSide::home : MatchSide::away},
    };
    auto sideOfIndex = [&](const JsNum& n) -> std::optional<MatchSide> {
        auto team = teamIndexOf(n);
        if (!team) return std::nullopt;
        auto found = teamSideMap.find(*team);
        if (found == teamSideMap.end()) return std::nullopt;
        return found->second;
    };
    const ShortNames shortNames = shortNamesOf(rosters);

    // 6. Who is injured.
    std::set<std::string> injured;
    if (current && current->injuredPlayerIds()) {
        injured.insert(current->injuredPlayerIds()->begin(), current->injuredPlayerIds()->end());
    } else if (current) {
        for (const ChunkEventPtr& e : events) {
            const double t = num(e->t());
            if (t >= num(current->startsAt()) || t > cursor) break;
            applyInjury(*e, injured);
        }
    }

    // 7-9. Lines, slot lineups and players on court at the current chunk's start.
    std::map<std::string, PlayerLine> players;
    std::map<std::int64_t, TeamLine> teams;
    Lineups slots;
    Lineups onCourt;
    if (current) {
        const double start = num(current->startsAt());
        for (const MatchChunkBoxScoreLine& entry : current->boxScore()) {
            PlayerLine line;
            line.add(entry);
            const auto& bySlot = entry.secondsPlayedByPosition();
            if (bySlot && bySlot->size() == 5) {
                line.slots = std::array<double, 5>{};
                for (std::size_t s = 0; s < 5; ++s) (*line.slots)[s] = num((*bySlot)[s]);
            } else if (num(entry.secondsPlayed()) == 0) {
                line.slots = std::array<double, 5>{};
            }
            players[entry.playerId()] = line;
        }
        for (const MatchChunkTeamLine& entry : current->teams()) {
            auto team = teamIndexOf(entry.teamIndex());
            if (!team) continue;
            TeamLine line{.points = num(entry.points()),
                          .turnovers = num(entry.turnovers()),
                          .periodFouls = num(entry.periodFouls()),
                          .periodPoints = entry.periodPoints()};
            if (entry.inPenalty()) line.inPenalty = num(*entry.inPenalty());
            if (entry.nextFoulInPenalty()) line.nextFoulInPenalty = num(*entry.nextFoulInPenalty());
            teams[*team] = line;
        }
        for (const ChunkEventPtr& e : events)
            if (num(e->t()) < start) applyLineups(*e, slots, playerSides);
        if (index == 0 && !current->events().empty() && num(current->events().front().t()) <= cursor)
            applyLineups(current->events().front(), slots, playerSides);
        for (const auto* lineup : {&current->homeLineup(), &current->awayLineup()})
            if (*lineup && (*lineup)->size() == 5) applyLineup(*lineup, slots, playerSides);

        onCourt = slots;
        for (MatchSide side : {MatchSide::home, MatchSide::away}) {
            if (onCourt[side].size() == 5) continue;
            std::vector<std::string> fromTracks;
            for (const MatchChunkPlayerTrack& track : current->players()) {
                if (fromTracks.size() == 5) break;
                if (sideOfPlayer(playerSides, track.playerId()) != side || track.keyframes().empty())
                    continue;
                const MatchChunkKeyframe* at = &track.keyframes().front();
                for (const MatchChunkKeyframe& k : track.keyframes())
                    if (num(k.t()) <= start) at = &k;
                if (at->tag() != "Bench") fromTracks.push_back(track.playerId());
            }
            const ViewerRosterTeam& team = side == MatchSide::home ? rosters.home() : rosters.away();
            onCourt[side] = fromTracks.size() == 5 ? fromTracks : team.start();
        }

        // 10. The current chunk's events up to the cursor.
        for (const ChunkEventPtr& e : events) {
            const double t = num(e->t());
            if (t > cursor) break;
            if (t < start) continue;
            applyInjury(*e, injured);
            const double charged = num(e->secondsCharged());
            if (charged > 0) {
                for (MatchSide side : {MatchSide::home, MatchSide::away}) {
                    const std::vector<std::string>& lineup = slots[side];
                    for (const std::string& id : onCourt[side]) {
                        auto [line, created] = players.try_emplace(id, PlayerLine::zero());
                        line->second.secondsPlayed += charged;
                        auto slot = std::find(lineup.begin(), lineup.end(), id);
                        if (slot != lineup.end() && slot - lineup.begin() < 5 && line->second.slots)
                            (*line->second.slots)[static_cast<std::size_t>(slot - lineup.begin())] += charged;
                    }
                }
            }
            for (const MatchChunkBoxScoreLine& d : e->boxScoreChanges())
                players.try_emplace(d.playerId(), PlayerLine::zero()).first->second.add(d);
            for (const MatchChunkTeamLine& d : e->teamChanges()) {
                auto team = teamIndexOf(d.teamIndex());
                if (!team) continue;
                TeamLine& line = teams[*team];
                line.points += num(d.points());
                line.turnovers += num(d.turnovers());
                line.periodFouls += num(d.periodFouls());
                if (line.inPenalty) *line.inPenalty += d.inPenalty() ? num(*d.inPenalty()) : 0;
                if (line.nextFoulInPenalty)
                    *line.nextFoulInPenalty += d.nextFoulInPenalty() ? num(*d.nextFoulInPenalty()) : 0;
            }
            applyLineups(*e, onCourt, playerSides);
            applyLineups(*e, slots, playerSides);
        }
    }

    // 11. Court labels of full lineups.
    std::map<std::string, std::string> courtLabels;
    for (const auto& [side, lineup] : slots)
        if (lineup.size() == 5)
            for (std::size_t s = 0; s < 5; ++s) courtLabels[lineup[s]] = kSlotLabels[s];

    // 12. Period points and timeouts.
    int periods = 4;
    std::map<MatchSide, double> timeouts = {{MatchSide::home, 6}, {MatchSide::away, 6}};
    std::map<MatchSide, std::map<int, double>> periodPoints;
    bool pointsKnown = false;
    auto addPoints = [&](const MatchChunkEvent& e, int period) {
        for (const MatchChunkTeamLine& d : e.teamChanges()) {
            auto side = sideOfIndex(d.teamIndex());
            if (side && num(d.points()) > 0) periodPoints[*side][std::max(period - 1, 0)] += num(d.points());
        }
    };
    if (full) {
        pointsKnown = true;
        int previous = 1;
        for (const ChunkEventPtr& e : events) {
            if (!(num(e->t()) <= cursor)) continue;
            const int period = validPeriod(num(e->period())).value_or(previous);
            if (period != previous) {
                for (auto& [side, left] : timeouts) {
                    if (period == 3) left = std::min(left, 3.0);
                    if (period > 4) left = std::min(left, 2.0);
                }
                periods = std::max(periods, period);
                previous = period;
            }
            addPoints(*e, period);
            if (e->eventType() == "TimeOut") {
                auto side = teamSideMap.at(e->teamWithBall() ? 1 : 0);
                timeouts[side] = std::max(timeouts[side] - 1, 0.0);
            }
        }
    } else if (current) {
        std::map<MatchSide, const std::vector<JsNum>*> lists;
        for (const MatchChunkTeamLine& line : current->teams()) {
            auto side = sideOfIndex(line.teamIndex());
            if (side && line.periodPoints() && !lists.count(*side)) lists[*side] = &*line.periodPoints();
        }
        if (lists.size() == 2) {
            pointsKnown = true;
            for (const auto& [side, list] : lists) {
                const std::size_t count = std::min<std::size_t>(list->size(), kMaxPeriod);
                for (std::size_t j = 0; j < count; ++j)
                    periodPoints[side][static_cast<int>(j)] = num((*list)[j]);
                periods = std::max(periods, static_cast<int>(count));
            }
            for (const MatchChunkEvent& e : current->events()) {
                const double t = num(e.t());
                if (t < num(current->startsAt()) || t > cursor) continue;
                auto period = validPeriod(num(e.period()));
                if (!period) continue;
                periods = std::max(periods, *period);
                addPoints(e, *period);
            }
        }
    }

    // 13. Team states.
    std::map<MatchSide, std::string> colors;
    {
        const SidePair<std::string> resolved =
            matchSideColors(rosters.sideColors().home(), rosters.sideColors().away());
        colors = {{MatchSide::home, resolved.home}, {MatchSide::away, resolved.away}};
    }
    auto lineOf = [&](MatchSide side) -> const TeamLine* {
        for (const auto& [team, line] : teams) {
            auto found = teamSideMap.find(team);
            if (found != teamSideMap.end() && found->second == side) return &line;
        }
        return nullptr;
    };
    auto teamState = [&](MatchSide side) {
        const MatchSide other = side == MatchSide::home ? MatchSide::away : MatchSide::home;
        const TeamLine* line = lineOf(side);
        const TeamLine* opponent = lineOf(other);
        const MatchViewerSide* setupSide = nullptr;
        for (const MatchViewerSide& team : input.setup.teams()) {
            for (const MatchViewerPlayer& p : team.players())
                if (sideOfPlayer(playerSides, p.playerId()) == side) setupSide = &team;
            if (setupSide) break;
        }
        if (!setupSide)
            setupSide =
                setupSideOf(input.setup, side == MatchSide::home ? ViewerSide::home : ViewerSide::away);
        MatchTeamState state = input.base[side];
        state.score = line ? line->points : 0;
        state.teamFouls = line ? line->periodFouls : 0;
        state.inBonus = opponent && opponentBonusFlag(*opponent);
        state.timeoutsLeft = full ? std::optional<double>(timeouts[side]) : std::nullopt;
        state.periodPoints.clear();
        if (pointsKnown) {
            for (int j = 0; j < periods; ++j) {
                auto found = periodPoints[side].find(j);
                state.periodPoints.push_back(found == periodPoints[side].end() ? 0 : found->second);
            }
        } else {
            state.periodPoints.assign(4, std::nullopt);
        }
        if (setupSide && setupSide->gameDay()) {
            const MatchViewerSideGameDay& day = *setupSide->gameDay();
            state.offenseStrategy = day.offenseStrategy();
            state.defensiveStrategy = day.defensiveStrategy();
            state.predictionFocus = day.predictionFocus();
            state.predictionPace = day.predictionPace();
        }
        state.color = colors[side];
        return state;
    };

    // 14. Scoreboard.
    const EventAt at = findEventAt(events, cursor);
    const ChunkEventList run = loadedRunEvents(chunks, index, events);
    std::optional<MatchSide> possession;
    if (auto withBall = possessionAt(run, at.period, cursor)) possession = teamSideMap.at(*withBall ? 1 : 0);
    out.scoreboard = std::make_shared<const ScoreboardData>(ScoreboardData{
        .away = teamState(MatchSide::away),
        .home = teamState(MatchSide::home),
        .clock = formatGameClock(JsNum(at.clock)),
        .quarter = static_cast<int>(std::clamp<std::int64_t>(ui::truncateToInt64(at.period), 0, kMaxPeriod)),
        .breakKind = isTimeoutBreak(events, cursor) ? std::optional<std::string>("TimeOut") : std::nullopt,
        .arenaName = input.base.arenaName,
        .shotClock = shotClockAt(run, full, cursor),
        .possession = possession,
    });

    // 15. Box score.
    auto entriesOf = [&](const ViewerRosterTeam& team) {
        std::vector<BoxScoreEntry> entries;
        for (const ViewerRosterPlayer& p : team.players()) {
            auto found = players.find(p.id());
            const PlayerLine* line = found == players.end() ? nullptr : &found->second;
            const PlayerLine l = line ? *line : PlayerLine{};
            auto label = courtLabels.find(p.id());
            entries.push_back(BoxScoreEntry{
                .injured = injured.count(p.id()) != 0,
                .playerId = p.id(),
                .position = dominantPosition(line),
                .courtPosition =
                    label == courtLabels.end() ? std::nullopt : std::optional<std::string>(label->second),
                .name = p.fullName(),
                .fieldGoals = {l.fieldGoals, l.fieldGoalsAttempts},
                .threePointers = {l.threes, l.threesAttempts},
                .freeThrows = {l.freeThrows, l.freeThrowsAttempts},
                .offensiveRebounds = l.offensiveRebounds,
                .totalRebounds = l.totalRebounds,
                .assists = l.assists,
                .turnovers = l.turnovers,
                .steals = l.steals,
                .blocks = l.blocks,
                .fouls = l.fouls,
                .points = l.points,
                .minutes = static_cast<double>(roundHalfUp(l.secondsPlayed / 60)),
                .face = p.face(),
            });
        }
        return entries;
    };
    const SidePair<BoxScoreList> boxScore{
        std::make_shared<const std::vector<BoxScoreEntry>>(entriesOf(rosters.away())),
        std::make_shared<const std::vector<BoxScoreEntry>>(entriesOf(rosters.home()))};
    out.boxScore = std::make_shared<const SidePair<BoxScoreList>>(boxScore);

    // 16. Plays.
    const TeamNames teamNames = {{MatchSide::home, teamDisplayName(input.base.home)},
                                 {MatchSide::away, teamDisplayName(input.base.away)}};
    if (input.rosters) {
        ViewerPlaysInput plays{.events = events,
                               .rosters = input.rosters,
                               .teamNames = teamNames,
                               .teamSideMap = teamSideMap,
                               .stakes = input.stakesPlan,
                               .talk = input.narrationTalk,
                               .ownSide = input.managedSide,
                               .cursor = cursor,
                               .extraRows = ceremonyPlayRows(chunks, cursor)};
        for (const ChunkEventPtr& e : events)
            plays.eventsBySequence.insert_or_assign(e->sequenceIndex().toInt(), e);
        out.plays = viewerPlays(plays);
    }

    // 17. Vuriz.
    LiveVuriz vuriz{
        .away = teamVuriz(*boxScore.away), .home = teamVuriz(*boxScore.home), .possession = possession};
    std::vector<LiveVurizLeader> candidates;
    for (const BoxScoreEntry& e : *boxScore.away) candidates.push_back({e.name, e.points, MatchSide::away});
    for (const BoxScoreEntry& e : *boxScore.home) candidates.push_back({e.name, e.points, MatchSide::home});
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const LiveVurizLeader& a, const LiveVurizLeader& b) { return a.points > b.points; });
    if (!candidates.empty() && candidates.front().points != 0) vuriz.leader = candidates.front();
    out.vuriz = std::make_shared<const LiveVuriz>(std::move(vuriz));

    // 18. The current event and its moment.
    out.currentEvent = at.event;
    if (at.event) {
        out.currentSequence = at.event->sequenceIndex().toInt();
        auto moment = eventMoment(*at.event, {.shortNames = shortNames,
                                              .side = eventSide(*at.event, playerSides, teamSideMap),
                                              .teamNames = teamNames,
                                              .sideColors = colors});
        if (moment) out.moment = std::make_shared<const BroadcastMoment>(std::move(*moment));
    }
    return out;
}

}  // namespace hv
