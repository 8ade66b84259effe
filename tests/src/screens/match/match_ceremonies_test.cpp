#include "src/screens/match/match_ceremonies.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hv {
namespace {

MatchChunkEvent ev(int seq, double t, std::string type, int period, bool commentary = false) {
    return MatchChunkEvent(MatchChunkEvent::Fields{
        .sequenceIndex = seq, .t = t, .eventType = std::move(type), .isCommentary = commentary, .period = period});
}

MatchChunkPtr chunk(int index, std::vector<MatchChunkEvent> events, std::vector<MatchCeremony> ceremonies = {},
                    std::vector<MatchChunkBallKeyframe> ball = {}) {
    MatchChunk::Fields f{.index = index, .startsAt = index * 60.0, .endsAt = index * 60.0 + 60, .events = std::move(events)};
    if (!ceremonies.empty()) f.ceremonies = std::move(ceremonies);
    f.ball = std::move(ball);
    return std::make_shared<const MatchChunk>(std::move(f));
}

MatchChunkMapPtr mapOf(std::vector<MatchChunkPtr> chunks) {
    auto map = std::make_shared<MatchChunkMap>();
    for (auto& c : chunks) (*map)[static_cast<int>(c->index().toInt())] = c;
    return map;
}

std::vector<std::string> ceremoniesOf(const MatchChunkMap& map, int index) {
    std::vector<std::string> out;
    const MatchChunkPtr& c = map.at(index);
    if (c->ceremonies()) {
        for (const MatchCeremony& m : *c->ceremonies()) {
            out.push_back(m.kind() + " " + ui::jsNumberToString(m.startsAt().toDouble()) + "-" +
                          ui::jsNumberToString(m.endsAt().toDouble()));
        }
    }
    return out;
}

TEST(MatchCeremonies, TheEntranceBeforeTheFirstPlay) {
    DressedChunkCache cache;
    struct Case {
        double firstPlay;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{42, {"Entrance 0-42"}}, Case{0, {}}, Case{75, {}}}) {
        auto chunks = mapOf({chunk(0, {ev(1, 5, "Comment", 1, true), ev(2, c.firstPlay, "JumpBall", 1)}),
                             chunk(1, {ev(3, 80, "Shot", 1)})});
        EXPECT_EQ(ceremoniesOf(*dressChunks(chunks, cache), 0), c.expected) << c.firstPlay;
    }
    // The server's own entrance wins.
    auto served = mapOf({chunk(0, {ev(2, 42, "JumpBall", 1)},
                               {MatchCeremony(MatchCeremony::Fields{.kind = "Entrance", .startsAt = 0, .endsAt = 30})})});
    const MatchChunkMapPtr dressed = dressChunks(served, cache);
    EXPECT_EQ(dressed, served) << "nothing added: the same map";
    EXPECT_EQ(ceremoniesOf(*dressed, 0), (std::vector<std::string>{"Entrance 0-30"}));
}

TEST(MatchCeremonies, BreaksBetweenPeriods) {
    DressedChunkCache cache;
    struct Case {
        const char* name;
        int period;
        std::string restartType;
        int restartPeriod;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"half time", 2, "JumpBall", 3, {"HalfTime 100-150"}},
        {"quarter break", 1, "BCInbound", 2, {"QuarterBreak 100-150"}},
        {"overtime", 4, "JumpBall", 5, {"QuarterBreak 100-150"}},
        {"the final whistle", 4, "GameOver", 4, {}},
        {"no restart in a later period", 1, "BCInbound", 1, {}},
    };
    for (const Case& c : cases) {
        auto chunks = mapOf({chunk(1, {ev(1, 70, "Shot", c.period), ev(2, 100, "PeriodOver", c.period)}),
                             chunk(2, {ev(3, 150, c.restartType, c.restartPeriod)})});
        EXPECT_EQ(ceremoniesOf(*dressChunks(chunks, cache), 1), c.expected) << c.name;
    }
}

TEST(MatchCeremonies, ABreakWaitsForTheChunksItSpans) {
    DressedChunkCache cache;
    // Period 2 ends at 1440; play restarts at 1650: the break spans chunks 24 to 27.
    auto withGap = mapOf({chunk(24, {ev(1, 1440, "PeriodOver", 2)}), chunk(25, {}), chunk(27, {ev(2, 1650, "JumpBall", 3)})});
    EXPECT_TRUE(ceremoniesOf(*dressChunks(withGap, cache), 24).empty());

    auto loaded = mapOf({chunk(24, {ev(1, 1440, "PeriodOver", 2)}), chunk(25, {}), chunk(26, {}),
                         chunk(27, {ev(2, 1650, "JumpBall", 3)})});
    const MatchChunkMapPtr dressed = dressChunks(loaded, cache);
    for (int i : {24, 25, 26, 27}) EXPECT_EQ(ceremoniesOf(*dressed, i), (std::vector<std::string>{"HalfTime 1440-1650"})) << i;
    // Dressing again gives the same dressed chunks.
    const MatchChunkMapPtr again = dressChunks(loaded, cache);
    EXPECT_NE(again, loaded);
    for (int i : {24, 25, 26, 27}) EXPECT_EQ(again->at(i), dressed->at(i)) << i;
}

MatchChunkBallKeyframe ball(double t, double x, double y, double z, std::string state,
                            std::optional<std::string> holder = std::nullopt) {
    return MatchChunkBallKeyframe(
        MatchChunkBallKeyframe::Fields{.t = t, .x = x, .y = y, .z = z, .state = std::move(state), .holderId = holder});
}

TEST(MatchCeremonies, ShotsScoreWhenTheBallArrives) {
    // A jump shot from 10.0 s landing at the rim at 11.2 s; a loose ball tagged as a shot for 5 s; a
    // free throw whose flight is still in the air at the end of what is loaded.
    auto chunks = mapOf({chunk(0,
                               {ev(1, 10.0, "Shot", 1), ev(2, 20.0, "Shot", 1), ev(3, 29.94, "Shot", 1),
                                ev(4, 40.0, "FreeThrow", 1)},
                               {},
                               {ball(10.0, 5, 1, 2.4, "Shot"), ball(10.6, 9, 0.5, 4, "Shot"),
                                ball(11.2, 12.425, 0, 3.05, "Shot"), ball(11.5, 12, 0, 1, "Loose"),
                                ball(20.0, 0, 0, 1, "Shot"), ball(25.0, 3, 0, 1, "Shot"), ball(26, 3, 0, 1, "Held", "p1"),
                                ball(30.0, 4, 1, 2.4, "Shot"), ball(30.5, 6, 1, 3, "Held", "p2"),
                                ball(40.0, -8, 0, 2.4, "Shot"), ball(40.4, -10, 0, 3.4, "Shot")})});
    const auto times = shotResultTimes(*chunks);
    EXPECT_EQ(times.at(1), 11.2);
    EXPECT_EQ(times.count(2), 0u) << "a 5 s flight is a loose ball";
    EXPECT_EQ(times.count(3), 0u) << "0.06 s before its flight finds no window";
    EXPECT_TRUE(std::isinf(times.at(4))) << "still in the air";
}

}  // namespace
}  // namespace hv
