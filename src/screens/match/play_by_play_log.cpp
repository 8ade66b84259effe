#include "src/screens/match/play_by_play_log.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

#include "src/api/models/match_chunk_rules.h"
#include "src/i18n/i18n.h"
#include "toolkit/core/json.h"

namespace hv {
namespace {

std::optional<MatchSide> sideOfIndex(const TeamSideMap& map, std::int64_t index) {
    auto found = map.find(index);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

std::string nameOr(const ShortNames& names, const std::string& id) {
    auto found = names.find(id);
    return found == names.end() ? translate("shared.player") : found->second;
}

double offsetOf(const PlayByPlayEvent& row) {
    const double offset = row.offsetSeconds.value_or(0);
    return std::isnan(offset) ? 0 : offset;
}

bool isJumpShotType(const std::string& type) {
    return type == "GenericTwo" || type == "Elbow" || type == "Wing" || type == "BaselineJ" ||
           type == "TopKey";
}

}  // namespace

MatchSide matchSideOf(ViewerSide side) {
    return side == ViewerSide::home ? MatchSide::home : MatchSide::away;
}

ShortNames shortNamesOf(const ViewerRosters& rosters) {
    ShortNames names;
    for (const ViewerRosterTeam* team : {&rosters.home(), &rosters.away()})
        for (const ViewerRosterPlayer& player : team->players())
            names.insert_or_assign(player.id(), player.name());
    return names;
}

std::map<std::string, MatchSide> playerSidesOf(const ViewerRosters& rosters) {
    std::map<std::string, MatchSide> sides;
    for (const auto& [id, side] : rosters.teamOf()) sides.insert_or_assign(id, matchSideOf(side));
    return sides;
}

std::optional<MatchSide> eventSide(const MatchChunkEvent& event,
                                   const std::map<std::string, MatchSide>& playerSides,
                                   const TeamSideMap& teamSideMap) {
    const std::int64_t withBall = event.teamWithBall() ? 1 : 0;
    if (event.eventType() == "TimeOut") return sideOfIndex(teamSideMap, withBall);
    if (auto found = playerSides.find(event.player1Id()); found != playerSides.end()) return found->second;
    if (event.teamIndex()) {
        std::int64_t index = 0;
        // A fractional or non-finite index names no side.
        if (!ui::exactInt64(event.teamIndex()->toDouble(), index)) return std::nullopt;
        return sideOfIndex(teamSideMap, index);
    }
    return sideOfIndex(teamSideMap, withBall);
}

std::optional<std::string> eventTypeLabel(const std::string& eventType) {
    static const std::map<std::string, const char*> keys = {
        {"Shot", "other.shot"},
        {"FreeThrow", "other.freeThrow"},
        {"ShootingFoul", "other.shootingFoul"},
        {"NoShootFoul", "other.nonShootingFoul"},
        {"Technical", "other.technicalFoul"},
        {"Ejected", "other.ejected"},
        {"Reset", "other.possessionReset"},
        {"ResetOBoard", "other.offensiveBoardReset"},
        {"NoBreak", "other.fastBreakStopped"},
        {"KickBall", "other.kickedBall"},
        {"DefOob", "other.defensiveOutOfBounds"},
        {"DFoulNoShoot", "other.defensiveNonShootingFoul"},
        {"HeldBall", "other.heldBall"},
        {"DFoulNoShootEog", "other.nonShootingFoul"},
        {"PickNRoll", "other.pickAndRoll"},
        {"BackDoor", "other.backdoorPlay"},
        {"FourCorners", "other.fourCorners"},
        {"GiveNGo", "other.giveAndGo"},
        {"RunClock", "other.runningDownTheClock"},
        {"ToughPass", "other.difficultPass"},
        {"ThreeSecond", "other.threeSecondViolation"},
        {"BadPass", "other.badPass"},
        {"OffFoul", "other.offensiveFoul"},
        {"ShotClockZero", "other.shotClockViolation"},
        {"BackCourtViol", "other.backcourtViolation"},
        {"TenSecViol", "other.tenSecondViolation"},
        {"Steal", "other.steal"},
        {"StealOnPass", "other.passStolen"},
        {"Assist", "other.assist"},
        {"Travel", "other.travelingViolation"},
        {"LoseControl", "other.lostControl"},
        {"Injury", "team.injury"},
        {"Taping", "other.injuryTreatment"},
        {"Exhausted", "other.exhausted"},
        {"BCInbound", "other.backcourtInbound"},
        {"FCInbound", "other.frontcourtInbound"},
        {"HalfCourt", "other.halfCourtSet"},
        {"Rebound", "other.rebound"},
        {"LooseBall", "other.looseBall"},
        {"JumpBall", "other.jumpBall"},
        {"ReboundOut", "other.reboundOutOfBounds"},
        {"ReboundFoul", "other.reboundingFoul"},
        {"Substitution", "other.substitution"},
        {"SubstitutionSwap", "other.substitution"},
        {"PeriodOver", "other.endOfQuarter"},
        {"GameOver", "common.matchFinal"},
        {"HalfOver", "other.endOfHalf"},
        {"MinutesUpdate", "other.minutesUpdate"},
        {"Goaltending", "other.goaltending"},
        {"DoubleDouble", "other.doubleDouble"},
        {"TripleDouble", "other.tripleDouble"},
        {"ShotStreakMiss", "other.scoringStreakEnded"},
        {"ShotStreakMake", "other.scoringStreak"},
        {"Hoopvale", "other.hoopVale"},
        {"Blowout", "other.blowout"},
    };
    if (eventType == "TimeOut") return translate("common.basketballTimeout");
    auto found = keys.find(eventType);
    if (found == keys.end()) return std::nullopt;
    return translate(found->second);
}

std::string playDetails(const MatchChunkEvent& event, const ShortNames& shortNames) {
    std::vector<std::string> parts;
    if (const auto& type = event.shotType()) {
        if (isThreePointShot(type))
            parts.push_back("3PT");
        else
            parts.push_back(translate(isJumpShotType(*type) ? "shared.jumpShot" : "shared.insideShot"));
    }
    if (event.player2Id() != event.player1Id()) {
        auto passer = shortNames.find(event.player2Id());
        if (passer != shortNames.end() && !passer->second.empty()) {
            const std::string result = event.shotResult().value_or("");
            if (result == "ShotMadeAssist")
                parts.push_back(translate("other.assist") + ": " + passer->second);
            else if (result == "ShotMissedAssist" || result == "ShotMissedAssistFoul")
                parts.push_back(translate("shared.passing") + ": " + passer->second);
        }
    }
    if (auto defence = defenderPhrase(event, shortNames)) parts.push_back(*defence);
    if (event.isHelped()) parts.push_back(translate("shared.pbpHelpDefense"));

    std::string line;
    for (const std::string& part : parts) {
        if (part.empty()) continue;
        if (!line.empty()) line += " · ";
        line += part;
    }
    return line;
}

std::optional<PlayByPlayEvent> viewerPlayRow(const MatchChunkEvent& event, const ShortNames& shortNames,
                                             const std::map<std::string, MatchSide>& playerSides,
                                             const TeamSideMap& teamSideMap, const TeamNames& teamNames) {
    const std::string& type = event.eventType();
    const std::string p1 = nameOr(shortNames, event.player1Id());
    const std::string p2 = nameOr(shortNames, event.player2Id());
    PlayByPlayEvent row{.id = event.id(),
                        .clock = formatGameClock(event.clock()),
                        .side = eventSide(event, playerSides, teamSideMap)};
    auto withDetails = [&](std::string text) {
        const std::string details = playDetails(event, shortNames);
        return details.empty() ? text : text + " · " + details;
    };

    if (type == "JumpBall" || type == "GameOver" || type == "PeriodOver" || type == "HalfOver") {
        row.side = std::nullopt;
        row.kind = type == "GameOver" ? PlayByPlayKind::gameover : PlayByPlayKind::commentary;
        row.text = type == "JumpBall" ? translate("shared.tipOff")
                   : type == "GameOver"
                       ? translate("other.final")
                       : translate("other.endOfQuarterPeriod", {{"period", event.period().toJson()}});
    } else if (type == "Shot") {
        row.isAttempt = true;
        const bool three = isThreePointShot(event.shotType());
        if (isMadeShot(event)) {
            row.kind = PlayByPlayKind::point;
            row.points = three ? 3 : 2;
            row.text =
                withDetails(translate(three ? "other.p1ScoresFromThree" : "other.p1Scores", {{"p1", p1}}));
        } else {
            row.kind = PlayByPlayKind::miss;
            row.text = withDetails(event.shotResult().value_or("").find("Blocked") != std::string::npos
                                       ? translate("other.p1IsBlockedByP2", {{"p1", p1}, {"p2", p2}})
                                       : translate("other.p1Misses", {{"p1", p1}}));
        }
    } else if (type == "FreeThrow") {
        row.isAttempt = true;
        const bool made = event.shotResult() == "FreeThrowMade";
        row.kind = made ? PlayByPlayKind::point : PlayByPlayKind::miss;
        if (made) row.points = 1;
        row.text = translate(made ? "other.p1MakesTheFreeThrow" : "other.p1MissesTheFreeThrow", {{"p1", p1}});
    } else if (type == "Substitution" || type == "SubstitutionSwap") {
        // player1 comes in, player2 goes out: the row is about the player leaving.
        row.kind = PlayByPlayKind::substitution;
        row.actorName = p2;
        row.secondaryName = p1;
        row.text = translate("other.isReplacedBy");
    } else if (type == "TimeOut") {
        auto team = row.side ? teamNames.find(*row.side) : teamNames.end();
        if (team != teamNames.end() && !team->second.empty()) {
            const JsNum detail = event.detail().value_or(JsNum(-1));
            const char* key = detail == JsNum(0)   ? "timeout.short"
                              : detail == JsNum(1) ? "timeout.full"
                                                   : "timeout.called";
            row.text = playByPlayPhrase(key, {{"team", team->second}}, event.sequenceIndex().toInt());
        } else {
            row.text = translate("common.basketballTimeout");
        }
    } else {
        row.actorName = p1;
        if (type == "Steal" || type == "StealOnPass") {
            row.text = translate("other.stealsTheBallFromP2", {{"p2", p2}});
        } else if (type == "Assist") {
            row.text = translate("other.assist") + " → " + p2;
        } else if (type == "ReboundOut") {
            row.text = translate("other.reboundOutOfBounds");
        } else if (type == "Rebound") {
            const std::string kind = event.reboundType().value_or("");
            row.text = translate(kind == "Offensive"   ? "other.grabsTheOffensiveRebound"
                                 : kind == "Defensive" ? "shared.pbpDefensiveRebound"
                                                       : "other.rebound");
        } else if (type == "Injury") {
            row.text = p1 + " " + translate("other.leavesTheFloorInjured");
        } else {
            static const std::vector<std::string> labelled = {
                "ShootingFoul", "NoShootFoul",   "DFoulNoShoot",  "DFoulNoShootEog",
                "OffFoul",      "ShotClockZero", "BackCourtViol", "TenSecViol",
                "Travel",       "BadPass",       "LoseControl"};
            const bool listed = std::find(labelled.begin(), labelled.end(), type) != labelled.end();
            if (!listed && !event.isCommentary()) return std::nullopt;
            row.text = eventTypeLabel(type).value_or("");
        }
    }
    return row;
}

std::shared_ptr<const NarrationContext> narrationContextFor(const ViewerRosters& rosters,
                                                            const TeamNames& teamNames,
                                                            const TeamSideMap& teamSideMap,
                                                            std::shared_ptr<const StakesPlan> stakes,
                                                            std::shared_ptr<const NarrationTalk> talk,
                                                            std::optional<MatchSide> ownSide) {
    auto context = std::make_shared<NarrationContext>();
    context->names = shortNamesOf(rosters);
    context->playerSides = playerSidesOf(rosters);
    // The functions hold copies of what they read, never the rosters: the narration is cached for as
    // long as the rosters live and must not keep them alive.
    context->sideOf = [sides = context->playerSides, teamSideMap](const MatchChunkEvent& event) {
        return eventSide(event, sides, teamSideMap);
    };
    context->baseRow = [names = context->names, sides = context->playerSides, teamSideMap,
                        teamNames](const MatchChunkEvent& event) {
        return viewerPlayRow(event, names, sides, teamSideMap, teamNames);
    };
    context->eventTypeLabel = [](const std::string& type) { return eventTypeLabel(type).value_or(""); };
    context->stakes = std::move(stakes);
    context->teamNames = teamNames;
    context->talk = std::move(talk);
    context->mySide = ownSide;
    return context;
}

std::string ceremonyLabel(const std::string& kind) {
    if (kind == "PostGame") return translate("shared.finalResult");
    if (kind == "Entrance") return translate("shared.entrance");
    if (kind == "HalfTime") return translate("shared.broadcastHalfTime");
    return translate("other.quarterComplete");
}

PlayRows ceremonyPlayRows(const MatchChunkMap& chunks, double cursor) {
    PlayRows rows;
    for (const auto& [index, chunk] : chunks) {
        if (!chunk || !chunk->ceremonies()) continue;
        for (const MatchCeremony& ceremony : *chunk->ceremonies()) {
            const double start = ceremony.startsAt().toDouble();
            if (!(start <= cursor)) continue;
            const std::string id = "ceremony-" + ceremony.kind() + "-" + ui::jsNumberToString(start);
            const std::string label = ceremonyLabel(ceremony.kind());
            auto row =
                std::make_shared<const PlayByPlayEvent>(PlayByPlayEvent{.eventType = ceremony.kind(),
                                                                        .eventTypeLabel = label,
                                                                        .id = id,
                                                                        .kind = PlayByPlayKind::commentary,
                                                                        .text = label,
                                                                        .offsetSeconds = start});
            auto same =
                std::find_if(rows.begin(), rows.end(), [&](const PlayRowPtr& r) { return r->id == id; });
            if (same != rows.end())
                *same = std::move(row);
            else
                rows.push_back(std::move(row));
        }
    }
    return rows;
}

bool newerFirst(const PlayByPlayEvent& a, const PlayByPlayEvent& b) {
    return offsetOf(a) > offsetOf(b);
}

PlayRows mergeNewestFirst(const PlayRows& rows, const PlayRows& extra) {
    PlayRows reversed(rows.rbegin(), rows.rend());
    auto byRow = [](const PlayRowPtr& a, const PlayRowPtr& b) { return newerFirst(*a, *b); };
    bool ordered = true;
    for (std::size_t i = 1; i < reversed.size() && ordered; ++i)
        ordered = offsetOf(*reversed[i]) <= offsetOf(*reversed[i - 1]);
    if (!ordered) {
        std::copy_if(extra.begin(), extra.end(), std::back_inserter(reversed),
                     [](const PlayRowPtr& r) { return r != nullptr; });
        std::stable_sort(reversed.begin(), reversed.end(), byRow);
        return reversed;
    }
    PlayRows sortedExtra;
    std::copy_if(extra.begin(), extra.end(), std::back_inserter(sortedExtra),
                 [](const PlayRowPtr& r) { return r != nullptr; });
    if (sortedExtra.empty()) return reversed;
    std::stable_sort(sortedExtra.begin(), sortedExtra.end(), byRow);
    PlayRows merged;
    merged.reserve(reversed.size() + sortedExtra.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < reversed.size() && j < sortedExtra.size()) {
        if (offsetOf(*reversed[i]) < offsetOf(*sortedExtra[j]))
            merged.push_back(sortedExtra[j++]);
        else
            merged.push_back(reversed[i++]);
    }
    merged.insert(merged.end(), reversed.begin() + static_cast<std::ptrdiff_t>(i), reversed.end());
    merged.insert(merged.end(), sortedExtra.begin() + static_cast<std::ptrdiff_t>(j), sortedExtra.end());
    return merged;
}

PlayRowPtr anchorToEvent(const PlayRowPtr& row,
                         const std::map<std::int64_t, ChunkEventPtr>& eventsBySequence) {
    static constexpr std::string_view prefix = "event-";
    if (!row || row->id.compare(0, prefix.size(), prefix) != 0) return row;
    const char* first = row->id.data() + prefix.size();
    const char* last = row->id.data() + row->id.size();
    if (first == last || *first < '0' || *first > '9') return row;  // from_chars would also take a sign
    std::int64_t sequence = 0;
    if (std::from_chars(first, last, sequence).ec != std::errc()) return row;
    auto found = eventsBySequence.find(sequence);
    if (found == eventsBySequence.end() || !found->second) return row;
    PlayByPlayEvent anchored = *row;
    anchored.offsetSeconds = found->second->t().toDouble();
    anchored.period = found->second->period().toDouble();
    return std::make_shared<const PlayByPlayEvent>(std::move(anchored));
}

struct ViewerPlaysCache::Narration {
    TeamNames teamNames;
    TeamSideMap teamSideMap;
    std::shared_ptr<const StakesPlan> stakes;
    std::shared_ptr<const NarrationTalk> talk;
    std::optional<MatchSide> ownSide;
    AppLanguage language = AppLanguage::en;
    std::unique_ptr<PlayNarrator> narrator;
    PlayRowsPtr narrated;
    std::vector<ChunkEventPtr> events;
    PlayRows converted;
    std::optional<PlayRows> extra;
    PlayRowsPtr merged;
};

PlayRowsPtr ViewerPlaysCache::plays(const ViewerPlaysInput& input) {
    if (!input.rosters) return std::make_shared<const PlayRows>();
    const AppLanguage language = I18n::instance().effectiveLanguage();
    std::erase_if(entries_, [](const Entry& e) { return e.rosters.expired(); });
    auto entry = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& e) { return e.rosters.lock() == input.rosters; });
    if (entry == entries_.end()) entry = entries_.insert(entries_.end(), Entry{input.rosters, nullptr});

    std::shared_ptr<Narration>& narration = entry->narration;
    const bool reusable = narration && narration->teamNames == input.teamNames &&
                          narration->teamSideMap == input.teamSideMap && narration->stakes == input.stakes &&
                          narration->talk == input.talk && narration->ownSide == input.ownSide &&
                          narration->language == language;
    if (!reusable) {
        narration = std::make_shared<Narration>(Narration{
            .teamNames = input.teamNames,
            .teamSideMap = input.teamSideMap,
            .stakes = input.stakes,
            .talk = input.talk,
            .ownSide = input.ownSide,
            .language = language,
            .narrator = std::make_unique<PlayNarrator>(narrationContextFor(
                *input.rosters, input.teamNames, input.teamSideMap, input.stakes, input.talk, input.ownSide)),
        });
    }

    std::vector<ChunkEventPtr> visible;
    for (const ChunkEventPtr& event : input.events)
        if (event && event->t().toDouble() <= input.cursor) visible.push_back(event);
    PlayRowsPtr narrated = narration->narrator->narrate(visible);

    const bool sameEvents = narration->events == input.events;
    if (narrated != narration->narrated || !sameEvents) {
        PlayRows converted;
        converted.reserve(narrated->size());
        for (std::size_t i = 0; i < narrated->size(); ++i) {
            const bool unchanged = sameEvents && narration->narrated && i < narration->narrated->size() &&
                                   (*narration->narrated)[i] == (*narrated)[i] &&
                                   i < narration->converted.size();
            converted.push_back(unchanged ? narration->converted[i]
                                          : anchorToEvent((*narrated)[i], input.eventsBySequence));
        }
        narration->narrated = narrated;
        narration->events = input.events;
        narration->converted = std::move(converted);
        narration->merged = nullptr;
    }

    auto sameExtra = [&] {
        if (!narration->extra || narration->extra->size() != input.extraRows.size()) return false;
        for (std::size_t i = 0; i < input.extraRows.size(); ++i) {
            const PlayRowPtr& a = (*narration->extra)[i];
            const PlayRowPtr& b = input.extraRows[i];
            if (a != b && (!a || !b || *a != *b)) return false;
        }
        return true;
    };
    if (narration->merged && sameExtra()) return narration->merged;
    narration->extra = input.extraRows;
    narration->merged =
        std::make_shared<const PlayRows>(mergeNewestFirst(narration->converted, input.extraRows));
    return narration->merged;
}

PlayRowsPtr viewerPlays(const ViewerPlaysInput& input) {
    static ViewerPlaysCache cache;
    return cache.plays(input);
}

}  // namespace hv
