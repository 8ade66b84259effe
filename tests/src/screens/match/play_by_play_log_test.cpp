#include "src/screens/match/play_by_play_log.h"

#include <gtest/gtest.h>

#include <set>

#include "src/i18n/i18n.h"

namespace hv {
namespace {

ViewerRosterPlayer player(std::string id, std::string shortName, ViewerSide side) {
    return ViewerRosterPlayer({.id = std::move(id), .side = side, .name = std::move(shortName)});
}

// Home: h1 "A. Home", h2 "B. Mate"; away: a1 "C. Away", a2 "D. Guard".
ViewerRostersPtr rosters() {
    return std::make_shared<const ViewerRosters>(ViewerRosters::Fields{
        .home = ViewerRosterTeam({.players = {player("h1", "A. Home", ViewerSide::home),
                                              player("h2", "B. Mate", ViewerSide::home)}}),
        .away = ViewerRosterTeam({.players = {player("a1", "C. Away", ViewerSide::away),
                                              player("a2", "D. Guard", ViewerSide::away)}}),
        .teamOf = {{"h1", ViewerSide::home},
                   {"h2", ViewerSide::home},
                   {"a1", ViewerSide::away},
                   {"a2", ViewerSide::away}},
    });
}

const TeamSideMap kSides = {{0, MatchSide::home}, {1, MatchSide::away}};
const TeamNames kNames = {{MatchSide::home, "Hawks"}, {MatchSide::away, "Owls"}};

MatchChunkEvent::Fields fields(int seq, double t, std::string type) {
    return {.sequenceIndex = seq, .t = t, .eventType = std::move(type), .period = 1, .clock = 700 - t};
}

ChunkEventPtr shared(MatchChunkEvent::Fields f) {
    return std::make_shared<const MatchChunkEvent>(std::move(f));
}

std::optional<PlayByPlayEvent> rowOf(const MatchChunkEvent::Fields& f, const TeamNames& names = kNames) {
    const auto r = rosters();
    return viewerPlayRow(MatchChunkEvent(f), shortNamesOf(*r), playerSidesOf(*r), kSides, names);
}

TEST(ViewerPlayRow, TellsEachEventTypeItsOwnWay) {
    auto made3 = fields(1, 10, "Shot");
    made3.shotType = "CornerThree";
    made3.shotResult = "ShotMadeAssist";
    made3.player1Id = "h1";
    made3.player2Id = "h2";
    auto blocked = fields(2, 11, "Shot");
    blocked.shotType = "Dunk";
    blocked.shotResult = "ShotBlocked";
    blocked.player1Id = "h1";
    blocked.player2Id = "a1";
    blocked.primaryDefenderId = "a1";
    auto sub = fields(3, 12, "Substitution");
    sub.player1Id = "h2";  // comes in
    sub.player2Id = "h1";  // goes out
    auto freeThrow = fields(4, 13, "FreeThrow");
    freeThrow.shotResult = "FreeThrowMade";
    freeThrow.player1Id = "a1";
    auto unknownPlayer = fields(5, 14, "Shot");
    unknownPlayer.shotResult = "ShotMissed";
    unknownPlayer.player1Id = "ghost";
    auto steal = fields(6, 15, "Steal");
    steal.player1Id = "a2";
    steal.player2Id = "h1";
    auto period = fields(7, 16, "PeriodOver");
    period.period = 2;
    period.player1Id = "h1";
    auto offensive = fields(8, 17, "Rebound");
    offensive.reboundType = "Offensive";
    offensive.player1Id = "a1";
    auto clock = fields(9, 18, "Travel");
    clock.clock = 246.2;
    clock.player1Id = "a1";

    struct Case {
        const char* name;
        MatchChunkEvent::Fields event;
        std::string text;
        PlayByPlayKind kind;
        std::optional<MatchSide> side;
        std::optional<std::string> actor;
        std::optional<std::string> secondary;
        std::optional<std::int64_t> points;
        bool attempt;
    };
    const std::string dot = " · ";
    const Case cases[] = {
        {"assisted corner three", made3,
         translate("other.p1ScoresFromThree", {{"p1", "A. Home"}}) + dot + "3PT" + dot +
             translate("other.assist") + ": B. Mate",
         PlayByPlayKind::point, MatchSide::home, std::nullopt, std::nullopt, 3, true},
        {"blocked dunk has no defender phrase", blocked,
         translate("other.p1IsBlockedByP2", {{"p1", "A. Home"}, {"p2", "C. Away"}}) + dot +
             translate("shared.insideShot"),
         PlayByPlayKind::miss, MatchSide::home, std::nullopt, std::nullopt, std::nullopt, true},
        {"substitution is about the player leaving", sub, translate("other.isReplacedBy"),
         PlayByPlayKind::substitution, MatchSide::home, "A. Home", "B. Mate", std::nullopt, false},
        {"made free throw", freeThrow, translate("other.p1MakesTheFreeThrow", {{"p1", "C. Away"}}),
         PlayByPlayKind::point, MatchSide::away, std::nullopt, std::nullopt, 1, true},
        {"player without a short name", unknownPlayer,
         translate("other.p1Misses", {{"p1", translate("shared.player")}}), PlayByPlayKind::miss,
         MatchSide::home, std::nullopt, std::nullopt, std::nullopt, true},
        {"steal names the player robbed", steal, translate("other.stealsTheBallFromP2", {{"p2", "A. Home"}}),
         PlayByPlayKind::commentary, MatchSide::away, "D. Guard", std::nullopt, std::nullopt, false},
        {"period end has no side", period, translate("other.endOfQuarterPeriod", {{"period", 2}}),
         PlayByPlayKind::commentary, std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
        {"offensive rebound", offensive, translate("other.grabsTheOffensiveRebound"),
         PlayByPlayKind::commentary, MatchSide::away, "C. Away", std::nullopt, std::nullopt, false},
        {"turnover reads its label", clock, translate("other.travelingViolation"), PlayByPlayKind::commentary,
         MatchSide::away, "C. Away", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto row = rowOf(c.event);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text, c.text);
        EXPECT_EQ(row->kind, c.kind);
        EXPECT_EQ(row->side, c.side);
        EXPECT_EQ(row->actorName, c.actor);
        EXPECT_EQ(row->secondaryName, c.secondary);
        EXPECT_EQ(row->points, c.points);
        EXPECT_EQ(row->isAttempt, c.attempt);
        EXPECT_FALSE(row->hasFoul);
        EXPECT_EQ(row->id, "event-" + std::to_string(c.event.sequenceIndex.toInt()));
    }
    EXPECT_EQ(rowOf(clock)->clock, "4:07");
}

TEST(ViewerPlayRow, TimeOutsAndEventsWithoutASentence) {
    auto timeout = fields(1, 5, "TimeOut");
    timeout.teamWithBall = true;  // the away side has the ball
    timeout.detail = 0;
    const std::string told = rowOf(timeout)->text;
    EXPECT_NE(told.find("Owls"), std::string::npos) << told;
    EXPECT_EQ(rowOf(timeout)->side, MatchSide::away);

    const TeamNames noAwayName = {{MatchSide::home, "Hawks"}, {MatchSide::away, ""}};
    EXPECT_EQ(rowOf(timeout, noAwayName)->text, translate("common.basketballTimeout"));

    auto other = fields(2, 6, "SomethingNew");
    EXPECT_FALSE(rowOf(other));
    other.isCommentary = true;
    EXPECT_EQ(rowOf(other)->text, "");  // a commentary marker without a label still gives its row
    auto labelled = fields(3, 7, "PickNRoll");
    labelled.isCommentary = true;
    EXPECT_EQ(rowOf(labelled)->text, translate("other.pickAndRoll"));
}

TEST(PlayDetails, PassAndDefence) {
    const auto r = rosters();
    const ShortNames names = shortNamesOf(*r);
    auto missed = fields(1, 1, "Shot");
    missed.shotType = "Elbow";
    missed.shotResult = "ShotMissedAssist";
    missed.player1Id = "h1";
    missed.player2Id = "h1";  // a pass from the shooter himself is not a pass
    missed.primaryDefenderId = "a1";
    missed.helpDefenderId = "a2";
    missed.isHelped = true;
    const std::string line = playDetails(MatchChunkEvent(missed), names);
    const std::string defence = *defenderPhrase(MatchChunkEvent(missed), names);
    EXPECT_EQ(line,
              translate("shared.jumpShot") + " · " + defence + " · " + translate("shared.pbpHelpDefense"));
    EXPECT_NE(defence.find("C. Away"), std::string::npos);
    EXPECT_NE(defence.find("D. Guard"), std::string::npos);

    missed.player2Id = "h2";
    missed.primaryDefenderId = "a2";  // the same player as the help: named once
    missed.isHelped = false;
    const std::string help = *defenderPhrase(MatchChunkEvent(missed), names);
    EXPECT_EQ(help.find("C. Away"), std::string::npos);
    EXPECT_EQ(playDetails(MatchChunkEvent(missed), names),
              translate("shared.jumpShot") + " · " + translate("shared.passing") + ": B. Mate · " + help);
}

TEST(EventSide, FollowsThePlayerThenTheTeamIndex) {
    const auto r = rosters();
    const auto sides = playerSidesOf(*r);
    auto e = fields(1, 1, "Foul");
    e.player1Id = "nobody";
    e.teamWithBall = true;
    EXPECT_EQ(eventSide(MatchChunkEvent(e), sides, kSides), MatchSide::away);
    e.teamIndex = 0;
    EXPECT_EQ(eventSide(MatchChunkEvent(e), sides, kSides), MatchSide::home);
    e.teamIndex = 0.5;  // no team has a fractional index
    EXPECT_EQ(eventSide(MatchChunkEvent(e), sides, kSides), std::nullopt);
    e.teamIndex = 7;
    EXPECT_EQ(eventSide(MatchChunkEvent(e), sides, kSides), std::nullopt);
    e.player1Id = "h1";
    EXPECT_EQ(eventSide(MatchChunkEvent(e), sides, kSides), MatchSide::home);
}

PlayRowPtr rowAt(std::string id, std::optional<double> offset) {
    return std::make_shared<const PlayByPlayEvent>(
        PlayByPlayEvent{.id = std::move(id), .offsetSeconds = offset});
}

std::vector<std::string> idsOf(const PlayRows& rows) {
    std::vector<std::string> ids;
    for (const auto& row : rows) ids.push_back(row->id);
    return ids;
}

TEST(MergeNewestFirst, OrdersPlaysAndCeremonies) {
    struct Case {
        const char* name;
        PlayRows rows;  // oldest first
        PlayRows extra;
        std::vector<std::string> ids;
    };
    const Case cases[] = {
        {"ordered rows, no extra", {rowAt("a", 1), rowAt("b", 2)}, {}, {"b", "a"}},
        {"a play precedes a ceremony of the same second",
         {rowAt("a", 1), rowAt("b", 5), rowAt("c", 9)},
         {rowAt("post", 9), rowAt("entrance", 0), rowAt("break", 5)},
         {"c", "post", "b", "break", "a", "entrance"}},
        {"rows out of order are sorted with the extra",
         {rowAt("a", 4), rowAt("b", 2), rowAt("c", std::nullopt)},
         {rowAt("x", 3)},
         {"a", "x", "b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(idsOf(mergeNewestFirst(c.rows, c.extra)), c.ids) << c.name;
}

TEST(AnchorToEvent, OnlyRowsOfLoadedEventsMove) {
    std::map<std::int64_t, ChunkEventPtr> bySeq = {{12, shared(fields(12, 40.5, "Shot"))}};
    auto anchored = anchorToEvent(rowAt("event-12", 3), bySeq);
    EXPECT_EQ(anchored->offsetSeconds, 40.5);
    EXPECT_EQ(anchored->period, 1);
    EXPECT_EQ(anchorToEvent(rowAt("event-12-verdict", 3), bySeq)->offsetSeconds, 40.5);
    for (const char* id :
         {"event-13", "ceremony-PostGame-12", "event-", "event-+12", "event-99999999999999999999999"}) {
        auto row = rowAt(id, 3);
        EXPECT_EQ(anchorToEvent(row, bySeq), row) << id;
    }
}

TEST(CeremonyPlayRows, OneRowPerCeremonyStarted) {
    auto ceremony = [](std::string kind, double start) {
        return MatchCeremony({.kind = std::move(kind), .startsAt = start, .endsAt = start + 30});
    };
    MatchChunk::Fields first;
    first.ceremonies = std::vector{ceremony("Entrance", 0), ceremony("QuarterBreak", 700)};
    MatchChunk::Fields second;
    second.ceremonies = std::vector{ceremony("QuarterBreak", 700), ceremony("HalfTime", 1500)};
    const MatchChunkMap chunks = {{0, std::make_shared<const MatchChunk>(first)},
                                  {1, std::make_shared<const MatchChunk>(second)}};
    const PlayRows rows = ceremonyPlayRows(chunks, 710);
    EXPECT_EQ(idsOf(rows), (std::vector<std::string>{"ceremony-Entrance-0", "ceremony-QuarterBreak-700"}));
    EXPECT_EQ(rows[1]->text, translate("other.quarterComplete"));
    EXPECT_EQ(rows[1]->offsetSeconds, 700);
    EXPECT_EQ(ceremonyPlayRows(chunks, 1500).back()->text, translate("shared.broadcastHalfTime"));
}

struct Match {
    std::vector<ChunkEventPtr> events;
    std::map<std::int64_t, ChunkEventPtr> bySeq;

    void add(MatchChunkEvent::Fields f) {
        auto event = shared(std::move(f));
        bySeq[event->sequenceIndex().toInt()] = event;
        events.push_back(std::move(event));
    }
};

Match sampleMatch() {
    Match m;
    m.add(fields(1, 0, "JumpBall"));
    auto shot = fields(2, 10, "Shot");
    shot.shotResult = "ShotMade";
    shot.player1Id = "h1";
    m.add(shot);
    auto assist = fields(3, 10, "Assist");
    assist.player1Id = "h2";
    m.add(assist);
    auto miss = fields(4, 20, "Shot");
    miss.shotResult = "ShotMissed";
    miss.player1Id = "a1";
    m.add(miss);
    return m;
}

TEST(ViewerPlays, NarratesUpToTheCursorAndKeepsRowsStable) {
    ViewerPlaysCache cache;
    const auto r = rosters();
    Match m = sampleMatch();
    ViewerPlaysInput input{.events = m.events,
                           .eventsBySequence = m.bySeq,
                           .rosters = r,
                           .teamNames = kNames,
                           .teamSideMap = kSides,
                           .cursor = 15,
                           .extraRows = {rowAt("ceremony-Entrance-0", 0)}};
    const PlayRowsPtr first = cache.plays(input);
    // The assist is told with its shot; the entrance comes after the tip-off of the same second.
    EXPECT_EQ(idsOf(*first), (std::vector<std::string>{"event-2", "event-1", "ceremony-Entrance-0"}));
    EXPECT_EQ((*first)[0]->offsetSeconds, 10);
    EXPECT_EQ((*first)[0]->eventType, "Shot");
    EXPECT_EQ((*first)[0]->eventTypeLabel, translate("other.shot"));
    ASSERT_TRUE((*first)[0]->participants);
    EXPECT_EQ(*(*first)[0]->participants, (std::vector<PlayParticipant>{{"h1", "A. Home", MatchSide::home}}));

    // Unchanged inputs (extra rows equal by value) give the very same list.
    input.extraRows = {rowAt("ceremony-Entrance-0", 0)};
    EXPECT_EQ(cache.plays(input), first);

    // Moving on keeps the rows already told as the same objects.
    input.cursor = 25;
    const PlayRowsPtr later = cache.plays(input);
    ASSERT_EQ(later->size(), 4u);
    EXPECT_EQ((*later)[0]->id, "event-4");
    EXPECT_EQ((*later)[1], (*first)[0]);
    EXPECT_EQ((*later)[2], (*first)[1]);

    // Seeking back tells only what the cursor has reached.
    input.cursor = 5;
    EXPECT_EQ(idsOf(*cache.plays(input)), (std::vector<std::string>{"event-1", "ceremony-Entrance-0"}));
}

TEST(ViewerPlays, ANewLanguageOrNewRostersTellEverythingAgain) {
    ViewerPlaysCache cache;
    Match m = sampleMatch();
    auto r = rosters();
    ViewerPlaysInput input{.events = m.events,
                           .eventsBySequence = m.bySeq,
                           .rosters = r,
                           .teamNames = kNames,
                           .teamSideMap = kSides,
                           .cursor = 30};
    const PlayRowsPtr english = cache.plays(input);
    const PlayRowsPtr italian =
        I18n::instance().withLanguage(AppLanguage::it, [&] { return cache.plays(input); });
    ASSERT_NE(italian, english);
    const std::string expected = I18n::instance().withLanguage(AppLanguage::it, [] {
        return translate("other.p1Misses", {{"p1", "C. Away"}});
    });
    EXPECT_EQ((*italian)[0]->text, expected);
    EXPECT_NE((*english)[0]->text, expected);

    // The narration lives only as long as its rosters.
    EXPECT_EQ(cache.size(), 1u);
    input.rosters = rosters();
    r.reset();
    const PlayRowsPtr fresh = cache.plays(input);
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_NE(fresh, english);
    EXPECT_EQ(idsOf(*fresh), idsOf(*english));
}

TEST(PlayByPlayPhrase, PicksTheSameVariantForTheSameSeed) {
    const std::string a = playByPlayPhrase("timeout.short", {{"team", "Owls"}}, 41);
    EXPECT_EQ(playByPlayPhrase("timeout.short", {{"team", "Owls"}}, 41), a);
    EXPECT_EQ(a.find(" | "), std::string::npos);
    std::set<std::string> seen;
    for (int seed = 0; seed < 32; ++seed)
        seen.insert(playByPlayPhrase("timeout.short", {{"team", "Owls"}}, seed));
    EXPECT_EQ(seen.size(), 2u);  // both variants of the bank are used
}

}  // namespace
}  // namespace hv
