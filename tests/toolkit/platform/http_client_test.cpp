#include "toolkit/platform/http_client.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_fake_client.h"

namespace ui {
namespace {

TEST(HttpRedirectRule, OnlySameOriginAndNeverDowngrade) {
    struct Case {
        const char* from;
        const char* to;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"https://api.example.com/a", "https://api.example.com/b?x=1", true},
        {"https://api.example.com/a", "https://API.example.com:443/b", true},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8080/b", true},
        {"http://127.0.0.1:8080/a", "http://127.0.0.1:8081/b", false},
        {"https://api.example.com/a", "https://evil.example.net/b", false},
        {"https://api.example.com/a", "https://sub.api.example.com/b", false},
        {"https://api.example.com/a", "http://api.example.com/b", false},
        {"http://api.example.com/a", "https://api.example.com/b", false},
        {"https://api.example.com/a", "ftp://api.example.com/b", false},
        {"https://api.example.com/a", "/relative", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isAllowedRedirect(c.from, c.to), c.allowed) << c.from << " -> " << c.to;
}

TEST(HttpHeaderRule, RefusesWhatCouldSplitAHeader) {
    EXPECT_TRUE(isSendableHeader("X-Request-Once-Id", "abc"));
    EXPECT_TRUE(isSendableHeader("Authorization", "Bearer a.b-c_d"));
    EXPECT_FALSE(isSendableHeader("Authorization", "Bearer x\r\nX-Injected: 1"));
    EXPECT_FALSE(isSendableHeader("Bad Name", "v"));
    EXPECT_FALSE(isSendableHeader("", "v"));
    EXPECT_FALSE(isSendableHeader("X-A", std::string("a\0b", 3)));

    EXPECT_TRUE(isMediaType("image/png"));
    EXPECT_TRUE(isMediaType("text/plain; charset=utf-8"));
    EXPECT_FALSE(isMediaType("png"));
    EXPECT_FALSE(isMediaType("image/png\r\nX: y"));
}

TEST(HttpAbortSignal, FiresOnceAndLateCallbacksRunAtOnce) {
    HttpAbortSignal signal;
    int calls = 0;
    auto remove = signal.onAbort([&] { ++calls; });
    int removedCalls = 0;
    auto removed = signal.onAbort([&] { ++removedCalls; });
    removed();
    HttpAbortSignal copy = signal;
    copy.abort();
    signal.abort();
    EXPECT_TRUE(signal.aborted());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(removedCalls, 0);
    int late = 0;
    signal.onAbort([&] { ++late; });
    EXPECT_EQ(late, 1);
}

TEST(HttpResponse, TextReplacesMalformedSequences) {
    HttpResponse response;
    response.bytes = "ok \xC3\xA9 \xFF!";
    EXPECT_EQ(response.text(), "ok \xC3\xA9 \xEF\xBF\xBD!");
}

TEST(FakeHttpClient, AbortAndTimeOutOnFakeTimeSettleLikeTheRealClient) {
    FakeClock clock;
    FakeHttpClient client;

    HttpAbortSignal abort;
    auto aborted = client.send(HttpRequest{.method = "POST", .url = "https://a.test/x"}, abort);
    auto timed =
        client.send(HttpRequest{.method = "GET", .url = "https://a.test/y", .timeout = milliseconds(500)});
    auto answered = client.send(HttpRequest{.url = "https://a.test/z"});
    ASSERT_EQ(client.pending().size(), 3u);

    abort.abort();
    clock.advance(milliseconds(499));
    EXPECT_FALSE(timed.isComplete());
    clock.advance(milliseconds(1));
    client.exchanges()[2]->reply(204, "");
    client.exchanges()[1]->reply(200, "too late");  // after its time-out: ignored
    clock.flushMicrotasks();

    EXPECT_THROW(aborted.get(), HttpAbortedError);
    EXPECT_TRUE(client.exchanges()[0]->aborted());
    EXPECT_THROW(timed.get(), HttpTimeoutError);
    EXPECT_TRUE(client.exchanges()[1]->timedOut());
    EXPECT_EQ(answered.get().status, 204);
    EXPECT_EQ(answered.get().finalUrl, "https://a.test/z");
}

}  // namespace
}  // namespace ui
