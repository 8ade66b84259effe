#include "src/screens/match/match_highlights.h"

#include <gtest/gtest.h>

#include "src/i18n/i18n.h"

namespace hv {
namespace {

struct Ev {
    int seq;
    double t;
    std::string type;
    int home = 0;
    int away = 0;
    std::optional<std::string> shotType = std::nullopt;
    std::optional<std::string> result = std::nullopt;
    std::string player = "";
    std::vector<MatchChunkBoxScoreLine> changes = {};
    bool commentary = false;

    Ev by(std::string id) const {
        Ev e = *this;
        e.player = std::move(id);
        return e;
    }
    Ev with(std::vector<MatchChunkBoxScoreLine> lines) const {
        Ev e = *this;
        e.changes = std::move(lines);
        return e;
    }
    Ev asCommentary() const {
        Ev e = *this;
        e.commentary = true;
        return e;
    }
};

MatchChunkEvent event(const Ev& e) {
    return MatchChunkEvent(MatchChunkEvent::Fields{.sequenceIndex = e.seq,
                                                   .t = e.t,
                                                   .eventType = e.type,
                                                   .isCommentary = e.commentary,
                                                   .homePoints = e.home,
                                                   .awayPoints = e.away,
                                                   .shotType = e.shotType,
                                                   .shotResult = e.result,
                                                   .player1Id = e.player,
                                                   .boxScoreChanges = e.changes});
}

MatchChunkBoxScoreLine line(const std::string& player, int points, int rebounds, int assists = 0) {
    return MatchChunkBoxScoreLine(MatchChunkBoxScoreLine::Fields{
        .playerId = player, .points = points, .totalRebounds = rebounds, .assists = assists});
}

MatchChunkPtr chunk(int index, std::vector<Ev> events, std::vector<MatchChunkBoxScoreLine> boxScore = {}) {
    std::vector<MatchChunkEvent> out;
    for (const Ev& e : events) out.push_back(event(e));
    return std::make_shared<const MatchChunk>(
        MatchChunk::Fields{.index = index, .events = std::move(out), .boxScore = std::move(boxScore)});
}

TEST(MatchHighlights, OneHighlightPerBucketDunksOutrankThrees) {
    const std::vector<MatchChunkEvent> events = {
        event({1, 100, "Shot", 2, 0, "Dunk", "ShotMade"}),
        event({2, 150, "Shot", 2, 3, "CornerThree", "ShotMadeAssist"}),
        // Scores unchanged from the previous event: no highlight.
        event({3, 400, "Shot", 2, 3, "WingThree", "ShotMade"}),
        event({4, 500, "Shot", 2, 6, "WingThree", "ShotMade"}),
        event({5, 520, "Shot", 2, 8, "Layup", "ShotMade"}),
        event({6, 2879, "Shot", 4, 8, "Dunk", "ShotMade"}),
    };
    // 2880 s in 14 buckets of about 205.7 s: 100 and 150 share bucket 0, 500 and 520 bucket 2.
    const auto highlights = buildMatchHighlights(events, 2880);
    ASSERT_EQ(highlights.size(), 3u);
    EXPECT_EQ(highlights[0].time, 100);
    EXPECT_EQ(highlights[0].kind, MatchHighlightKind::dunk);
    EXPECT_EQ(highlights[0].side, MatchSide::home);
    EXPECT_EQ(highlights[1].time, 500);
    EXPECT_EQ(highlights[1].side, MatchSide::away);
    EXPECT_EQ(highlights[1].label, translate("other.three"));
    EXPECT_EQ(highlights[2].time, 2879);

    // The dunk is kept whichever comes first.
    const std::vector<MatchChunkEvent> threeFirst = {event({1, 100, "Shot", 3, 0, "CornerThree", "ShotMade"}),
                                                     event({2, 150, "Shot", 5, 0, "Dunk", "ShotMade"})};
    ASSERT_EQ(buildMatchHighlights(threeFirst, 2880).size(), 1u);
    EXPECT_EQ(buildMatchHighlights(threeFirst, 2880)[0].kind, MatchHighlightKind::dunk);
    // Without a bucket count every dunk and three is a highlight.
    EXPECT_EQ(buildMatchHighlights(threeFirst, 2880, std::nullopt).size(), 2u);
    EXPECT_TRUE(buildMatchHighlights(events, 0).empty());
    EXPECT_TRUE(buildMatchHighlights(events, std::nan("")).empty());
}

TEST(MatchHighlights, MilestonesAreAnnouncedOnce) {
    MatchMilestoneTracker tracker;
    EXPECT_EQ(tracker.applyBoxScoreChanges(event(Ev{1, 1, "Shot"}.with({line("p1", 9, 9)}))).size(), 0u);
    EXPECT_EQ(tracker.applyBoxScoreChanges(event(Ev{2, 2, "Shot"}.with({line("p1", 1, 1)}))),
              (std::vector<MatchMilestone>{{"DoubleDouble", "p1"}}));
    EXPECT_EQ(tracker.applyBoxScoreChanges(event(Ev{3, 3, "Shot"}.with({line("p1", 2, 0)}))).size(), 0u);
    EXPECT_EQ(tracker.applyBoxScoreChanges(event(Ev{4, 4, "Assist"}.with({line("p1", 0, 0, 10)}))),
              (std::vector<MatchMilestone>{{"TripleDouble", "p1"}}));
    // The server's own milestone event for the same player afterwards is no news.
    EXPECT_FALSE(tracker.noteMilestoneEvent(event(Ev{5, 5, "DoubleDouble"}.by("p1"))));
    EXPECT_TRUE(tracker.noteMilestoneEvent(event(Ev{6, 6, "DoubleDouble"}.by("p2"))));
    EXPECT_FALSE(tracker.noteMilestoneEvent(event(Ev{7, 7, "DoubleDouble"}.by("p2"))));

    // A player who already had a double-double at the start is not announced again.
    MatchMilestoneTracker resumed({{"p3", MatchMilestoneStats{.points = 12, .rebounds = 10}}});
    EXPECT_TRUE(resumed.applyBoxScoreChanges(event(Ev{8, 8, "Shot"}.with({line("p3", 2, 0)}))).empty());
}

TEST(MatchHighlights, GameWinnerIsWhereTheLeadWasTakenForGood) {
    const std::vector<MatchChunkEvent> events = {
        event({1, 10, "Shot", 2, 0}), event({2, 20, "Shot", 2, 3}), event({3, 30, "Shot", 4, 3}),
        event({4, 40, "Shot", 4, 5}), event({5, 50, "Shot", 6, 5}), event({6, 60, "GameOver", 6, 5}),
    };
    EXPECT_EQ(gameWinnerSequence(events), 5);
    std::vector<MatchChunkEvent> tied = events;
    tied.back() = event({6, 60, "GameOver", 5, 5});
    EXPECT_EQ(gameWinnerSequence(tied), std::nullopt);
    EXPECT_EQ(gameWinnerSequence({event({1, 10, "Shot", 2, 0})}), std::nullopt) << "no GameOver yet";
}

TEST(MatchHighlights, EffectCues) {
    MatchChunkMap chunks;
    chunks.emplace(0, chunk(0, {
                              {1, 10, "Shot", 2, 0, "Dunk", "ShotMade"},
                              {2, 20, "Shot", 2, 3, "CornerThree", "ShotMade"},
                              {3, 30, "Shot", 4, 3, "Layup", "ShotMade"},
                              Ev{4, 31, "Comment", 4, 3}.asCommentary(),
                              {5, 32, "ShootingFoul", 4, 3},
                              {6, 40, "Shot", 4, 3, "Layup", "ShotMissedBlocked"},
                              {7, 50, "Shot", 4, 3, "Layup", "ShotMissed"},
                              {8, 60, "FreeThrow", 5, 3, std::nullopt, "FreeThrowMade"},
                              {9, 70, "StealOnPass", 5, 3},
                          }));
    chunks.emplace(1, chunk(1, {
                              {10, 80, "Shot", 5, 6, "HalfCourtShot", "ShotMade"},
                              {11, 80, "Hoopvale", 5, 6},
                              {12, 90, "FreeThrow", 5, 7, std::nullopt, "FreeThrowMade"},
                              {13, 95, "GameOver", 5, 7},
                          }));
    const auto cues = buildEffectCues(chunks);
    const std::map<std::string, std::string> expected = {
        {"1", "dunk"}, {"2", "triple"},   {"3", "andone"},     {"6", "block"},    {"8", "freethrow"},
        {"9", "steal"}, {"10", "gamewinner"}, {"12", "freethrow"},
    };
    // Away took the lead for good with the half-court shot at the horn: the game winner wins over klaxo.
    EXPECT_EQ(cues, expected);

    // Not the winner: the same shot at the horn is a klaxo.
    MatchChunkMap horn;
    horn.emplace(0, chunk(0, {{1, 80, "Shot", 0, 3, "HalfCourtShot", "ShotMade"}, {2, 80, "Hoopvale", 0, 3}}));
    EXPECT_EQ(buildEffectCues(horn), (std::map<std::string, std::string>{{"1", "klaxo"}}));
}

TEST(MatchHighlights, MilestonesBecomeCuesPerRunOfChunks) {
    MatchChunkMap chunks;
    chunks.emplace(0, chunk(0, {{1, 10, "Shot", 2, 0, "Layup", "ShotMade", "p1", {line("p1", 10, 10)}}}));
    // Chunk 1 is missing; chunk 2 starts a new run whose box score already shows p1's double-double.
    chunks.emplace(2, chunk(2, {{5, 130, "Shot", 6, 0, "Layup", "ShotMade", "p1", {line("p1", 2, 0)}},
                                Ev{6, 131, "DoubleDouble", 6, 0}.by("p2")},
                            {line("p1", 20, 12)}));
    const auto cues = buildEffectCues(chunks);
    EXPECT_EQ(cues.at("1"), "doubledouble");
    EXPECT_EQ(cues.at("5"), "basket") << "already announced at the start of its run";
    EXPECT_EQ(cues.at("6"), "doubledouble");
    ASSERT_EQ(chunkRuns(chunks).size(), 2u);
}

TEST(MatchHighlights, SceneEffectsNameEveryCueImage) {
    const ui::Json json = sceneMatchEffects().toJson();
    EXPECT_TRUE(json.asObject()["pack"].isNull());
    EXPECT_EQ(json.asObject()["packUrl"].asString(), "/assets/animations/match-effects/matchEffects.pack.json");
    EXPECT_EQ(json.asObject()["images"].asObject().size(), 16u);
    EXPECT_EQ(json.asObject()["images"].asObject()["onfire"].asString(), "/assets/animations/match-effects/onfire.png");
}

}  // namespace
}  // namespace hv
