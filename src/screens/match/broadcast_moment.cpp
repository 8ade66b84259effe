#include "src/screens/match/broadcast_moment.h"

#include "src/api/models/match_chunk_rules.h"
#include "src/i18n/i18n.h"
#include "src/screens/match/match_side_colors.h"
#include "src/screens/match/narration/play_narrator.h"

namespace hv {
namespace {

struct Told {
    BroadcastMomentKind kind;
    std::string title;
    std::string text;
    std::string icon;
    bool detailLocalize = true;
    std::optional<std::string> meta;
};

std::optional<Told> tell(const MatchChunkEvent& event, const EventMomentContext& context) {
    auto nameOf = [&](const std::string& id) {
        auto found = context.shortNames.find(id);
        return found == context.shortNames.end() ? translate("shared.player") : found->second;
    };
    const std::string first = nameOf(event.player1Id());
    const std::string second = nameOf(event.player2Id());
    const std::string& type = event.eventType();
    const std::string result = event.shotResult().value_or("");
    if (type == "Shot" && isMadeShot(event)) {
        const std::string shotType = event.shotType().value_or("");
        const char* title = isThreePointShot(event.shotType()) ? "other.threeBall"
                            : shotType == "Dunk"               ? "other.slam"
                                                               : "other.bucket";
        return Told{.kind = BroadcastMomentKind::score,
                    .title = translate(title),
                    .text = first,
                    .icon = "basketball",
                    .detailLocalize = false,
                    .meta = event.awayPoints().toString() + " — " + event.homePoints().toString()};
    }
    if (type == "Shot" && result.find("Blocked") != std::string::npos)
        return Told{BroadcastMomentKind::block, translate("other.denied"),
                    translate("other.defenderRejectsShooter", {{"defender", second}, {"shooter", first}}),
                    "shield-checkmark"};
    if (type == "Steal" || type == "StealOnPass")
        return Told{BroadcastMomentKind::steal, translate("other.ballThief"),
                    translate("other.thiefTakesItFromVictim", {{"thief", first}, {"victim", second}}),
                    "flash"};
    if (type == "ShootingFoul" || type == "NoShootFoul" || type == "DFoulNoShoot" ||
        type == "DFoulNoShootEog" || type == "OffFoul")
        return Told{BroadcastMomentKind::foul, translate("other.whistle"),
                    translate("other.playerDrawsTheCall", {{"player", first}}), "alert-circle"};
    if (type == "TimeOut") {
        auto team = context.side ? context.teamNames.find(*context.side) : context.teamNames.end();
        std::string text = translate("common.basketballTimeout");
        if (team != context.teamNames.end() && !team->second.empty()) {
            const JsNum detail = event.detail().value_or(JsNum(-1));
            const char* key = detail == JsNum(0)   ? "timeout.short"
                              : detail == JsNum(1) ? "timeout.full"
                                                   : "timeout.called";
            text = playByPlayPhrase(key, {{"team", team->second}}, event.sequenceIndex().toInt());
        }
        return Told{.kind = BroadcastMomentKind::timeout,
                    .title = translate("common.basketballTimeoutUpper"),
                    .text = text,
                    .icon = "timer",
                    .detailLocalize = false};
    }
    if (type == "SubstitutionSwap")
        return Told{.kind = BroadcastMomentKind::substitution,
                    .title = translate("shared.lineupChange"),
                    .text = playByPlayPhrase("lineup.swap", {{"p1", first}, {"p2", second}},
                                             event.sequenceIndex().toInt()),
                    .icon = "swap-horizontal",
                    .detailLocalize = false};
    if (type == "Substitution")
        return Told{BroadcastMomentKind::substitution, translate("shared.lineupChange"),
                    translate("other.playerChecksIn", {{"player", first}}), "swap-horizontal"};
    if (type == "PeriodOver" || type == "HalfOver")
        return Told{BroadcastMomentKind::period,
                    translate("other.endOfQPeriod", {{"period", event.period().toJson()}}),
                    translate("other.quarterComplete"), "time"};
    if (type == "GameOver")
        return Told{BroadcastMomentKind::finalWhistle, translate("other.final"),
                    translate("other.gameComplete"), "flag"};
    if (type == "JumpBall")
        return Told{BroadcastMomentKind::tipoff, translate("other.tipOff"), translate("other.theGameIsLive"),
                    "basketball-outline"};
    return std::nullopt;
}

}  // namespace

std::optional<BroadcastMoment> eventMoment(const MatchChunkEvent& event, const EventMomentContext& context) {
    std::optional<Told> told = tell(event, context);
    if (!told) return std::nullopt;
    std::string color = kOrangeHex;
    if (context.side) {
        if (auto found = context.sideColors.find(*context.side); found != context.sideColors.end())
            color = found->second;
    }
    const std::string sideLabel = !context.side                      ? translate("shared.matchUpper")
                                  : *context.side == MatchSide::home ? translate("common.matchHomeUpper")
                                                                     : translate("shared.away");
    return BroadcastMoment{.id = "moment-" + std::to_string(event.sequenceIndex().toInt()),
                           .clock = formatGameClock(event.clock()),
                           .kind = told->kind,
                           .sideLabel = sideLabel,
                           .title = std::move(told->title),
                           .text = std::move(told->text),
                           .detailLocalize = told->detailLocalize,
                           .meta = std::move(told->meta),
                           .icon = std::move(told->icon),
                           .side = context.side,
                           .color = std::move(color)};
}

}  // namespace hv
