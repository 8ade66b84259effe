#include "src/api/match_api.h"

#include <gtest/gtest.h>

#include "src/api/match_build_up_api.h"
#include "src/api/match_viewer_api.h"
#include "tests/src/api/endpoint_table_fixture.h"
#include "toolkit/platform/http_client.h"

namespace hv::testing {
namespace {

using ui::Json;

class MatchApiTest : public EndpointTableFixture {
protected:
    MatchApi matches{*client};
    MatchViewerApi viewer{*client};
    MatchBuildUpApi buildUp{*client};
};

TEST_F(MatchApiTest, CallsSendTheirPathAndBody) {
    struct Case {
        const char* name;
        std::function<ui::Future<void>()> call;
        const char* path;
        const char* body;
    };
    const TrashTalkPick phrase({.phraseKey = "ownTheBoards",
                                .line = "ignored",
                                .playerId = "P1",
                                .number = 12,
                                .stickerKey = "fire"});
    const TrashTalkPick line(
        {.line = "See you on court", .playerId = "P1", .number = 12, .stickerKey = "fire"});
    const TrashTalkPick sticker({.playerId = "P1", .stickerKey = "fire"});
    const Case cases[] = {
        {"detail (with the id alias)", [&] { return discard(matches.getMatch("M1")); }, "/match/GetMatch",
         R"({"matchId":"M1","id":"M1"})"},
        {"box score", [&] { return discard(matches.getBoxScore("M1")); }, "/match/GetBoxScore",
         R"({"matchId":"M1","id":"M1"})"},
        {"moments", [&] { return discard(matches.getMatchMoments("M1")); }, "/match/GetMoments",
         R"({"matchId":"M1"})"},
        {"players' statistics", [&] { return discard(matches.getPlayersStats("M1")); },
         "/match/GetPlayersStats", R"({"matchId":"M1","id":"M1"})"},
        {"analysis", [&] { return discard(matches.getMatchAnalysis("M1")); }, "/match/GetAnalysis",
         R"({"matchId":"M1"})"},
        {"shooting", [&] { return discard(matches.getMatchShooting("M1")); }, "/match/GetShooting",
         R"({"matchId":"M1"})"},
        {"set-up", [&] { return discard(viewer.getSetup("M1", "TwoDimensional")); }, "/matchviewer/GetSetup",
         R"({"matchId":"M1","mode":"TwoDimensional"})"},
        {"status", [&] { return discard(viewer.getMatchViewerStatus("M1")); }, "/matchviewer/GetStatus",
         R"({"matchId":"M1"})"},
        {"a chunk's index is a number", [&] { return discard(viewer.getMatchViewerChunk("M1", 4)); },
         "/matchviewer/GetChunk", R"({"matchId":"M1","chunkIndex":4})"},
        {"events from the start", [&] { return discard(viewer.getEvents("M1")); }, "/matchviewer/GetEvents",
         R"({"matchId":"M1","cursor":0})"},
        {"live scores",
         [&] {
             return discard(viewer.getLiveScores({"M1", "M2"}));
         },
         "/matchviewer/GetLiveScores", R"({"matchIds":["M1","M2"]})"},
        {"build-up", [&] { return discard(buildUp.getMatchBuildUp("M1")); }, "/matchbuildup/GetMatchBuildUp",
         R"({"matchId":"M1"})"},
        {"a phrase carries its player and number",
         [&] { return discard(buildUp.setTrashTalk("M1", "T1", "Pregame", phrase)); },
         "/matchbuildup/SetTrashTalk",
         R"({"matchId":"M1","teamId":"T1","kind":"Pregame","phraseKey":"ownTheBoards","line":null,"playerId":"P1","number":12,"stickerKey":"fire"})"},
        {"an own line carries neither",
         [&] { return discard(buildUp.setTrashTalk("M1", "T1", "Pregame", line)); },
         "/matchbuildup/SetTrashTalk",
         R"({"matchId":"M1","teamId":"T1","kind":"Pregame","phraseKey":null,"line":"See you on court","playerId":null,"number":null,"stickerKey":"fire"})"},
        {"a sticker alone is not sent",
         [&] { return discard(buildUp.setTrashTalk("M1", "T1", "Pregame", sticker)); },
         "/matchbuildup/SetTrashTalk",
         R"({"matchId":"M1","teamId":"T1","kind":"Pregame","phraseKey":null,"line":null,"playerId":null,"number":null,"stickerKey":null})"},
        {"a reaction withdrawn", [&] { return discard(buildUp.reactToTrashTalk("TT1", std::nullopt)); },
         "/matchbuildup/ReactToTrashTalk", R"({"trashTalkId":"TT1","reaction":null})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = mark();
        await(c.call());
        ASSERT_EQ(pathsSince(from), std::vector<std::string>{c.path});
        EXPECT_EQ(bodyOf(from), c.body);
    }
}

TEST_F(MatchApiTest, RepliesAreShapedBeforeTheirReaders) {
    reply("/match/GetMatch",
          R"({"id":"M1","competition":{"id":"C1","type":"Cup","appearance":{"logo":"own"}}})");
    const MatchDetail detail = await(matches.getMatch("M1"));
    ASSERT_TRUE(detail.competition().has_value());
    reply("/match/GetMatch", R"({"id":"M1","competition":"Cup"})");
    EXPECT_FALSE(await(matches.getMatch("M1")).competition().has_value());
    reply("/matchviewer/GetLiveScores", R"({"matches":{"M1":1}})");
    EXPECT_TRUE(await(viewer.getLiveScores({"M1"})).empty());
    reply("/matchviewer/GetLiveScores", R"({"matches":[{"matchId":"M1"}]})");
    EXPECT_EQ(await(viewer.getLiveScores({"M1"})).size(), 1u);
}

TEST_F(MatchApiTest, TheStatusIsNeverSharedOrHeld) {
    hold();
    auto a = viewer.getMatchViewerStatus("M1");
    auto b = viewer.getMatchViewerStatus("M1");
    flush();
    EXPECT_EQ(http->pending().size(), 2u);
    hold();
    auto setup = viewer.getSetup("M1", "ThreeDimensional");
    auto forced = viewer.getSetup("M1", "ThreeDimensional", true);
    auto shared = viewer.getSetup("M1", "ThreeDimensional");
    flush();
    EXPECT_EQ(http->pending().size(), 4u);  // the forced set-up sent its own; the third shared it
    for (const auto& exchange : http->pending()) exchange->reply(200, R"({"response":{}})");
    await(a);
    await(b);
    await(setup);
    await(forced);
    await(shared);
}

// Chunks and event pages stay on the match's shelf while a lease holds it.
TEST_F(MatchApiTest, ChunksAndPagesAreHeldOnlyOnALeasedShelf) {
    // One match per case: a released lease keeps the match's shelves for 30 s more.
    struct Case {
        const char* name;
        const char* matchId;
        std::function<ui::Future<void>()> read;
        const char* prefix;
    };
    const Case cases[] = {
        {"chunk", "M1", [&] { return discard(viewer.getMatchViewerChunk("M1", 2)); },
         "/matchviewer/GetChunk"},
        {"events page", "M2", [&] { return discard(viewer.getEvents("M2", 40)); }, "/matchviewer/GetEvents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t from = mark();
        await(c.read());
        await(c.read());
        EXPECT_EQ(pathsSince(from).size(), 2u) << "without a lease every read asks";

        ReplayLease lease(c.matchId, reads());
        from = mark();
        await(c.read());
        await(c.read());
        EXPECT_EQ(pathsSince(from).size(), 1u) << "a leased shelf answers the second read";
        client->invalidate(std::vector<std::string>{c.prefix});
        await(c.read());
        EXPECT_EQ(pathsSince(from).size(), 2u) << "an invalidation empties the shelf";
        lease.release();
    }
}

TEST_F(MatchApiTest, AChunkIsTriedOnceMoreAfterATransientFailureOrAnAbort) {
    ReplayLease lease("M1", reads());
    hold();
    auto held = viewer.getMatchViewerChunk("M1", 4);
    flush();
    http->pending()[0]->reply(200, R"({"response":{"index":4}})");
    await(held);

    struct Case {
        const char* name;
        std::function<void(ui::FakeHttpExchange&)> first;
        std::function<void(ui::FakeHttpExchange&)> second;  // none: no second request
        bool succeeds;
    };
    const auto abort = [](ui::FakeHttpExchange& e) {
        e.fail(std::make_exception_ptr(ui::HttpAbortedError()));
    };
    const auto unavailable = [](ui::FakeHttpExchange& e) { e.reply(503, "down"); };
    const auto chunk = [](ui::FakeHttpExchange& e) { e.reply(200, R"({"response":{"index":4}})"); };
    const std::vector<Case> cases = {
        {"fresh past the held chunk, unavailable, then served", unavailable, chunk, true},
        {"an abort is tried again", abort, chunk, true},
        {"aborted twice", abort, abort, false},
        {"not released yet: no second try",
         [](ui::FakeHttpExchange& e) { e.reply(400, R"({"error":{"code":"MatchChunkNotReleased"}})"); },
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t from = mark();
        auto read = viewer.getMatchViewerChunk("M1", 4, /*fresh*/ true);
        flush();
        ASSERT_EQ(http->pending().size(), 1u) << "a fresh read sends although the chunk is held";
        c.first(*http->pending()[0]);
        flush();
        if (c.second) {
            ASSERT_EQ(http->pending().size(), 1u);
            c.second(*http->pending()[0]);
        }
        flush();
        EXPECT_EQ(pathsSince(from).size(), c.second ? 2u : 1u);
        EXPECT_TRUE(http->pending().empty()) << "never a third attempt";
        if (c.succeeds) {
            await(read);
        } else {
            failureOf(read);
        }
    }
}

}  // namespace
}  // namespace hv::testing
