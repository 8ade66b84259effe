#include "src/screens/match/match_projection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/api/models/viewer_rosters.h"
#include "src/i18n/i18n.h"

namespace hv {
namespace {

using Fields = MatchChunkEvent::Fields;

Fields ev(int seq, double t, std::string type, double clock, bool ballWithIndex1 = false, double period = 1) {
    return {.sequenceIndex = seq,
            .t = t,
            .eventType = std::move(type),
            .period = period,
            .clock = clock,
            .teamWithBall = ballWithIndex1};
}

ChunkEventList listOf(const std::vector<Fields>& fields) {
    ChunkEventList list;
    for (const Fields& f : fields) list.push_back(std::make_shared<const MatchChunkEvent>(f));
    return list;
}

MatchViewerSide side(bool home) {
    MatchViewerSide::Fields f{
        .matchTeamId = home ? "mh" : "ma", .name = home ? "Hawks" : "Owls", .isHome = home};
    for (int i = 1; i <= 5; ++i)
        f.players.push_back(MatchViewerPlayer({.playerId = (home ? "h" : "a") + std::to_string(i),
                                               .firstName = "First",
                                               .lastName = (home ? "Home" : "Away") + std::to_string(i),
                                               .isStarter = true}));
    return MatchViewerSide(f);
}

struct World {
    MatchViewerSetup setup{{.chunkSeconds = 100, .teams = {side(true), side(false)}}};
    ViewerRostersPtr rosters = std::make_shared<const ViewerRosters>(buildViewerRosters(setup));
    ScoreboardData base;
    MatchChunkMap chunks;

    World() {
        base.home.name = "Hawks";
        base.away.name = "Owls";
    }
    void chunk(int index, std::vector<Fields> events, std::vector<MatchChunkTeamLine> teams = {},
               std::vector<MatchChunkBoxScoreLine> box = {}) {
        MatchChunk::Fields f;
        f.index = index;
        f.startsAt = index * 100.0;
        f.endsAt = index * 100.0 + 100;
        for (const Fields& e : events) f.events.emplace_back(e);
        f.teams = std::move(teams);
        f.boxScore = std::move(box);
        chunks[index] = std::make_shared<const MatchChunk>(std::move(f));
    }
    MatchViewerProjection at(double cursor) const {
        return buildMatchViewerProjection({.setup = setup,
                                           .chunks = chunks,
                                           .base = base,
                                           .rosters = rosters,
                                           .events = eventsBySequence(chunks),
                                           .cursor = cursor});
    }
};

MatchChunkTeamLine teamChange(int index, double points) {
    return MatchChunkTeamLine({.teamIndex = index, .points = points});
}

TEST(MatchProjection, ChunkIndexAtStaysInsideTheLoadedChunks) {
    World w;
    w.chunk(0, {});
    w.chunk(2, {});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double chunkSeconds, seconds;
        std::int64_t index;
    } cases[] = {{100, 150, 1}, {100, 950, 2}, {100, -5, 0}, {100, nan, -1},
                 {0, 5, 2},     {0, 0, -1},    {100, inf, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(chunkIndexAt(w.chunks, c.chunkSeconds, c.seconds), c.index)
            << c.chunkSeconds << " " << c.seconds;
}

TEST(MatchProjection, ACursorJustBeforeALoadedChunkProjectsIt) {
    World w;
    w.chunk(1, {ev(1, 100, "JumpBall", 720)}, {MatchChunkTeamLine({.teamIndex = 0, .points = 40})});
    EXPECT_EQ(w.at(99.9995).scoreboard->home.score, 40);
    EXPECT_EQ(w.at(99.99).scoreboard->home.score, 0);  // too early: no chunk is current
    EXPECT_FALSE(w.at(99.9995).hasFullHistory);
}

TEST(MatchProjection, TimeoutsPeriodsAndGaps) {
    World w;
    auto overtimePoints = ev(5, 40, "Rebound", 290, false, 5);
    overtimePoints.teamChanges = {teamChange(0, 3)};
    auto bogusPeriod = ev(6, 50, "Rebound", 280, false, 1e9);
    bogusPeriod.teamChanges = {teamChange(0, 2)};
    w.chunk(0, {ev(1, 1, "JumpBall", 720), ev(2, 10, "Rebound", 700, false, 3),
                ev(3, 11, "TimeOut", 700, true, 3), ev(4, 20, "Rebound", 300, false, 5), overtimePoints,
                bogusPeriod});

    // Index 1 plays away; after the half six timeouts become three, one is taken.
    auto third = *w.at(15).scoreboard;
    EXPECT_EQ(third.away.timeoutsLeft, 2);
    EXPECT_EQ(third.home.timeoutsLeft, 3);
    auto overtime = *w.at(60).scoreboard;
    EXPECT_EQ(overtime.home.timeoutsLeft, 2);
    EXPECT_EQ(overtime.away.timeoutsLeft, 2);
    // A period number that is no period adds its points to the period before and no periods.
    EXPECT_EQ(overtime.home.periodPoints, (std::vector<std::optional<double>>{0, 0, 0, 0, 5}));

    // A gap in the loaded chunks: no timeouts and unknown period points.
    World gap;
    gap.chunk(0, {ev(1, 1, "JumpBall", 720)});
    gap.chunk(1, {});
    gap.chunk(3, {ev(9, 310, "Shot", 500)});
    auto board = *gap.at(320).scoreboard;
    EXPECT_EQ(board.home.timeoutsLeft, std::nullopt);
    EXPECT_EQ(board.away.periodPoints, (std::vector<std::optional<double>>(4, std::nullopt)));
    EXPECT_FALSE(gap.at(320).hasFullHistory);
    EXPECT_EQ(board.shotClock, std::nullopt);
}

TEST(MatchProjection, BonusFollowsTheOpponentsFlags) {
    World w;
    w.chunk(0, {ev(1, 1, "JumpBall", 720)},
            {MatchChunkTeamLine({.teamIndex = 0, .periodFouls = 6, .nextFoulInPenalty = JsNum(0)}),
             MatchChunkTeamLine({.teamIndex = 1, .periodFouls = 5})});
    auto board = *w.at(2).scoreboard;
    EXPECT_TRUE(board.home.inBonus);   // the away line has five fouls and no flags
    EXPECT_FALSE(board.away.inBonus);  // the home line says its next foul is not in the penalty
    EXPECT_EQ(board.home.teamFouls, 6);
}

MatchChunkBoxScoreLine line(std::string id, double seconds, std::optional<std::vector<JsNum>> slots,
                            double points = 0) {
    return MatchChunkBoxScoreLine({.playerId = std::move(id),
                                   .secondsPlayed = seconds,
                                   .secondsPlayedByPosition = slots,
                                   .points = points});
}

TEST(MatchProjection, BoxScorePositionsMinutesAndLeader) {
    World w;
    const std::vector<JsNum> guard = {300, 300, 0, 0, 0};
    w.chunk(0, {ev(1, 1, "JumpBall", 720)}, {},
            {line("h1", 600, guard, 10), line("h2", 601, guard), line("h3", 89, std::nullopt),
             line("h4", 90, std::nullopt), line("h5", 100, std::vector<JsNum>{100, 0, 0}),
             line("a2", 0, std::nullopt, 10)});
    auto p = w.at(2);
    struct Case {
        const char* id;
        std::optional<std::string> position;
        double minutes;
    } cases[] = {{"h1", "PG", 10},
                 {"h2", std::nullopt, 10},
                 {"h3", std::nullopt, 1},
                 {"h4", std::nullopt, 2},
                 {"h5", std::nullopt, 2}};
    for (const Case& c : cases) {
        auto entry = std::find_if(p.boxScore->home->begin(), p.boxScore->home->end(),
                                  [&](const BoxScoreEntry& e) { return e.playerId == c.id; });
        ASSERT_NE(entry, p.boxScore->home->end()) << c.id;
        EXPECT_EQ(entry->position, c.position) << c.id;
        EXPECT_EQ(entry->minutes, c.minutes) << c.id;
    }
    // Tied leaders: the away player comes first.
    ASSERT_TRUE(p.vuriz->leader);
    EXPECT_EQ(p.vuriz->leader->side, MatchSide::away);
    EXPECT_EQ(p.vuriz->leader->name, "First Away2");

    World quiet;
    quiet.chunk(0, {ev(1, 1, "JumpBall", 720)});
    EXPECT_FALSE(quiet.at(2).vuriz->leader);
}

TEST(MatchProjection, MinutesRunForThePlayersOnCourtInTheirSlots) {
    World w;
    auto start = ev(1, 1, "JumpBall", 720);
    start.homeLineup = std::vector<std::string>{"h1", "h2", "h3", "h4", "h5"};
    auto play = ev(2, 30, "Rebound", 690);
    play.secondsCharged = 30;
    w.chunk(0, {start, play});
    auto p = w.at(40);
    EXPECT_EQ((*p.boxScore->home)[0].courtPosition, "PG");
    EXPECT_EQ((*p.boxScore->home)[0].position, "PG");
    EXPECT_EQ((*p.boxScore->home)[4].position, "C");
    EXPECT_EQ((*p.boxScore->home)[4].minutes, 1);
}

TEST(Possession, AMadeFreeThrowHandsTheBallOverOnlyWhenTheOtherSidePlaysNext) {
    auto made = ev(1, 10, "FreeThrow", 700);
    made.shotResult = "FreeThrowMade";
    const ChunkEventList flips =
        listOf({made, ev(2, 11, "TimeOut", 700, true), ev(3, 20, "Shot", 690, true)});
    EXPECT_TRUE(possessionChangesAfter(flips, 0));
    EXPECT_EQ(possessionAt(flips, 1, 10.5), true);
    auto second = made;
    second.sequenceIndex = 2;
    second.t = 12;
    const ChunkEventList keeps = listOf({made, second});
    EXPECT_FALSE(possessionChangesAfter(keeps, 0));
    EXPECT_EQ(possessionAt(keeps, 2, 10.5), std::nullopt);  // another period
}

TEST(ShotClock, ResetsAfterOffensiveReboundsAndStandsDuringFreeThrows) {
    auto missed = [](int seq, double t, double clock) {
        auto e = ev(seq, t, "Shot", clock);
        e.shotResult = "ShotMissed";
        return e;
    };
    auto offensive = [](int seq, double t, double clock) {
        auto e = ev(seq, t, "Rebound", clock);
        e.reboundType = "Offensive";
        return e;
    };
    struct Case {
        const char* name;
        std::vector<Fields> events;
        double cursor;
        std::optional<double> shown;
    } cases[] = {
        {"18 left resets to 24",
         {ev(1, 0, "JumpBall", 720), missed(2, 6, 714), offensive(3, 7, 713), missed(4, 30, 703)},
         7,
         24},
        {"9 left resets to 14",
         {ev(1, 0, "JumpBall", 720), missed(2, 15, 705), offensive(3, 15.5, 705), missed(4, 30, 695)},
         15.5,
         14},
        {"the next play 20 game seconds later shows the reset was to 24",
         {ev(1, 0, "JumpBall", 720), missed(2, 15, 705), offensive(3, 15.5, 705), missed(4, 30, 685)},
         15.5,
         24},
        {"free throws after a shooting foul",
         {ev(1, 0, "JumpBall", 720), ev(2, 10, "ShootingFoul", 700), ev(3, 11, "FreeThrow", 700)},
         11.5,
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(shotClockAt(listOf(c.events), true, c.cursor), c.shown) << c.name;
    // Without the whole history the clock is unknown until something resets it.
    EXPECT_EQ(shotClockAt(listOf({missed(2, 15, 705), missed(3, 20, 700)}), false, 21), std::nullopt);
    EXPECT_EQ(shotClockAt(listOf({missed(2, 15, 705), ev(3, 20, "Steal", 700, true)}), false, 20), 24);
}

TEST(ResultsCursor, HoldsBeforeAShotStillInFlight) {
    auto events = std::make_shared<const ChunkEventList>(
        listOf({ev(1, 10, "Shot", 700), ev(2, 12, "Rebound", 698), ev(3, 20, "Shot", 690)}));
    ResultsCursorCache cache;
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        std::map<std::int64_t, double> shownBy;
        double cursor;
        double result;
    } cases[] = {{{{1, 11.5}}, 11, 10 - 0.0001},
                 {{{1, 11.5}}, 12.5, 12},
                 {{{1, inf}}, 50, 10 - 0.0001},
                 {{}, 5, 0},
                 {{}, 25, 20}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(cache.resultsCursor(events, c.shownBy, c.cursor), c.result) << c.cursor;
}

TEST(MatchProjection, TheCurrentEventAndItsMoment) {
    World w;
    auto dunk = ev(7, 5, "Shot", 715);
    dunk.shotType = "Dunk";
    dunk.shotResult = "ShotMade";
    dunk.player1Id = "a1";
    dunk.homePoints = 0;
    dunk.awayPoints = 2;
    w.chunk(0, {ev(1, 1, "JumpBall", 720), dunk, ev(8, 9, "Rebound", 700)});
    auto p = w.at(6);
    EXPECT_EQ(p.currentSequence, 7);
    ASSERT_TRUE(p.moment);
    EXPECT_EQ(p.moment->kind, BroadcastMomentKind::score);
    EXPECT_EQ(p.moment->title, translate("other.slam"));
    EXPECT_EQ(p.moment->text, "F. Away1");
    EXPECT_EQ(p.moment->meta, "2 — 0");
    EXPECT_EQ(p.moment->side, MatchSide::away);
    EXPECT_EQ(p.moment->color, p.scoreboard->away.color);
    EXPECT_FALSE(w.at(10).moment);  // a rebound makes no banner
    EXPECT_EQ(w.at(0.5).currentSequence, -1);
    ASSERT_EQ(p.plays->size(), 2u);
    EXPECT_EQ((*p.plays)[0]->id, "event-7");
}

TEST(FindEventAt, ClockBetweenPlaysAndAcrossPeriods) {
    const ChunkEventList periodChange =
        listOf({ev(1, 500, "PeriodOver", 0), ev(2, 600, "Shot", 690, false, 2)});
    const ChunkEventList tenPlayed = listOf({ev(1, 500, "PeriodOver", 0), ev(2, 600, "Shot", 700, false, 2)});
    const ChunkEventList running = listOf({ev(1, 10, "Shot", 700), ev(2, 20, "Shot", 680)});
    struct Case {
        const char* name;
        ChunkEventList events;
        double x;
        double clock;
        double period;
        std::int64_t event;  // -1: none
    } cases[] = {
        {"nothing loaded", {}, 5, 720, 1, -1},
        {"30 s squeezed into the last 24 s", periodChange, 590, 702.5, 2, -1},
        {"10 s played run at playback speed", tenPlayed, 590, 710, 2, -1},
        {"between two plays the clock runs", running, 15, 690, 1, 1},
        {"after the last event", running, 25, 680, 1, 2},
    };
    for (const Case& c : cases) {
        const EventAt at = findEventAt(c.events, c.x);
        EXPECT_DOUBLE_EQ(at.clock, c.clock) << c.name;
        EXPECT_EQ(at.period, c.period) << c.name;
        EXPECT_EQ(at.event ? at.event->sequenceIndex().toInt() : -1, c.event) << c.name;
    }
}

TEST(EventMoment, BlocksAndTimeouts) {
    const std::map<std::string, std::string> names = {{"h1", "A. Home"}, {"a1", "C. Away"}};
    const std::map<MatchSide, std::string> colors = {{MatchSide::home, "#111111"},
                                                     {MatchSide::away, "#222222"}};
    const std::map<MatchSide, std::string> teams = {{MatchSide::home, "Hawks"}, {MatchSide::away, ""}};
    auto blocked = ev(3, 1, "Shot", 700);
    blocked.shotResult = "ShotBlockedAssist";
    blocked.player1Id = "h1";
    blocked.player2Id = "a1";
    auto moment = eventMoment(MatchChunkEvent(blocked), {names, MatchSide::home, teams, colors});
    ASSERT_TRUE(moment);
    EXPECT_EQ(moment->kind, BroadcastMomentKind::block);
    EXPECT_EQ(moment->text,
              translate("other.defenderRejectsShooter", {{"defender", "C. Away"}, {"shooter", "A. Home"}}));
    EXPECT_EQ(moment->color, "#111111");
    EXPECT_EQ(moment->id, "moment-3");
    blocked.shotResult = "ShotMissed";
    EXPECT_FALSE(eventMoment(MatchChunkEvent(blocked), {names, MatchSide::home, teams, colors}));

    auto timeout =
        eventMoment(MatchChunkEvent(ev(4, 2, "TimeOut", 650, true)), {names, MatchSide::away, teams, colors});
    ASSERT_TRUE(timeout);
    EXPECT_EQ(timeout->text, translate("common.basketballTimeout"));
    EXPECT_EQ(timeout->sideLabel, translate("shared.away"));
    auto period =
        eventMoment(MatchChunkEvent(ev(5, 3, "PeriodOver", 0)), {names, std::nullopt, teams, colors});
    EXPECT_EQ(period->color, "#FF9508");
    EXPECT_EQ(period->title, translate("other.endOfQPeriod", {{"period", 1}}));
}

}  // namespace
}  // namespace hv
