#include "src/api/reveal_state.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "src/utils/js_date.h"
#include "tests/src/api/api_test_fixture.h"

namespace hv::testing {
namespace {

class RevealSyncTest : public ApiFixture {};

TEST_F(RevealSyncTest, SendsTheMatchIdsInChunksOf500AndGivesTheLastReply) {
    int replies = 0;
    http->setResponder([&replies](const ui::HttpRequest&) {
        ++replies;
        const std::string body = R"({"response":{"entries":{"match:m)" + std::to_string(replies) +
                                 R"(":true,"match:x":false,"training:t":true},"since":17.9}})";
        return std::optional<ui::HttpResponse>(ui::HttpResponse{.status = 200, .bytes = body});
    });
    std::vector<std::string> ids;
    for (int i = 0; i < 1001; ++i) ids.push_back("m" + std::to_string(i));
    RevealStateApi api(*client);
    const AccountReveals reveals = await(api.syncReveals(ids, 5, "T", "W"));
    ASSERT_EQ(http->requestCount(), 3u);
    std::vector<std::size_t> sizes;
    for (const auto& exchange : http->exchanges()) {
        const ui::Json body = json(std::get<std::string>(exchange->request().body));
        sizes.push_back(body["matches"].size());
        EXPECT_EQ(body["trainings"].dump(), R"([{"teamId":"T","trainingId":"W"}])");
        EXPECT_EQ(body["since"].asInt(), 5);
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{500, 500, 1}));
    EXPECT_EQ(reveals.revealedMatchIds(), (std::vector<std::string>{"m3"}));
    EXPECT_EQ(reveals.since, 17);

    await(api.syncReveals());
    EXPECT_EQ(lastBody(), R"({"matches":[],"trainings":[]})");
}

TEST_F(RevealSyncTest, AStrictReaderFailsTheReadOnAnotherShape) {
    for (const char* reply :
         {R"({"response":[1]})", R"({"response":{"entries":[]}})", R"({"response":{"since":"1"}})"}) {
        answer(200, reply);
        RevealStateApi api(*client);
        EXPECT_NE(errorAs<ApiResponseTypeError>(failureOf(api.syncReveals({"m"}))), nullptr) << reply;
    }
    answer(200, R"({"response":{}})");
    EXPECT_TRUE(await(RevealStateApi(*client).syncReveals()).keys.empty());

    // A time beyond the 64-bit range is clamped, never converted out of range.
    answer(200, R"({"response":{"since":1e300}})");
    EXPECT_EQ(await(RevealStateApi(*client).syncReveals()).since, std::numeric_limits<std::int64_t>::max());
    answer(200, R"({"response":{"since":-1e19}})");
    EXPECT_EQ(await(RevealStateApi(*client).syncReveals()).since, std::numeric_limits<std::int64_t>::min());
}

TEST(RevealStateAt, RevealsOneValueAtATimeAcrossTheWindow) {
    const TimedSequence sequence{{1, 2, 3, 4}, "2026-01-01T00:00:00Z", "2026-01-01T00:00:40Z"};
    const std::int64_t start = *parseJsDate("2026-01-01T00:00:00Z");
    struct Case {
        std::int64_t atMs;
        std::size_t count;
        bool complete;
    };
    for (const auto& c : std::vector<Case>{{-1, 0, false},
                                           {0, 0, false},
                                           {10'000, 1, false},
                                           {25'000, 2, false},
                                           {40'000, 4, true},
                                           {90'000, 4, true}}) {
        const RevealState state = revealStateAt(sequence, start + c.atMs);
        EXPECT_EQ(state.values.size(), c.count) << c.atMs;
        EXPECT_EQ(state.complete, c.complete) << c.atMs;
    }
    EXPECT_EQ(revealStateAt(sequence, start + 25'000).total, 3);
    // Started, but no end to measure by: nothing yet.
    const RevealState open =
        revealStateAt(TimedSequence{{1, 2}, "2026-01-01T00:00:00Z", "not a date"}, start + 5);
    EXPECT_TRUE(open.values.empty());
    EXPECT_FALSE(open.complete);
}

}  // namespace
}  // namespace hv::testing
