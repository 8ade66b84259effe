#include "src/screens/match/match_presentation.h"

namespace hv {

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
