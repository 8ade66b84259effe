#include "src/api/models/match_chunk_rules.h"

#include <cmath>
#include <stdexcept>

namespace hv {
namespace {

bool oneOf(const std::optional<std::string>& text, std::initializer_list<std::string_view> values) {
    if (!text) return false;
    for (std::string_view v : values)
        if (*text == v) return true;
    return false;
}

int sideWithBall(const MatchChunkEvent& event) {
    return event.teamWithBall() ? 1 : 0;
}

}  // namespace

std::string MatchChunkEvent::id() const {
    const JsNum& n = f_.sequenceIndex;
    if (n.isInt()) return "event-" + std::to_string(n.toInt());
    return "event-" + ui::jsNumberToString(n.toDouble());
}

std::vector<MatchChunkEvent> readMatchEventsPageEvents(const ui::JsonObject& map) {
    return jsonList(map["events"], [](const ui::Json& element) {
        ui::JsonObject copy = jsonMap(element);
        const ui::Json* realClock = copy.find("realClock");
        copy.set("t", realClock ? *realClock : ui::Json());
        return MatchChunkEvent::fromJson(ui::Json(std::move(copy)));
    });
}

bool eventComesBefore(const MatchChunkEvent& a, const MatchChunkEvent& b) {
    const double ta = a.t().toDouble(), tb = b.t().toDouble();
    if (ta != tb) return ta < tb;
    return a.sequenceIndex().toDouble() < b.sequenceIndex().toDouble();
}

bool isThreePointShot(const std::optional<std::string>& shotType) {
    return oneOf(shotType, {"GenericThree", "StraightOnThree", "WingThree", "CornerThree", "VeryLong",
                            "HalfCourtShot"});
}

bool isPutbackShot(const std::optional<std::string>& shotType) {
    return oneOf(shotType, {"Putback", "Tipback", "TipbackDunk"});
}

ShotGroup shotGroupOf(const std::optional<std::string>& shotType) {
    if (oneOf(shotType, {"GenericThree", "StraightOnThree", "WingThree", "CornerThree"}))
        return ShotGroup::three;
    if (oneOf(shotType, {"VeryLong", "HalfCourtShot"})) return ShotGroup::deepThree;
    if (oneOf(shotType, {"GenericTwo", "Elbow", "Wing", "BaselineJ", "TopKey"})) return ShotGroup::jumpShot;
    if (oneOf(shotType, {"Dunk", "TipbackDunk"})) return ShotGroup::dunk;
    if (oneOf(shotType, {"Putback", "Tipback"})) return ShotGroup::putback;
    if (oneOf(shotType, {"Hook", "FallAway", "Spinny", "Strong"})) return ShotGroup::post;
    return ShotGroup::inside;
}

bool isMadeShot(const MatchChunkEvent& event) {
    if (event.eventType() == "Shot")
        return oneOf(event.shotResult(), {"ShotMade", "ShotMadeAssist", "Goaltending"});
    if (event.eventType() == "FreeThrow") return oneOf(event.shotResult(), {"FreeThrowMade"});
    return false;
}

bool isBlockedShot(const MatchChunkEvent& event) {
    return event.eventType() == "Shot" && event.shotResult() &&
           event.shotResult()->find("Blocked") != std::string::npos;
}

bool isMissedAfterPass(const MatchChunkEvent& event) {
    return event.eventType() == "Shot" &&
           oneOf(event.shotResult(), {"ShotMissedAssist", "ShotMissedAssistFoul"});
}

int pointsOfShot(const MatchChunkEvent& event) {
    if (!isMadeShot(event)) return 0;
    if (event.eventType() == "FreeThrow") return 1;
    return isThreePointShot(event.shotType()) ? 3 : 2;
}

int eventTeamIndex(const MatchChunkEvent& event, const TeamIndexOfPlayer& teamIndexOfPlayer) {
    if (event.eventType() == "TimeOut") return sideWithBall(event);
    if (!event.player1Id().empty() && teamIndexOfPlayer) {
        if (auto side = teamIndexOfPlayer(event.player1Id())) return *side;
    }
    if (event.teamIndex()) {
        const double index = event.teamIndex()->toDouble();
        if (index == 0 || index == 1) return static_cast<int>(index);
    }
    return sideWithBall(event);
}

std::vector<EventLineup> eventLineups(const MatchChunkEvent& event,
                                      const TeamIndexOfPlayer& teamIndexOfPlayer) {
    std::vector<EventLineup> out;
    for (const auto* list : {&event.homeLineup(), &event.awayLineup()}) {
        if (!*list || (*list)->empty() || !teamIndexOfPlayer) continue;
        const std::optional<int> side = teamIndexOfPlayer((*list)->front());
        if (!side) continue;
        EventLineup lineup{*side, {}};
        for (std::size_t i = 0; i < (*list)->size() && i < 5; ++i) lineup.playerIds.push_back((**list)[i]);
        out.push_back(std::move(lineup));
    }
    return out;
}

std::string formatGameClock(const JsNum& clock) {
    double seconds = std::ceil(clock.toDouble());
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const std::int64_t whole = truncateToInt64(seconds);  // a clock beyond 2^63 s stops there
    const std::int64_t rest = whole % 60;
    return std::to_string(whole / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

bool isBallAtRim(const MatchChunkBallKeyframe& keyframe) {
    if (keyframe.state() != "Shot") return false;
    const double x = std::fabs(keyframe.x().toDouble());
    return std::fabs(x - 12.425) <= 0.03 && std::fabs(keyframe.y().toDouble()) < 0.001 &&
           std::fabs(keyframe.z().toDouble() - 3.05) <= 0.001;
}

bool isOnBenchAt(const MatchChunkPlayerTrack& track, double t) {
    const MatchChunkKeyframe* latest = nullptr;
    for (const MatchChunkKeyframe& k : track.keyframes()) {
        if (k.t().toDouble() > t) continue;
        if (!latest || k.t().toDouble() >= latest->t().toDouble()) latest = &k;
    }
    return latest && latest->tag() == "Bench";
}

MatchEventsCollector::MatchEventsCollector(std::string matchId) : matchId_(std::move(matchId)) {}

void MatchEventsCollector::add(const MatchEventsPage& page) {
    if (!next_) throw std::logic_error("the last page of the match events was already added");
    if (page.matchId() != matchId_ || (totalEvents_ && *totalEvents_ != page.totalEvents()))
        throw std::runtime_error("Inconsistent match events page");
    totalEvents_ = page.totalEvents();
    events_.insert(events_.end(), page.events().begin(), page.events().end());
    if (const auto cursor = page.nextCursor()) {
        if (*cursor < 1 || !usedCursors_.insert(*cursor).second)
            throw std::runtime_error("Invalid match events cursor");
        next_ = *cursor;
        return;
    }
    next_.reset();
    std::set<double> distinct;
    for (const MatchChunkEvent& e : events_) distinct.insert(e.sequenceIndex().toDouble());
    if (static_cast<std::int64_t>(distinct.size()) != *totalEvents_)
        throw std::runtime_error("Incomplete match events");
}

}  // namespace hv
