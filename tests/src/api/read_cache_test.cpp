#include "src/api/read_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/src/api/api_test_fixture.h"

namespace hv::testing {
namespace {

using ui::Json;

class ReadCacheTest : public ApiFixture {
protected:
    // Answers pending requests in order with {"response": value}.
    void replyNext(const std::string& responseJson, int status = 200) {
        auto pending = http->pending();
        ASSERT_FALSE(pending.empty());
        pending.front()->reply(status, status == 200 ? R"({"response":)" + responseJson + "}" : responseJson);
        flush();
    }
    std::function<std::optional<std::int64_t>(const Json&)> holdFor(std::int64_t ms) {
        return [this, ms](const Json&) { return std::optional<std::int64_t>(clock.nowMs() + ms); };
    }
    ReadOptions<Json> heldFor(std::int64_t ms) { return ReadOptions<Json>{.holdUntil = holdFor(ms)}; }
};

static Json decodeCount(const Json& value) {
    return value;
}

TEST_F(ReadCacheTest, ConcurrentReadsShareOneRequestAndItsOutcome) {
    hold();
    auto a = reads().read("/team/GetMyTeams");
    auto b = reads().read("/team/GetMyTeams");
    auto c = reads().read<std::int64_t>("/team/GetMyTeams", nullptr,
                                        {.decode = [](const Json& v) { return v.asInt() * 10; }});
    flush();
    EXPECT_EQ(http->requestCount(), 1u);
    EXPECT_EQ(activity.pendingCount().value(), 3);  // the request and the two joined reads
    replyNext("4");
    EXPECT_EQ(await(a).asInt(), 4);
    EXPECT_EQ(await(b).asInt(), 4);
    EXPECT_EQ(await(c), 40);
    EXPECT_EQ(activity.pendingCount().value(), 0);

    auto d = reads().read("/team/GetMyTeams");  // settled: asks again
    auto e = reads().read("/team/GetMyTeams");
    flush();
    EXPECT_EQ(http->requestCount(), 2u);
    replyNext(R"({"error":{"code":"Nope"}})", 400);
    EXPECT_TRUE(failureOf(d) == failureOf(e));  // the same error object reaches both
    auto f = reads().read("/team/GetMyTeams");
    flush();
    EXPECT_EQ(http->requestCount(), 3u);  // a failure is never held
}

TEST_F(ReadCacheTest, HeldValueAnswersWithoutARequestUntilItsHoldEnds) {
    hold();
    auto first = reads().read("/season/GetSeasons", Json::object(), heldFor(60'000));
    flush();
    replyNext(R"({"seasons":[1]})");
    await(first);
    EXPECT_TRUE(reads().isHeld("/season/GetSeasons|{}"));

    clock.advance(ui::milliseconds(59'999));
    const auto before = activity.revision().value();
    auto cached = reads().read("/season/GetSeasons", Json::object());
    EXPECT_TRUE(cached.isComplete());  // answered at once
    EXPECT_EQ(cached.get().dump(), R"({"seasons":[1]})");
    EXPECT_EQ(http->requestCount(), 1u);
    EXPECT_EQ(activity.revision().value(), before);  // not counted as activity

    clock.advance(ui::milliseconds(1));  // exactly the hold instant: stale
    auto fresh = reads().read("/season/GetSeasons", Json::object());
    flush();
    EXPECT_EQ(http->requestCount(), 2u);

    // A hold time not later than now holds nothing.
    replyNext("2");
    await(fresh);
    auto noHold = reads().read("/a", nullptr,
                               {.holdUntil = [this](const Json&) { return std::optional(clock.nowMs()); }});
    flush();
    replyNext("1");
    await(noHold);
    EXPECT_FALSE(reads().isHeld("/a"));
}

TEST_F(ReadCacheTest, KeysKeepTheBodyKeyOrderAndTellNoBodyFromAnEmptyOne) {
    EXPECT_EQ(readCacheKey("/p", nullptr), "/p");
    EXPECT_EQ(readCacheKey("/p", Json::object()), "/p|{}");
    EXPECT_EQ(readCacheKey("/p", json(R"({"a":1,"b":null})")), R"(/p|{"a":1,"b":null})");
    EXPECT_NE(readCacheKey("/p", json(R"({"a":1,"b":2})")), readCacheKey("/p", json(R"({"b":2,"a":1})")));

    hold();
    auto ab = reads().read("/p", json(R"({"a":1,"b":2})"));
    auto ba = reads().read("/p", json(R"({"b":2,"a":1})"));
    flush();
    EXPECT_EQ(http->requestCount(), 2u);
}

TEST_F(ReadCacheTest, ForceSendsAgainAndTheEarlierReplyIsNotHeld) {
    hold();
    auto first = reads().read("/team/GetTeamCard", nullptr, heldFor(60'000));
    flush();
    auto forced = reads().read("/team/GetTeamCard", nullptr, {.force = true, .holdUntil = holdFor(60'000)});
    flush();
    ASSERT_EQ(http->requestCount(), 2u);
    http->exchanges()[1]->reply(200, R"({"response":"second"})");
    flush();
    http->exchanges()[0]->reply(200, R"({"response":"first"})");
    flush();
    EXPECT_EQ(await(first).asString(), "first");
    EXPECT_EQ(await(forced).asString(), "second");
    auto cached = reads().read("/team/GetTeamCard");
    EXPECT_TRUE(cached.isComplete());
    EXPECT_EQ(cached.get().asString(), "second");

    auto again = reads().read("/team/GetTeamCard", nullptr, {.force = true});
    flush();
    EXPECT_EQ(http->requestCount(), 3u);
}

TEST_F(ReadCacheTest, InvalidationDuringFlightGivesTheValueButHoldsNothing) {
    hold();
    auto read = reads().read("/team/GetMyTeams", nullptr, heldFor(60'000));
    flush();
    reads().invalidate("/team/");
    replyNext("[1]");
    EXPECT_EQ(await(read).dump(), "[1]");
    EXPECT_FALSE(reads().isHeld("/team/GetMyTeams"));
}

TEST_F(ReadCacheTest, PrefixesArePlainTextPrefixesOfTheKey) {
    answer(200, R"({"response":1})");
    for (const char* path : {"/team/GetTeamCard", "/team/GetTeamHistory", "/team/GetMyTeams"}) {
        await(reads().read(path, nullptr, heldFor(60'000)));
    }
    await(reads().read("/player/GetPlayer", Json::object({{"playerId", "p"}}), heldFor(60'000)));
    await(reads().read("/player/GetPlayer", nullptr, heldFor(60'000)));
    reads().invalidate("/team/GetTeam");
    EXPECT_FALSE(reads().isHeld("/team/GetTeamCard"));
    EXPECT_FALSE(reads().isHeld("/team/GetTeamHistory"));
    EXPECT_TRUE(reads().isHeld("/team/GetMyTeams"));
    reads().invalidate("/player/GetPlayer|");
    EXPECT_FALSE(reads().isHeld(R"(/player/GetPlayer|{"playerId":"p"})"));
    EXPECT_TRUE(reads().isHeld("/player/GetPlayer"));
}

TEST_F(ReadCacheTest, TransientFailureIsRetriedOnce750MillisecondsLater) {
    hold();
    auto read = reads().read("/team/GetNextMatch", Json::object({{"teamId", "t"}}), {.retryTransient = true});
    flush();
    replyNext("", 503);
    clock.advance(ui::milliseconds(749));
    EXPECT_EQ(http->requestCount(), 1u);
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(http->requestCount(), 2u);
    replyNext(R"({"id":"m"})");
    EXPECT_EQ(await(read).dump(), R"({"id":"m"})");

    auto notTransient =
        reads().read("/team/GetNextMatch", Json::object({{"teamId", "u"}}), {.retryTransient = true});
    flush();
    replyNext(R"({"error":{"code":"Bad"}})", 400);
    clock.advance(ui::seconds(5));
    EXPECT_NE(errorAs<ApiError>(failureOf(notTransient)), nullptr);
    EXPECT_EQ(http->requestCount(), 3u);

    // Invalidated during the wait: not sent again, the first failure stands.
    auto dropped =
        reads().read("/team/GetNextMatch", Json::object({{"teamId", "v"}}), {.retryTransient = true});
    flush();
    replyNext("", 502);
    reads().invalidate("/team/");
    clock.advance(ui::seconds(1));
    const auto droppedError = failureOf(dropped);
    const auto* httpError = errorAs<ApiHttpError>(droppedError);
    ASSERT_NE(httpError, nullptr);
    EXPECT_EQ(httpError->status(), 502);
    EXPECT_EQ(http->requestCount(), 4u);
}

TEST_F(ReadCacheTest, TransientFailureTable) {
    const auto make = [](auto error) { return std::make_exception_ptr(error); };
    EXPECT_TRUE(isTransientFailure(make(ApiNetworkError())));
    EXPECT_TRUE(isTransientFailure(make(ApiTimeoutError("t"))));
    for (int status : {502, 503, 504}) EXPECT_TRUE(isTransientFailure(make(ApiHttpError(status, "x"))));
    EXPECT_TRUE(isTransientFailure(make(ApiError("GameServerUnavailable", "x"))));
    EXPECT_FALSE(isTransientFailure(make(ApiHttpError(500, "x"))));
    EXPECT_FALSE(isTransientFailure(make(ApiError("Busy", "x", 503))));
    EXPECT_FALSE(isTransientFailure(make(ApiAbortError())));
    EXPECT_FALSE(isTransientFailure(make(ApiInvalidResponseError("x"))));
    EXPECT_FALSE(isTransientFailure(make(std::runtime_error("network request failed"))));
}

TEST_F(ReadCacheTest, The201stHeldValueEvictsExpiredOnesFirstThenTheOldest) {
    answer(200, R"({"response":1})");
    await(reads().read("/short/0", nullptr, heldFor(1'000)));
    await(reads().read("/short/1", nullptr, heldFor(1'000)));
    for (int i = 2; i < 200; ++i) await(reads().read("/long/" + std::to_string(i), nullptr, heldFor(60'000)));
    EXPECT_EQ(reads().heldCount(), 200u);
    clock.advance(ui::seconds(2));
    await(reads().read("/long/200", nullptr, heldFor(60'000)));
    EXPECT_EQ(reads().heldCount(), 199u);  // both stale values went; nothing else
    EXPECT_FALSE(reads().isHeld("/short/0"));
    EXPECT_TRUE(reads().isHeld("/long/2"));
    await(reads().read("/long/201", nullptr, heldFor(60'000)));
    await(reads().read("/long/202", nullptr, heldFor(60'000)));
    EXPECT_EQ(reads().heldCount(), 200u);
    EXPECT_FALSE(reads().isHeld("/long/2"));  // the oldest
    EXPECT_TRUE(reads().isHeld("/long/3"));
}

TEST_F(ReadCacheTest, ReadersHoldingWithTheSameDecoderShareOneDecodedResult) {
    hold();
    int decoded = 0;
    static int* counter = nullptr;
    counter = &decoded;
    const ReadDecoder<Json> decoder = [](const Json& value) {
        ++*counter;
        return value;
    };
    auto a = reads().read("/x", nullptr, {.decode = decoder, .holdUntil = holdFor(1000)});
    auto b = reads().read("/x", nullptr, {.decode = decoder, .holdUntil = holdFor(1000)});
    auto c = reads().read("/x", nullptr, {.decode = &decodeCount, .holdUntil = holdFor(1000)});
    flush();
    replyNext("1");
    await(a);
    await(b);
    await(c);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_EQ(decoded, 1);
}

// A value held for one result type must not fail a caller asking for another: that caller decodes the
// same reply for itself, without a request.
TEST_F(ReadCacheTest, AHeldValueAnswersCallersOfOtherResultTypes) {
    hold();
    const auto twice = [](const Json& value) { return value["n"].asInt() * 2; };
    auto decoded = reads().read<std::int64_t>(
        "/team/GetStats", nullptr,
        {.decode = twice, .holdUntil = [this](std::int64_t) { return std::optional(clock.nowMs() + 1000); }});
    flush();
    replyNext(R"({"n":21})");
    EXPECT_EQ(await(decoded), 42);

    auto raw = reads().read("/team/GetStats");
    auto text = reads().read<std::string>("/team/GetStats", nullptr,
                                          {.decode = [](const Json& v) { return v.dump(); }});
    EXPECT_TRUE(raw.isComplete() && text.isComplete());
    EXPECT_EQ(raw.get().dump(), R"({"n":21})");
    EXPECT_EQ(text.get(), R"({"n":21})");
    EXPECT_EQ(http->requestCount(), 1u);
    // A caller whose own decoding fails gets that failure, as it would without the hold.
    auto wrong = reads().read<bool>("/team/GetStats");
    EXPECT_NE(errorAs<ApiResponseTypeError>(failureOf(wrong)), nullptr);
}

// --- shelves and leases

class ShelfTest : public ReadCacheTest {
protected:
    ui::Future<Json> chunk(const std::string& matchId, int index) {
        return reads().read(
            "/matchviewer/GetChunk", Json::object({{"matchId", matchId}, {"index", index}}),
            {.holdUntil = [](const Json&) { return std::optional<std::int64_t>(8'640'000'000'000'000); },
             .shelf = HoldShelf{"/matchviewer/GetChunk", matchId, 3}});
    }
    std::size_t shelved(const std::string& matchId) {
        return reads().shelfValueCount("/matchviewer/GetChunk", matchId);
    }
};

TEST_F(ShelfTest, ValuesAreShelvedOnlyWhileLeasedAndGo30SecondsAfterRelease) {
    answer(200, R"({"response":"c"})");
    await(chunk("m1", 0));
    EXPECT_EQ(shelved("m1"), 0u);  // not leased: not kept

    ReplayLease lease("m1", reads());
    await(chunk("m1", 0));
    await(chunk("m1", 1));
    EXPECT_EQ(shelved("m1"), 2u);
    EXPECT_TRUE(chunk("m1", 1).isComplete());  // answered from the shelf
    EXPECT_EQ(http->requestCount(), 3u);

    lease.release();
    lease.release();  // once only
    clock.advance(ui::milliseconds(29'999));
    EXPECT_TRUE(chunk("m1", 1).isComplete());
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(shelved("m1"), 0u);
    EXPECT_TRUE(reads().shelfKeys("/matchviewer/GetChunk").empty());
}

TEST_F(ShelfTest, TheLeastRecentlyUsedMatchLeavesWhenAFourthIsShelved) {
    answer(200, R"({"response":"c"})");
    std::vector<std::unique_ptr<ReplayLease>> leases;
    for (const char* id : {"m1", "m2", "m3", "m4"})
        leases.push_back(std::make_unique<ReplayLease>(id, reads()));
    await(chunk("m1", 0));
    await(chunk("m2", 0));
    await(chunk("m3", 0));
    EXPECT_TRUE(chunk("m1", 0).isComplete());  // m1 becomes the most recently used
    await(chunk("m4", 0));
    EXPECT_EQ(reads().shelfKeys("/matchviewer/GetChunk"), (std::vector<std::string>{"m3", "m1", "m4"}));
}

TEST_F(ShelfTest, AShelvedValueOfAnotherTypeIsReadAgainNotFailed) {
    answer(200, R"({"response":"c"})");
    ReplayLease lease("m1", reads());
    await(chunk("m1", 0));
    auto text =
        reads().read<std::string>("/matchviewer/GetChunk", Json::object({{"matchId", "m1"}, {"index", 0}}),
                                  {.shelf = HoldShelf{"/matchviewer/GetChunk", "m1", 3}});
    EXPECT_EQ(await(text), "c");
    EXPECT_EQ(http->requestCount(), 2u);
}

TEST_F(ShelfTest, AKeyRetainedByTwoLeasesSurvivesOneRelease) {
    answer(200, R"({"response":"c"})");
    ReplayLease viewer("m1", reads());
    ReplayLease replay("m1", reads());
    await(chunk("m1", 0));
    viewer.release();
    clock.advance(ui::seconds(300));
    EXPECT_EQ(shelved("m1"), 1u);
    replay.release();
    clock.advance(ui::seconds(30));
    EXPECT_EQ(shelved("m1"), 0u);
}

TEST_F(ShelfTest, SeasonTurnoverDropsEverythingButKeepsLeasesAndTellsNoListener) {
    answer(200, R"({"response":"c"})");
    int told = 0;
    auto remove = client->onReadsInvalidated([&] { ++told; });
    ReplayLease lease("m1", reads());
    await(chunk("m1", 0));
    await(reads().read("/team/GetMyTeams", nullptr, heldFor(60'000)));
    connection.scheduleSeasonTurnover();
    clock.advance(ui::milliseconds(0));
    EXPECT_EQ(shelved("m1"), 0u);
    EXPECT_FALSE(reads().isHeld("/team/GetMyTeams"));
    EXPECT_EQ(told, 0);
    await(chunk("m1", 1));
    EXPECT_EQ(shelved("m1"), 1u);  // the lease still counts

    client->invalidate();  // everything, leases included, and the listeners hear of it
    EXPECT_EQ(told, 1);
    await(chunk("m1", 2));
    EXPECT_EQ(shelved("m1"), 0u);
}

}  // namespace
}  // namespace hv::testing
