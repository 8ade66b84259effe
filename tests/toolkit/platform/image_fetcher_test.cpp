// The bounded image fetcher on a scripted transport: schemes, statuses, time-out, body cap, redirects
// and the memory of failed addresses.
#include "toolkit/platform/image_fetcher.h"

#include <gtest/gtest.h>

#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_fake_client.h"

using namespace ui;

namespace {

struct Outcome {
    bool done = false;
    std::optional<QByteArray> bytes;
    std::optional<ImageFetchError> error;
};

Outcome outcomeOf(const Future<QByteArray>& future) {
    Outcome out;
    out.done = future.isComplete();
    if (!out.done) return out;
    if (future.hasValue()) {
        out.bytes = future.get();
        return out;
    }
    try {
        std::rethrow_exception(future.errorPtr());
    } catch (const ImageFetchError& e) {
        out.error = e;
    }
    return out;
}

class ImageFetcherTest : public ::testing::Test {
protected:
    FakeClock clock;
    std::shared_ptr<FakeHttpClient> http = std::make_shared<FakeHttpClient>();
    ImageFetchLimits limits = [] {
        ImageFetchLimits l;
        l.timeout = seconds(10);
        l.maxBytes = 1000;
        l.maxRedirects = 2;
        l.failureHold = seconds(30);
        return l;
    }();
    ImageFetcher fetcher{http, limits};

    Outcome run(const std::string& url) {
        auto future = fetcher.fetch(url);
        clock.flushMicrotasks();
        return outcomeOf(future);
    }
    static HttpResponse redirectTo(const std::string& target, int status = 302) {
        HttpResponse r;
        r.status = status;
        r.finalUrl = target;
        r.redirected = true;
        return r;
    }
};

TEST_F(ImageFetcherTest, OnlyHttpAndHttpsAddressesAreAskedFor) {
    for (const char* url : {"file:///etc/passwd", "qrc:/images/crest.png",
                            "data:image/png;base64,iVBORw0KGgo=", "ftp://example.com/a.png", "/images/a.png",
                            "javascript:alert(1)", "http://", ""}) {
        SCOPED_TRACE(url);
        const Outcome out = run(url);
        ASSERT_TRUE(out.done && out.error);
        EXPECT_EQ(out.error->status(), std::nullopt);
        EXPECT_EQ(out.error->url(), url);
    }
    EXPECT_EQ(http->requestCount(), 0u);
}

TEST_F(ImageFetcherTest, SuccessJoinsTheBodyAndOtherRepliesFailWithTheirStatus) {
    auto future = fetcher.fetch("https://cdn.example.com/a.png");
    clock.flushMicrotasks();
    auto exchange = http->last();
    ASSERT_TRUE(exchange);
    EXPECT_EQ(exchange->request().method, "GET");
    EXPECT_EQ(exchange->request().url, "https://cdn.example.com/a.png");
    ASSERT_TRUE(exchange->request().timeout);
    EXPECT_LE(*exchange->request().timeout, limits.timeout);
    exchange->sendHead(200);
    exchange->sendChunk("abc");
    exchange->sendChunk("def");
    exchange->finish();
    clock.flushMicrotasks();
    Outcome ok = outcomeOf(future);
    ASSERT_TRUE(ok.bytes);
    EXPECT_EQ(*ok.bytes, QByteArray("abcdef"));

    struct Case {
        const char* name;
        int status;
        std::string body;
    };
    const Case cases[] = {{"not found", 404, "missing"},
                          {"server error", 500, ""},
                          {"no body", 200, ""},
                          {"no content", 204, ""},
                          {"not modified", 304, ""}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = "https://cdn.example.com/" + std::to_string(n++);
        auto f = fetcher.fetch(url);
        clock.flushMicrotasks();
        http->last()->reply(c.status, c.body);
        clock.flushMicrotasks();
        Outcome out = outcomeOf(f);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->status(), c.status);
        EXPECT_EQ(out.error->url(), url);
    }
}

TEST_F(ImageFetcherTest, NoReplyAndTimeOutFailWithoutStatus) {
    auto refused = fetcher.fetch("http://127.0.0.1:9/a.png");
    clock.flushMicrotasks();
    http->last()->failNetwork("Connection refused");
    clock.flushMicrotasks();
    Outcome r = outcomeOf(refused);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->status(), std::nullopt);

    // A server that sends its head and then stalls is cut off by the fetch's own time-out.
    auto stalled = fetcher.fetch("https://slow.example.com/a.png");
    clock.flushMicrotasks();
    auto exchange = http->last();
    exchange->sendHead(200);
    exchange->sendChunk("ab");
    clock.advance(seconds(9));
    EXPECT_FALSE(stalled.isComplete());
    clock.advance(seconds(1));
    Outcome s = outcomeOf(stalled);
    ASSERT_TRUE(s.error);
    EXPECT_EQ(s.error->status(), std::nullopt);
    EXPECT_TRUE(exchange->timedOut());
}

TEST_F(ImageFetcherTest, BodiesLargerThanTheCapAreRefusedAndTheTransferStopped) {
    // Declared too large: refused before any body is read.
    auto declared = fetcher.fetch("https://cdn.example.com/declared.png");
    clock.flushMicrotasks();
    auto first = http->last();
    first->sendHead(200, {{"Content-Length", "1001"}});
    clock.flushMicrotasks();
    Outcome d = outcomeOf(declared);
    ASSERT_TRUE(d.error);
    EXPECT_EQ(d.error->status(), 200);
    EXPECT_TRUE(first->aborted());

    // Undeclared: aborted as soon as the body passes the cap.
    auto streamed = fetcher.fetch("https://cdn.example.com/streamed.png");
    clock.flushMicrotasks();
    auto second = http->last();
    second->sendHead(200);
    second->sendChunk(std::string(600, 'x'));
    clock.flushMicrotasks();
    EXPECT_FALSE(streamed.isComplete());
    second->sendChunk(std::string(401, 'x'));
    clock.flushMicrotasks();
    Outcome s = outcomeOf(streamed);
    ASSERT_TRUE(s.error);
    EXPECT_TRUE(second->aborted());

    // Exactly at the cap is fine.
    auto atCap = fetcher.fetch("https://cdn.example.com/at-cap.png");
    clock.flushMicrotasks();
    http->last()->reply(200, std::string(1000, 'y'));
    clock.flushMicrotasks();
    EXPECT_EQ(outcomeOf(atCap).bytes->size(), 1000);
}

TEST_F(ImageFetcherTest, RedirectsToOtherOriginsAreFollowedButNeverDowngraded) {
    struct Case {
        const char* name;
        const char* scheme;             // of the first address
        std::vector<std::string> hops;  // the redirect targets answered in turn
        bool followsAll;
    };
    const Case cases[] = {
        {"to another https host", "https", {"https://cdn2.example.com/b.png"}, true},
        {"http to https", "http", {"https://cdn2.example.com/b.png"}, true},
        {"https to http", "https", {"http://cdn2.example.com/b.png"}, false},
        {"to a file", "http", {"file:///etc/passwd"}, false},
        {"within the hop limit", "https", {"https://a.example.com/1", "https://b.example.com/2"}, true},
        {"beyond the hop limit",
         "https",
         {"https://a.example.com/1", "https://b.example.com/2", "https://c.example.com/3"},
         false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string start = std::string(c.scheme) + "://start.example.com/" + std::to_string(n++);
        const std::size_t before = http->requestCount();
        auto future = fetcher.fetch(start);
        clock.flushMicrotasks();
        for (const auto& target : c.hops) {
            auto last = http->last();
            if (!last || !last->isPending()) break;
            last->reply(redirectTo(target));
            clock.flushMicrotasks();
        }
        if (c.followsAll) {
            ASSERT_EQ(http->requestCount(), before + c.hops.size() + 1);
            EXPECT_EQ(http->last()->request().url, c.hops.back());
            http->last()->reply(200, "img");
            clock.flushMicrotasks();
            EXPECT_TRUE(outcomeOf(future).bytes);
        } else {
            Outcome out = outcomeOf(future);
            ASSERT_TRUE(out.error);
            EXPECT_EQ(out.error->status(), 302);
            EXPECT_EQ(out.error->url(), start);
            // The refused hop is never asked for.
            for (const auto& exchange : http->exchanges()) EXPECT_NE(exchange->request().url, c.hops.back());
        }
    }
}

TEST_F(ImageFetcherTest, AFailedAddressIsNotAskedAgainForAWhile) {
    auto first = fetcher.fetch("https://cdn.example.com/gone.png");
    clock.flushMicrotasks();
    http->last()->reply(404, "");
    clock.flushMicrotasks();
    ASSERT_TRUE(outcomeOf(first).error);
    ASSERT_EQ(http->requestCount(), 1u);

    clock.advance(seconds(29));
    Outcome again = run("https://cdn.example.com/gone.png");
    ASSERT_TRUE(again.error);
    EXPECT_EQ(again.error->status(), 404);
    EXPECT_EQ(http->requestCount(), 1u);

    // Another address is not affected, and after the hold the address is asked again.
    fetcher.fetch("https://cdn.example.com/other.png").ignore();
    clock.flushMicrotasks();
    EXPECT_EQ(http->requestCount(), 2u);
    clock.advance(seconds(1));
    fetcher.fetch("https://cdn.example.com/gone.png").ignore();
    clock.flushMicrotasks();
    EXPECT_EQ(http->requestCount(), 3u);

    // Successes are not remembered.
    for (int i = 0; i < 2; ++i) {
        auto ok = fetcher.fetch("https://cdn.example.com/ok.png");
        clock.flushMicrotasks();
        http->last()->reply(200, "img");
        clock.flushMicrotasks();
        EXPECT_TRUE(outcomeOf(ok).bytes);
    }
    EXPECT_EQ(http->requestCount(), 5u);
}

}  // namespace
