#include <algorithm>

#include "src/api/models/match_analysis.g.h"
#include "toolkit/core/checked_int.h"

namespace hv {

MatchShotSplit MatchShotSplit::operator+(const MatchShotSplit& other) const {
    return MatchShotSplit({.made = ui::saturatingAdd(f_.made, other.made()),
                           .attempts = ui::saturatingAdd(f_.attempts, other.attempts()),
                           .points = ui::saturatingAdd(f_.points, other.points())});
}

std::optional<MatchAnalysisSide> MatchAnalysis::find(std::int64_t teamIndex) const {
    for (const MatchAnalysisSide& side : f_.sides)
        if (side.teamIndex() == teamIndex) return side;
    return std::nullopt;
}

std::vector<MatchAnalysisContest> readMatchAnalysisContests(const ui::JsonObject& map) {
    std::vector<MatchAnalysisContest> out;
    const ui::Json& list = map["contests"];
    if (!list.isArray()) return out;
    for (const ui::Json& element : list.asArray()) {
        if (!element.isObject()) continue;
        const std::optional<ShotContestLevel> level = tryParseShotContestLevel(element["level"]);
        if (!level) continue;
        out.emplace_back(MatchAnalysisContest::Fields{.level = *level,
                                                      .shots = MatchShotSplit::fromJson(element["shots"])});
    }
    return out;
}

std::vector<std::pair<ShotZone, MatchShotSplit>> readShotZones(const ui::JsonObject& map) {
    std::vector<std::pair<ShotZone, MatchShotSplit>> out;
    const ui::Json& list = map["zones"];
    if (!list.isArray()) return out;
    for (const ui::Json& element : list.asArray()) {
        if (!element.isObject()) continue;
        const std::optional<ShotZone> zone = tryParseShotZone(element["zone"]);
        if (!zone) continue;
        MatchShotSplit shots = MatchShotSplit::fromJson(element["shots"]);
        auto found =
            std::find_if(out.begin(), out.end(), [&](const auto& entry) { return entry.first == *zone; });
        if (found != out.end())
            found->second = std::move(shots);
        else
            out.emplace_back(*zone, std::move(shots));
    }
    return out;
}

std::vector<std::pair<std::pair<ShotZone, CourtSide>, MatchShotSplit>> readSideZones(
    const ui::JsonObject& map) {
    std::vector<std::pair<std::pair<ShotZone, CourtSide>, MatchShotSplit>> out;
    const ui::Json& list = map["sideZones"];
    if (!list.isArray()) return out;
    for (const ui::Json& element : list.asArray()) {
        if (!element.isObject()) continue;
        const std::optional<ShotZone> zone = tryParseShotZone(element["zone"]);
        const std::optional<CourtSide> side = tryParseCourtSide(element["side"]);
        if (!zone || !side) continue;
        const std::pair<ShotZone, CourtSide> key{*zone, *side};
        MatchShotSplit shots = MatchShotSplit::fromJson(element["shots"]);
        auto found =
            std::find_if(out.begin(), out.end(), [&](const auto& entry) { return entry.first == key; });
        if (found != out.end())
            found->second = std::move(shots);
        else
            out.emplace_back(key, std::move(shots));
    }
    return out;
}

MatchShotSplit MatchShootingSide::zone(ShotZone zone) const {
    for (const auto& [key, split] : f_.zones)
        if (key == zone) return split;
    return MatchShotSplit();
}

bool MatchShooting::hasShootingData() const {
    for (const MatchShootingSide& side : f_.sides) {
        MatchShotSplit total;
        for (const auto& [zone, split] : side.zones()) total = total + split;
        if (total.attempts() > 0) return true;
    }
    return false;
}

}  // namespace hv
