#include "src/screens/match/match_highlights.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "src/i18n/i18n.h"
#include "toolkit/core/stable_merge_sort.h"

namespace hv {
namespace {

bool isOneOf(const std::optional<std::string>& value, std::initializer_list<std::string_view> set) {
    return value && std::find(set.begin(), set.end(), *value) != set.end();
}

bool isHighlightThree(const std::optional<std::string>& shotType) {
    return isOneOf(shotType, {"GenericThree", "StraightOnThree", "WingThree", "CornerThree", "VeryLong", "HalfCourtShot"});
}

int weightOf(MatchHighlightKind kind) { return kind == MatchHighlightKind::dunk ? 3 : 2; }

bool isMadeShot(const MatchChunkEvent& e) {
    return e.eventType() == "Shot" && isOneOf(e.shotResult(), {"ShotMade", "ShotMadeAssist"});
}

std::int64_t sequenceOf(const MatchChunkEvent& e) { return e.sequenceIndex().toInt(); }

int compareByTimeThenSequence(const MatchChunkEvent& a, const MatchChunkEvent& b) {
    const double x = a.t().toDouble();
    const double y = b.t().toDouble();
    if (x < y) return -1;
    if (y < x) return 1;
    const std::int64_t p = sequenceOf(a);
    const std::int64_t q = sequenceOf(b);
    return p < q ? -1 : (p > q ? 1 : 0);
}

int levelOf(const MatchMilestoneStats& s) {
    int count = 0;
    for (double v : {s.points, s.rebounds, s.assists, s.blocks, s.steals}) count += v >= 10 ? 1 : 0;
    return count >= 3 ? 3 : (count == 2 ? 2 : 0);
}

}  // namespace

std::vector<MatchChunkEvent> collectChunkEvents(const MatchChunkMap& chunks) {
    std::vector<MatchChunkEvent> events;
    for (const auto& [index, chunk] : chunks) {
        if (chunk) events.insert(events.end(), chunk->events().begin(), chunk->events().end());
    }
    ui::stableMergeSort(events, compareByTimeThenSequence);
    return events;
}

std::vector<MatchHighlight> buildMatchHighlights(const std::vector<MatchChunkEvent>& events, double durationSeconds,
                                                 std::optional<int> max) {
    if (!(durationSeconds > 0) || !std::isfinite(durationSeconds)) return {};
    std::map<std::int64_t, MatchHighlight> buckets;
    double previousHome = 0;
    double previousAway = 0;
    for (const MatchChunkEvent& e : events) {
        const double home = e.homePoints().toDouble();
        const double away = e.awayPoints().toDouble();
        const bool homeRose = home > previousHome;
        const bool awayRose = away > previousAway;
        previousHome = home;
        previousAway = away;
        if (!isMadeShot(e) || homeRose == awayRose) continue;
        std::optional<MatchHighlightKind> kind;
        if (e.shotType() == "Dunk") kind = MatchHighlightKind::dunk;
        else if (isHighlightThree(e.shotType())) kind = MatchHighlightKind::three;
        if (!kind) continue;
        const double t = e.t().toDouble();
        std::int64_t bucket = sequenceOf(e);
        if (max) {
            if (*max <= 0) continue;
            const double slot = std::floor(t / durationSeconds * *max);
            bucket = std::min<std::int64_t>(*max - 1, std::isfinite(slot) ? truncateToInt64(slot) : 0);
        }
        MatchHighlight highlight{.time = t,
                                 .side = homeRose ? MatchSide::home : MatchSide::away,
                                 .kind = *kind,
                                 .label = translate(*kind == MatchHighlightKind::dunk ? "other.dunk" : "other.three")};
        auto [at, inserted] = buckets.emplace(bucket, highlight);
        if (!inserted && weightOf(highlight.kind) > weightOf(at->second.kind)) at->second = std::move(highlight);
    }
    std::vector<MatchHighlight> out;
    for (auto& [bucket, highlight] : buckets) out.push_back(std::move(highlight));
    ui::stableMergeSort(out, [](const MatchHighlight& a, const MatchHighlight& b) {
        return a.time < b.time ? -1 : (b.time < a.time ? 1 : 0);
    });
    return out;
}

std::vector<std::vector<const MatchChunk*>> chunkRuns(const MatchChunkMap& chunks) {
    // Runs follow the chunks' own indexes.
    std::vector<const MatchChunk*> sorted;
    for (const auto& [key, chunk] : chunks) {
        if (chunk) sorted.push_back(chunk.get());
    }
    ui::stableMergeSort(sorted, [](const MatchChunk* a, const MatchChunk* b) {
        const std::int64_t x = a->index().toInt();
        const std::int64_t y = b->index().toInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    });
    std::vector<std::vector<const MatchChunk*>> runs;
    for (const MatchChunk* chunk : sorted) {
        if (runs.empty() || chunk->index().toInt() > runs.back().back()->index().toInt() + 1) runs.emplace_back();
        runs.back().push_back(chunk);
    }
    return runs;
}

MatchMilestoneTracker::MatchMilestoneTracker(std::map<std::string, MatchMilestoneStats> initial)
    : stats_(std::move(initial)) {
    for (const auto& [player, stats] : stats_) {
        if (const int level = levelOf(stats); level > 0) announced_[player] = level;
    }
}

std::vector<MatchMilestone> MatchMilestoneTracker::applyBoxScoreChanges(const MatchChunkEvent& event) {
    std::vector<std::string> noted;
    for (const MatchChunkBoxScoreLine& change : event.boxScoreChanges()) {
        MatchMilestoneStats& s = stats_[change.playerId()];
        s.points += change.points().toDouble();
        s.rebounds += change.totalRebounds().toDouble();
        s.assists += change.assists().toDouble();
        s.blocks += change.blocks().toDouble();
        s.steals += change.steals().toDouble();
        if (std::find(noted.begin(), noted.end(), change.playerId()) == noted.end()) noted.push_back(change.playerId());
    }
    std::vector<MatchMilestone> milestones;
    for (const std::string& player : noted) {
        const int level = levelOf(stats_[player]);
        int& announced = announced_[player];
        if (level > 0 && level > announced) {
            announced = level;
            milestones.push_back({level == 3 ? "TripleDouble" : "DoubleDouble", player});
        }
    }
    return milestones;
}

bool MatchMilestoneTracker::noteMilestoneEvent(const MatchChunkEvent& event) {
    int level = 0;
    if (event.eventType() == "DoubleDouble") level = 2;
    else if (event.eventType() == "TripleDouble") level = 3;
    else return false;
    int& announced = announced_[event.player1Id()];
    if (announced >= level) return false;
    announced = level;
    return true;
}

std::optional<std::int64_t> gameWinnerSequence(const std::vector<MatchChunkEvent>& sortedEvents) {
    if (sortedEvents.empty()) return std::nullopt;
    const bool over = std::any_of(sortedEvents.begin(), sortedEvents.end(),
                                  [](const MatchChunkEvent& e) { return e.eventType() == "GameOver"; });
    if (!over) return std::nullopt;
    const MatchChunkEvent& last = sortedEvents.back();
    const double home = last.homePoints().toDouble();
    const double away = last.awayPoints().toDouble();
    if (home == away) return std::nullopt;
    const bool homeWins = home > away;
    std::optional<std::int64_t> candidate;
    double previousMargin = 0;
    for (const MatchChunkEvent& e : sortedEvents) {
        const double margin = homeWins ? e.homePoints().toDouble() - e.awayPoints().toDouble()
                                       : e.awayPoints().toDouble() - e.homePoints().toDouble();
        if (margin > 0 && previousMargin <= 0) candidate = sequenceOf(e);
        previousMargin = margin;
    }
    return candidate;
}

std::optional<std::string> effectCueFor(const MatchChunkEvent& e, const MatchEffectContext& context) {
    const std::string& type = e.eventType();
    if (type == "Shot" && isOneOf(e.shotResult(), {"ShotMade", "ShotMadeAssist", "Goaltending"})) {
        if (context.gameWinner && *context.gameWinner == sequenceOf(e)) return "gamewinner";
        const auto& events = context.events;
        const double t = e.t().toDouble();
        for (std::size_t k = context.index + 1; k < events.size() && events[k].t().toDouble() == t; ++k) {
            if (events[k].eventType() == "Hoopvale") return "klaxo";
        }
        for (std::size_t k = context.index + 1; k < events.size(); ++k) {
            if (events[k].isCommentary()) continue;
            if (events[k].eventType() == "ShootingFoul") return "andone";
            break;
        }
        if (isOneOf(e.shotType(), {"VeryLong", "HalfCourtShot"})) return "deep";
        if (isOneOf(e.shotType(), {"TipbackDunk", "Tipback", "Putback"})) return "putback";
        if (e.shotType() == "Dunk") return "dunk";
        if (isOneOf(e.shotType(), {"GenericThree", "StraightOnThree", "WingThree", "CornerThree"})) return "triple";
        return "basket";
    }
    if (type == "Shot" && e.shotResult() && e.shotResult()->find("Blocked") != std::string::npos) return "block";
    if (type == "FreeThrow" && e.shotResult() == "FreeThrowMade") return "freethrow";
    if (type == "Steal" || type == "StealOnPass") return "steal";
    if (type == "Assist") return "assist";
    if (type == "ShotStreakMake") return "onfire";
    if (type == "DoubleDouble") return "doubledouble";
    if (type == "TripleDouble") return "tripledouble";
    if (type == "ShotClockZero") return "shotclock";
    return std::nullopt;
}

std::map<std::string, std::string> buildEffectCues(const MatchChunkMap& chunks) {
    const auto runs = chunkRuns(chunks);
    std::map<std::int64_t, std::size_t> runOf;
    std::map<std::int64_t, MatchChunkEvent> bySequence;  // a later chunk's copy replaces an earlier one
    for (std::size_t r = 0; r < runs.size(); ++r) {
        for (const MatchChunk* chunk : runs[r]) {
            for (const MatchChunkEvent& e : chunk->events()) {
                runOf[sequenceOf(e)] = r;
                bySequence.insert_or_assign(sequenceOf(e), e);
            }
        }
    }
    std::vector<MatchChunkEvent> events;
    events.reserve(bySequence.size());
    for (auto& [sequence, e] : bySequence) events.push_back(e);
    ui::stableMergeSort(events, compareByTimeThenSequence);
    const std::optional<std::int64_t> winner = gameWinnerSequence(events);

    std::map<std::string, std::string> cues;
    std::optional<MatchMilestoneTracker> tracker;
    std::optional<std::size_t> currentRun;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const MatchChunkEvent& e = events[i];
        const std::size_t run = runOf[sequenceOf(e)];
        if (!currentRun || *currentRun != run) {
            // A new run starts from its first chunk's box score, so a gap never invents milestones.
            std::map<std::string, MatchMilestoneStats> initial;
            for (const MatchChunkBoxScoreLine& line : runs[run].front()->boxScore()) {
                MatchMilestoneStats& s = initial[line.playerId()];
                s.points = line.points().toDouble();
                s.rebounds = line.totalRebounds().toDouble();
                s.assists = line.assists().toDouble();
                s.blocks = line.blocks().toDouble();
                s.steals = line.steals().toDouble();
            }
            tracker.emplace(std::move(initial));
            currentRun = run;
        }
        const std::vector<MatchMilestone> milestones = tracker->applyBoxScoreChanges(e);
        std::optional<std::string> cue = effectCueFor(e, MatchEffectContext{events, i, winner});
        if ((e.eventType() == "DoubleDouble" || e.eventType() == "TripleDouble") && !tracker->noteMilestoneEvent(e)) {
            cue.reset();
        }
        if (!milestones.empty() && cue != "gamewinner" && cue != "klaxo") {
            const bool triple = std::any_of(milestones.begin(), milestones.end(),
                                            [](const MatchMilestone& m) { return m.eventType == "TripleDouble"; });
            cue = triple ? "tripledouble" : "doubledouble";
        }
        if (cue) cues[std::to_string(sequenceOf(e))] = *cue;
    }
    return cues;
}

const std::vector<std::string>& effectCueNames() {
    static const std::vector<std::string> names = {
        "gamewinner", "klaxo",  "andone", "deep",   "putback",      "dunk",         "triple",   "basket",
        "freethrow",  "block",  "steal",  "assist", "onfire",       "doubledouble", "tripledouble", "shotclock",
    };
    return names;
}

SceneMatchEffects sceneMatchEffects() {
    SceneMatchEffects effects{.packUrl = "/assets/animations/match-effects/matchEffects.pack.json", .images = {}};
    for (const std::string& name : effectCueNames()) {
        effects.images.emplace_back(name, "/assets/animations/match-effects/" + name + ".png");
    }
    return effects;
}

ui::Json SceneMatchEffects::toJson() const {
    ui::JsonObject imageMap;
    for (const auto& [name, url] : images) imageMap.set(name, ui::Json(url));
    return ui::Json::object({{"pack", ui::Json()}, {"packUrl", ui::Json(packUrl)}, {"images", ui::Json(std::move(imageMap))}});
}

}  // namespace hv
