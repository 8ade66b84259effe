#include "src/api/event_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/api/manual_assistant_api.h"
#include "tests/src/api/api_test_fixture.h"
#include "toolkit/core/debug_log.h"

namespace hv::testing {
namespace {

using ui::Json;

std::vector<std::string> describe(const std::vector<StreamEvent>& events) {
    std::vector<std::string> out;
    for (const auto& event : events) out.push_back(event.event + "=" + event.data.dump());
    return out;
}

TEST(ParseEventStream, CutsCompleteBlocksAndKeepsTheRest) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> events;
        std::string rest;
    };
    const std::vector<Case> cases = {
        {"one message and the start of the next",
         "data: {\"a\":1}\n\ndata: {\"b\"",
         {"message={\"a\":1}"},
         "data: {\"b\""},
        {"CRLF separators",
         "event: delta\r\ndata: {\"text\":\"hi\"}\r\n\r\n",
         {"delta={\"text\":\"hi\"}"},
         ""},
        {"data lines joined with a line feed", "data: [1,\ndata: 2]\n\n", {"message=[1,2]"}, ""},
        {"comment only, event without data", ": keep-alive\n\nevent: done\n\n", {}, ""},
        {"all leading blanks removed, event name trimmed",
         "event:  done  \ndata:     42\n\n",
         {"done=42"},
         ""},
        {"id and retry ignored, invalid JSON dropped",
         "id: 7\nretry: 10\ndata: {oops\n\ndata: true\n\n",
         {"message=true"},
         ""},
        {"nothing complete yet", "data: 1\n", {}, "data: 1\n"},
    };
    for (const auto& c : cases) {
        const ParsedEventStream parsed = parseEventStream(c.text);
        EXPECT_EQ(describe(parsed.events), c.events) << c.name;
        EXPECT_EQ(parsed.rest, c.rest) << c.name;
    }
}

// Fed in pieces of any size (cuts inside "\r\n" pairs and between the two line feeds of a blank line
// included), the parser finds exactly what parseEventStream finds in the whole text.
TEST(EventStreamParser, PiecesOfAnySizeGiveWhatTheWholeTextGives) {
    const std::string text =
        ": hello\r\n\r\nevent: delta\r\ndata: {\"text\":\"a\"}\r\n\r\ndata: [1,\r\ndata: 2]\n\n\n"
        "data: [3,\r4]\n\nevent: done\ndata: {\"open\"";
    const ParsedEventStream whole = parseEventStream(text);
    ASSERT_EQ(describe(whole.events),
              (std::vector<std::string>{"delta={\"text\":\"a\"}", "message=[1,2]", "message=[3,4]"}));
    for (std::size_t piece : {1u, 2u, 3u, 5u, 8u, 13u}) {
        EventStreamParser parser;
        std::vector<StreamEvent> events;
        for (std::size_t at = 0; at < text.size(); at += piece) {
            for (auto& event : parser.feed(text.substr(at, piece))) events.push_back(std::move(event));
        }
        EXPECT_EQ(describe(events), describe(whole.events)) << "pieces of " << piece;
        EXPECT_EQ(parser.rest(), whole.rest) << "pieces of " << piece;
        EXPECT_EQ(describe(parser.finish()), (std::vector<std::string>{}));  // its data is not JSON
    }
}

TEST(EventStreamParser, ABlockLongerThanTheLimitFails) {
    const std::string data = "data: \"" + std::string(55, 'x') + "\"";  // 63 bytes
    EventStreamParser fits(64);
    EXPECT_EQ(fits.feed(data + "x").size(), 0u);  // 64 bytes open: still within the limit
    EventStreamParser open(64);
    EXPECT_NO_THROW(open.feed(data));
    EXPECT_THROW(open.feed("xx"), EventStreamTooLargeError);
    EventStreamParser complete(64);
    EXPECT_THROW(complete.feed(data + "xx\n\n"), EventStreamTooLargeError);
    EventStreamParser many(64);
    std::size_t events = 0;
    for (int i = 0; i < 1000; ++i) events += many.feed(data + "\n\n").size();  // short blocks: no limit
    EXPECT_EQ(events, 1000u);
}

class AskStreamTest : public ApiFixture {
protected:
    EventStreamOpener previous;
    std::vector<std::string> events;
    TransportCancel cancel;

    void SetUp() override {
        previous = eventStreamOpener();
        eventStreamOpener() = [http = http](std::string url, ApiHeaders headers, std::string body,
                                            std::optional<TransportCancel> cancel, bool) {
            return openEventStreamOn(*http, std::move(url), std::move(headers), std::move(body),
                                     std::move(cancel));
        };
    }
    void TearDown() override {
        eventStreamOpener() = previous;
        ApiFixture::TearDown();
    }

    ui::Future<void> ask() {
        ManualAssistantApi api(*client);
        auto done = api.askStream(
            Json::object({{"question", "How do trainings work?"}}),
            [this](const StreamEvent& event) { events.push_back(event.event + "=" + event.data.dump()); },
            cancel);
        flush();
        return done;
    }
};

TEST_F(AskStreamTest, DecodesChunksSplitInsideLinesAndCharacters) {
    session.setToken("tok");
    auto done = ask();
    auto exchange = http->last();
    ASSERT_TRUE(exchange && exchange->isStream());
    const auto& request = exchange->request();
    EXPECT_EQ(request.url, "https://api.test/manual/AskStream");
    EXPECT_EQ(std::get<std::string>(request.body), R"({"question":"How do trainings work?"})");
    std::vector<std::string> names;
    for (const auto& [name, value] : request.headers) names.push_back(name + ": " + value);
    EXPECT_EQ(names, (std::vector<std::string>{"Content-Type: application/json", "Accept: text/event-stream",
                                               "Authorization: Bearer tok"}));

    exchange->sendHead(200);
    const std::string text =
        "event: delta\r\ndata: {\"text\":\"caf\xC3\xA9 \xF0\x9F\x8F\x80\"}\r\n\r\n"
        "event: done\ndata: {\"answer\":1}";  // the last block has no blank line
    // Cuts inside lines, inside both "\r\n" pairs and inside the two- and four-byte characters.
    std::size_t at = 0;
    for (std::size_t cut : {3u, 20u, 33u, 35u, 36u, 37u, 40u, 42u, 43u, 44u, 45u, 48u, 49u}) {
        exchange->sendChunk(text.substr(at, cut - at));
        at = cut;
    }
    exchange->sendChunk(text.substr(at));
    flush();
    EXPECT_EQ(events, (std::vector<std::string>{"delta={\"text\":\"caf\xC3\xA9 \xF0\x9F\x8F\x80\"}"}));
    exchange->finish();
    flush();
    EXPECT_FALSE(done.hasError());
    EXPECT_EQ(events.back(), "done={\"answer\":1}");
    EXPECT_EQ(http->requestCount(), 1u);
}

TEST_F(AskStreamTest, EventsOfAChunkReachTheListenerBeforeTheNextChunk) {
    auto done = ask();
    auto exchange = http->last();
    exchange->sendHead(200);
    exchange->sendChunk("data: 1\n\ndata: 2\n\ndata: 3");
    flush();
    EXPECT_EQ(events, (std::vector<std::string>{"message=1", "message=2"}));
    exchange->sendChunk("\n\n");
    flush();
    EXPECT_EQ(events.size(), 3u);
    exchange->finish();
    flush();
    EXPECT_TRUE(done.isComplete());
}

TEST_F(AskStreamTest, FailedRepliesAndCancellation) {
    struct Case {
        int status;
        std::string body;
        std::string description;
    };
    const std::vector<Case> cases = {
        {401, R"({"error":{"code":"Unauthorized"}})", "Unauthorized: Unauthorized · HTTP 401"},
        // no request details here, so the summary has no status part of its own
        {500, "", "ApiHttpError: HTTP 500"},
        {429, R"({"error":{"code":7}})", "ApiHttpError: HTTP 429"},
        {400, "\xFF{}", "ApiHttpError: HTTP 400"},
    };
    for (const auto& c : cases) {
        auto done = ask();
        http->last()->reply(c.status, c.body);
        EXPECT_EQ(describeApiFailure(failureOf(done)), c.description);
    }

    auto cancelled = ask();
    auto exchange = http->last();
    exchange->sendHead(200);
    exchange->sendChunk("data: 1\n\n");
    flush();
    cancel.cancel();
    const auto error = failureOf(cancelled);
    EXPECT_NE(errorAs<ApiAbortError>(error), nullptr);
    EXPECT_TRUE(exchange->aborted());

    auto broken = ask();  // cancel fired before opening
    EXPECT_NE(errorAs<ApiAbortError>(failureOf(broken)), nullptr);

    cancel = TransportCancel();
    auto lost = ask();
    http->last()->failNetwork("connection reset");
    EXPECT_NE(errorAs<ApiNetworkError>(failureOf(lost)), nullptr);
}

TEST_F(AskStreamTest, AListenerFailurePassesUnchangedAndStopsTheStream) {
    ManualAssistantApi api(*client);
    auto done = api.askStream(
        Json::object(), [](const StreamEvent&) { throw ApiError("Listener", "stop"); }, cancel);
    flush();
    http->last()->sendHead(200);
    http->last()->sendChunk("data: 1\n\n");
    const auto error = failureOf(done);
    ASSERT_NE(errorAs<ApiError>(error), nullptr);
    EXPECT_EQ(errorAs<ApiError>(error)->code(), "Listener");
}

// One event that never ends (or an error body that never ends) must not grow without limit: the answer
// fails as an invalid response once the event passes 1 MiB, and the exchange is closed.
TEST_F(AskStreamTest, AnEndlessEventFailsOnceItPassesTheLimit) {
    ui::DebugLogCapture log;
    auto done = ask();
    auto exchange = http->last();
    exchange->sendHead(200);
    exchange->sendChunk("data: \"");
    const std::string piece(4096, 'x');
    for (std::size_t sent = 0; sent <= EventStreamParser::defaultMaxBlockBytes && !done.isComplete();
         sent += piece.size()) {
        exchange->sendChunk(piece);
        flush();
    }
    const auto error = failureOf(done);
    const auto* invalid = errorAs<ApiInvalidResponseError>(error);
    ASSERT_NE(invalid, nullptr) << describeApiFailure(error);
    EXPECT_EQ(invalid->message(), "The game API returned an invalid response.");
    EXPECT_TRUE(log.contains("[api] /manual/AskStream: an event of the stream is longer than 1048576 bytes"));
    EXPECT_TRUE(events.empty());

    auto failed = ask();
    http->last()->sendHead(503);
    for (int i = 0; i < 20 && !failed.isComplete(); ++i) {
        http->last()->sendChunk(piece);
        flush();
    }
    const auto httpError = failureOf(failed);
    ASSERT_NE(errorAs<ApiHttpError>(httpError), nullptr);
    EXPECT_EQ(errorAs<ApiHttpError>(httpError)->message(), "HTTP 503");
}

TEST_F(AskStreamTest, StatusReadsDefaultToFalse) {
    ManualAssistantApi api(*client);
    answer(200, R"({"response":{"enabled":true,"clubProjectsEnabled":"true"}})");
    EXPECT_TRUE(await(api.getManualAssistantEnabled()));
    EXPECT_FALSE(await(api.getClubProjectsEnabled()));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(http->last()->request().body));
}

}  // namespace
}  // namespace hv::testing
