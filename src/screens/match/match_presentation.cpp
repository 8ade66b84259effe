#include "src/screens/match/match_presentation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "toolkit/core/checked_int.h"

namespace hv {
namespace {

double ceremonySeconds(const std::string& kind) {
    if (kind == "Entrance") return 32;
    if (kind == "HalfTime") return 100;
    return 28;
}

std::string planId(const std::string& kind, double startsAt) {
    return kind + ":" + std::to_string(ui::truncateToInt64(std::round(startsAt * 1000)));
}

}  // namespace

std::vector<MatchPresentationPlan> buildPresentationPlans(const MatchChunkMap& chunks,
                                                          const std::optional<PresentationContext>&) {
    std::vector<MatchPresentationPlan> plans;
    std::set<std::string> ids;
    auto add = [&](MatchPresentationPlan plan) {
        if (ids.insert(plan.id).second) plans.push_back(std::move(plan));
    };
    bool hasEntrance = false;
    for (const auto& [index, chunk] : chunks) {
        if (!chunk || !chunk->ceremonies()) continue;
        for (const MatchCeremony& c : *chunk->ceremonies()) {
            if (c.kind() == "PostGame") continue;  // told by the final whistle below
            const double start = c.startsAt().toDouble();
            hasEntrance = hasEntrance || c.kind() == "Entrance";
            add({.kind = c.kind(),
                 .startsAt = start,
                 .endsAt = c.endsAt().toDouble(),
                 .homeLineup = c.homeLineup(),
                 .awayLineup = c.awayLineup(),
                 .id = planId(c.kind(), start),
                 .duration = ceremonySeconds(c.kind())});
        }
    }
    if (!hasEntrance && chunks.count(0))
        add({.kind = "Entrance", .startsAt = 0, .endsAt = 0, .id = planId("Entrance", 0), .duration = 32});
    for (const auto& [index, chunk] : chunks) {
        if (!chunk) continue;
        for (const MatchChunkEvent& e : chunk->events()) {
            if (e.eventType() != "GameOver") continue;
            const double at = e.t().toDouble();
            const double home = e.homePoints().toDouble();
            const double away = e.awayPoints().toDouble();
            add({.kind = "PostGame",
                 .startsAt = at,
                 .endsAt = at,
                 .id = planId("PostGame", at),
                 .duration = 32,
                 .winner = home > away   ? std::optional<std::string>("home")
                           : away > home ? std::optional<std::string>("away")
                                         : std::nullopt,
                 .celebrate = false});
        }
    }
    std::stable_sort(plans.begin(), plans.end(),
                     [](const MatchPresentationPlan& a, const MatchPresentationPlan& b) {
                         // A start that is not a number sorts last, keeping the order strict.
                         auto key = [](double v) { return std::isnan(v) ? HUGE_VAL : v; };
                         return key(a.startsAt) < key(b.startsAt);
                     });
    return plans;
}

std::string MatchPresentationPlan::toString() const {
    return "MatchPresentationPlan(" + id + ", " + ui::jsNumberToString(startsAt) + " → " +
           ui::jsNumberToString(endsAt) + ")";
}

MatchPresentation MatchPresentation::start(const MatchPresentationPlan& plan,
                                           std::optional<double> duration) {
    MatchPresentation shown{.plan = plan, .elapsed = 0, .playing = true};
    if (duration) shown.plan.duration = *duration;
    return shown;
}

MatchPresentation MatchPresentation::copyWith(const Changes& changes) const {
    MatchPresentation copy = *this;
    if (changes.endsAt) copy.plan.endsAt = *changes.endsAt;
    if (changes.duration) copy.plan.duration = *changes.duration;
    if (changes.elapsed) copy.elapsed = *changes.elapsed;
    if (changes.playing) copy.playing = *changes.playing;
    return copy;
}

ui::Json MatchPresentation::toJson() const {
    auto texts = [](const std::vector<std::string>& ids) {
        ui::JsonArray list;
        for (const std::string& id : ids) list.push_back(ui::Json(id));
        return ui::Json(std::move(list));
    };
    ui::JsonObject out;
    out.set("kind", ui::Json(plan.kind));
    out.set("startsAt", ui::Json(plan.startsAt));
    out.set("endsAt", ui::Json(plan.endsAt));
    out.set("homeLineup", texts(plan.homeLineup));
    out.set("awayLineup", texts(plan.awayLineup));
    out.set("id", ui::Json(plan.id));
    out.set("duration", ui::Json(plan.duration));
    if (plan.winner) out.set("winner", ui::Json(*plan.winner));
    if (plan.celebrate) out.set("celebrate", ui::Json(*plan.celebrate));
    out.set("elapsed", ui::Json(elapsed));
    out.set("playing", ui::Json(playing));
    return ui::Json(std::move(out));
}

}  // namespace hv
