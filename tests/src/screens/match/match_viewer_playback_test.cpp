#include "src/screens/match/match_viewer_playback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "src/i18n/i18n.h"

namespace hv {
namespace {

PlaybackAction action(std::uint64_t owner, int method) {
    return {[] {}, owner, method};
}
PlaybackCallback<void(double)> seeker(std::uint64_t owner) {
    return {[](double) {}, owner, 9};
}

MatchViewerPlayback valueOf(std::uint64_t owner) {
    MatchViewerPlayback v;
    v.play = action(owner, 1);
    v.pause = action(owner, 2);
    v.goLive = action(owner, 3);
    v.seek = seeker(owner);
    v.cursor = 12;
    return v;
}

TEST(MatchViewerPlayback, CopiesAndEquality) {
    const MatchViewerPlayback base = valueOf(1);
    EXPECT_EQ(valueOf(1), base);  // built twice from the same state
    EXPECT_NE(valueOf(2), base);  // callbacks of another controller
    auto projection = std::make_shared<const MatchViewerProjection>();
    auto withProjection = base.copyWith(base.goLive, base.seek, {.projection = projection});
    EXPECT_EQ(withProjection.projection, projection);
    EXPECT_EQ(
        base.copyWith(base.goLive, base.seek, {.projection = projection, .clearProjection = true}).projection,
        nullptr);

    auto moved = base.copyWith(base.goLive, base.seek, {.cursor = 40});
    EXPECT_EQ(moved.cursor, 40);
    EXPECT_NE(moved, base);
    EXPECT_EQ(moved.copyWith(base.goLive, base.seek, {.cursor = 12}), base);
    // A wrapping layer supplies its own go-live.
    EXPECT_NE(base.copyWith(action(7, 3), base.seek), base);

    auto lost = base.copyWith(base.goLive, base.seek, {.cursor = std::nan("")});
    EXPECT_NE(lost, lost);  // a NaN cursor never settles, so every flush notifies
}

TEST(MatchViewerPlayback, PeriodCountCountsReleasedRealPeriods) {
    auto chunkWith = [](std::vector<std::pair<double, double>> tAndPeriod) {
        MatchChunk::Fields f;
        for (auto [t, period] : tAndPeriod)
            f.events.emplace_back(MatchChunkEvent::Fields{.t = t, .period = period});
        return std::make_shared<const MatchChunk>(std::move(f));
    };
    MatchViewerPlayback v;
    EXPECT_EQ(v.periodCount(), 4);
    v.chunks = std::make_shared<const MatchChunkMap>(
        MatchChunkMap{{0, chunkWith({{10, 1}, {2900, 6}})}, {1, chunkWith({{3100, 7}, {3000, 1e9}})}});
    v.releasedThrough = 3050;
    EXPECT_EQ(v.periodCount(), 6);  // period 7 is not released yet; 1e9 is no period
}

TEST(MatchViewerPageKey, ErrorTextOnlyForAnErrorObjectInTheErrorPhase) {
    MatchViewerPlayback v;
    v.phase = MatchViewerPhase::error;
    v.errorKey = "shared.player";
    auto describe = [](const std::exception_ptr&, const std::string& fallback) {
        return "shown: " + fallback;
    };
    EXPECT_EQ(MatchViewerPageKey::of(v, describe).errorText, std::nullopt);
    v.error = std::make_exception_ptr(std::runtime_error("boom"));
    EXPECT_EQ(MatchViewerPageKey::of(v, describe).errorText, "shown: " + translate("shared.player"));
    v.phase = MatchViewerPhase::paused;
    EXPECT_EQ(MatchViewerPageKey::of(v, describe).errorText, std::nullopt);

    // A new cursor or projection alone keeps the key.
    MatchViewerPlayback a;
    MatchViewerPlayback b = a;
    b.cursor = 99;
    EXPECT_EQ(MatchViewerPageKey::of(a), MatchViewerPageKey::of(b));
    b.projection = std::make_shared<const MatchViewerProjection>();
    EXPECT_NE(MatchViewerPageKey::of(a), MatchViewerPageKey::of(b));
}

PlayRowPtr row(std::string id, std::string text) {
    return std::make_shared<const PlayByPlayEvent>(
        PlayByPlayEvent{.id = std::move(id), .text = std::move(text)});
}

TEST(ShareRows, KeepsUnchangedRowObjects) {
    auto previous = std::make_shared<const PlayRows>(PlayRows{row("c", "3"), row("b", "2"), row("a", "1")});
    auto next = std::make_shared<const PlayRows>(PlayRows{row("c", "3"), row("b", "two"), row("a", "1")});
    PlayRowsPtr shared = shareRows(previous, next);
    ASSERT_NE(shared, previous);
    EXPECT_EQ((*shared)[0], (*previous)[0]);
    EXPECT_EQ((*shared)[1], (*next)[1]);
    EXPECT_EQ((*shared)[2], (*previous)[2]);
    EXPECT_EQ(shareRows(shared, next), shared) << "the same next list again keeps the rows handed out";

    auto equal = std::make_shared<const PlayRows>(PlayRows{row("c", "3"), row("b", "2"), row("a", "1")});
    EXPECT_EQ(shareRows(previous, equal), previous);
}

TEST(StabiliseProjection, OnlyTheChangedPartsAreNew) {
    MatchViewerProjection first;
    first.plays = std::make_shared<const PlayRows>(PlayRows{row("a", "1")});
    first.moment = std::make_shared<const BroadcastMoment>(BroadcastMoment{.id = "moment-1"});
    auto previous = std::make_shared<const MatchViewerProjection>(first);

    // The same values in new objects: the previous projection itself.
    MatchViewerProjection same;
    same.plays = std::make_shared<const PlayRows>(PlayRows{row("a", "1")});
    same.moment = std::make_shared<const BroadcastMoment>(BroadcastMoment{.id = "moment-1"});
    EXPECT_EQ(stabiliseProjection(previous, std::make_shared<const MatchViewerProjection>(same)), previous);

    ScoreboardData board;
    board.clock = "4:07";
    same.scoreboard = std::make_shared<const ScoreboardData>(board);
    auto next = stabiliseProjection(previous, std::make_shared<const MatchViewerProjection>(same));
    ASSERT_NE(next, previous);
    EXPECT_EQ(next->scoreboard->clock, "4:07");
    EXPECT_EQ(next->boxScore, previous->boxScore);
    EXPECT_EQ(next->plays, previous->plays);
    EXPECT_EQ(next->vuriz, previous->vuriz);
    EXPECT_EQ(next->moment, previous->moment);

    auto retimed = retimeProjection(next, {.clock = "0:10", .quarter = 4, .shotClock = std::nullopt});
    EXPECT_EQ(retimed->scoreboard->quarter, 4);
    EXPECT_EQ(retimed->scoreboard->shotClock, std::nullopt);
    EXPECT_EQ(retimed->plays, next->plays);
}

TEST(MatchPresentation, StartsCopiesComparesAndWrites) {
    const MatchPresentationPlan plan{.kind = "PostGame",
                                     .startsAt = 2900,
                                     .endsAt = 2900,
                                     .homeLineup = {"h1"},
                                     .id = "PostGame:2900000",
                                     .duration = 72,
                                     .winner = "home",
                                     .celebrate = true};
    EXPECT_EQ(plan.toString(), "MatchPresentationPlan(PostGame:2900000, 2900 → 2900)");
    MatchPresentation shown = MatchPresentation::start(plan, 32.0);
    EXPECT_EQ(shown.plan.duration, 32);
    EXPECT_TRUE(shown.playing);
    auto later = shown.copyWith({.elapsed = 3.5, .playing = false});
    EXPECT_NE(later, shown);
    EXPECT_EQ(later.plan, shown.plan);
    EXPECT_EQ(
        later.toJson().dump(),
        R"({"kind":"PostGame","startsAt":2900.0,"endsAt":2900.0,"homeLineup":["h1"],"awayLineup":[],)"
        R"("id":"PostGame:2900000","duration":32.0,"winner":"home","celebrate":true,"elapsed":3.5,"playing":false})");
    MatchPresentationPlan broken = plan;
    broken.startsAt = std::nan("");
    EXPECT_NE(broken, broken);
}

}  // namespace
}  // namespace hv
