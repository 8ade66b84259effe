// The telemetry queue against a scripted HTTP client: property texts, batching, back-off and the
// attempt limit, the queue bound, persistence across restarts and what the load drops.

#include "src/vantor_updates/vantor_events.h"

#include <gtest/gtest.h>

#include "tests/src/vantor_updates/vantor_test_support.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_fake_client.h"

namespace hv {
namespace {

using testing_vantor::MemoryVantorStorage;
using ui::Json;

constexpr const char* kQueueKey = "vantor.hoopvale.events.v1";

class EventTrackerTest : public ::testing::Test {
protected:
    // Requests still open fail, so that no task waits past the test.
    void TearDown() override {
        for (const auto& exchange : http->pending()) exchange->failNetwork("test over");
        clock.flushMicrotasks();
        clock.drainWorkers();
        clock.flushMicrotasks();
    }
    ui::FakeClock clock;
    std::shared_ptr<ui::FakeHttpClient> http = std::make_shared<ui::FakeHttpClient>();
    std::shared_ptr<MemoryVantorStorage> storage = std::make_shared<MemoryVantorStorage>();
    std::vector<std::string> errors;
    VantorErrorCallback onError = [this](std::exception_ptr e) { errors.push_back(ui::describeException(e)); };
    std::shared_ptr<VantorStore> store = std::make_shared<VantorStore>(storage, onError);
    VantorContext context{"linux", "1.0.1", std::nullopt, "device-1", "user-9"};

    std::unique_ptr<VantorEventTracker> make(std::set<std::string> redacted = {}) {
        EventTrackerOptions options;
        options.eventsUrl = "https://updates.example/vantor/track/hoopvale";
        options.queueKey = kQueueKey;
        options.redactedKeys = std::move(redacted);
        return std::make_unique<VantorEventTracker>([this] { return context; }, [] { return true; }, onError, options,
                                                    store, std::make_shared<VantorTransport>(http));
    }
    std::unique_ptr<VantorEventTracker> started() {
        auto tracker = make();
        tracker->load();
        tracker->start(true);
        clock.flushMicrotasks();
        return tracker;
    }
    Json lastBody() { return Json::parse(std::get<std::string>(http->last()->request().body)); }
    void reply(int status, std::string body = "") {
        http->last()->reply(status, std::move(body));
        clock.flushMicrotasks();
    }
};

TEST_F(EventTrackerTest, PropertiesBecomeTextsAndEmptyNamesAreIgnored) {
    auto tracker = make({"email"});
    tracker->load();
    tracker->track("", {{"a", std::string("b")}});
    EXPECT_TRUE(tracker->queue().empty());
    tracker->track("vantor_update",
                   {{"none", std::monostate{}},
                    {"whole", 2.0},
                    {"half", 2.5},
                    {"big", 1e21},
                    {"count", std::int64_t(-7)},
                    {"flag", true},
                    {"email", std::string("me@example.com")},
                    {"at", VantorTime{std::chrono::microseconds(1'767'225'600'123'999)}}});
    ASSERT_EQ(tracker->queue().size(), 1u);
    const auto& event = tracker->queue()[0];
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"whole", "2"},      {"half", "2.5"},  {"big", "1e+21"},         {"count", "-7"},
        {"flag", "true"},    {"email", "[REDACTED]"}, {"at", "2026-01-01T00:00:00.123Z"}};
    EXPECT_EQ(event.props, expected);
    EXPECT_EQ(event.time, "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(event.attempts, 0);
}

TEST_F(EventTrackerTest, ABatchCarriesTheContextAndSuccessRemovesOnlyItsEvents) {
    auto tracker = started();
    tracker->track("a");
    tracker->track("b");
    auto flushed = tracker->flush();
    ASSERT_EQ(http->requestCount(), 1u);
    const Json body = lastBody();
    EXPECT_EQ(http->last()->request().url, "https://updates.example/vantor/track/hoopvale");
    EXPECT_EQ(body["deviceId"], Json("device-1"));
    EXPECT_EQ(body["userId"], Json("user-9"));
    EXPECT_EQ(body["platform"], Json("linux"));
    EXPECT_EQ(body["appVersion"], Json("1.0.1"));
    ASSERT_EQ(body["events"].size(), 2u);
    EXPECT_EQ(body["events"].at(0)["event"], Json("a"));
    EXPECT_EQ(body["events"].at(0).size(), 4u);  // id, event, time, props
    tracker->track("c");  // tracked while the batch is under way
    reply(200, R"({"accepted":2.9,"ignored":["x"]})");
    EXPECT_EQ(flushed.get(), 2);
    ASSERT_EQ(tracker->queue().size(), 1u);
    EXPECT_EQ(tracker->queue()[0].event, "c");
}

TEST_F(EventTrackerTest, TheHundredthEventFlushesAtOnceAndABacklogDrains) {
    auto tracker = started();
    for (int i = 0; i < 99; ++i) tracker->track("e" + std::to_string(i));
    clock.flushMicrotasks();
    EXPECT_EQ(http->requestCount(), 0u);
    for (int i = 99; i < 250; ++i) tracker->track("e" + std::to_string(i));
    clock.flushMicrotasks();
    ASSERT_EQ(http->requestCount(), 1u);
    EXPECT_EQ(lastBody()["events"].size(), 100u);
    reply(200, "not json");  // still a delivery; the answer counts as 0 accepted
    ASSERT_EQ(http->requestCount(), 2u);  // 150 left: the next batch goes at once
    EXPECT_EQ(lastBody()["events"].at(0)["event"], Json("e100"));
    reply(200, "{}");
    EXPECT_EQ(http->requestCount(), 2u);  // 50 left wait for the timer
    EXPECT_EQ(tracker->queue().size(), 50u);
    clock.advance(ui::seconds(10));
    EXPECT_EQ(http->requestCount(), 3u);
}

TEST_F(EventTrackerTest, FailuresBackOffAndTheTenthFailureDropsAnEventUnlessRateLimited) {
    for (const int status : {503, 429}) {
        SCOPED_TRACE(status);
        errors.clear();
        auto tracker = started();
        tracker->track("e");
        for (int attempt = 1; attempt <= 10; ++attempt) {
            // Step to the timer tick after the back-off (answering before the request's own time-out).
            for (int step = 0; step < 100 && !(http->last() && http->last()->isPending()); ++step) {
                clock.advance(ui::seconds(1));
            }
            ASSERT_TRUE(http->last() && http->last()->isPending()) << attempt;
            const std::int64_t sentAt = clock.nowMs();
            reply(status);
            if (attempt == 1) {
                EXPECT_GE(tracker->nextAttempt(), sentAt + 1000);
                EXPECT_LE(tracker->nextAttempt(), sentAt + 1249);
            }
        }
        if (status == 503) {
            EXPECT_TRUE(tracker->queue().empty());
            EXPECT_EQ(errors.size(), 10u);
            EXPECT_EQ(errors.front(), "Vantor track HTTP 503");
        } else {
            ASSERT_EQ(tracker->queue().size(), 1u);
            EXPECT_EQ(tracker->queue()[0].attempts, 10);
            EXPECT_TRUE(errors.empty());
        }
        tracker->close();
    }
}

TEST_F(EventTrackerTest, ANetworkFailureKeepsTheBatchAndNothingGoesWithoutADeviceId) {
    auto tracker = started();
    tracker->track("e");
    auto flushed = tracker->flush();
    http->last()->failNetwork();
    clock.flushMicrotasks();
    EXPECT_EQ(flushed.get(), 0);
    ASSERT_EQ(tracker->queue().size(), 1u);
    EXPECT_EQ(tracker->queue()[0].attempts, 1);
    EXPECT_EQ(errors, std::vector<std::string>{"Connection refused"});

    context.deviceId.reset();
    const auto before = http->requestCount();
    clock.advance(ui::seconds(120));
    EXPECT_EQ(http->requestCount(), before);
}

TEST_F(EventTrackerTest, TheQueueKeepsAtMost500EventsDroppingTheOldest) {
    auto tracker = make();
    tracker->load();
    for (int i = 0; i < 501; ++i) tracker->track("e" + std::to_string(i));
    ASSERT_EQ(tracker->queue().size(), 500u);
    EXPECT_EQ(tracker->queue().front().event, "e1");
    EXPECT_EQ(tracker->queue().back().event, "e500");
}

TEST_F(EventTrackerTest, TheQueueSurvivesARestartAndUnreadableEntriesAreDropped) {
    {
        auto tracker = make();
        tracker->track("before-load");  // waits in memory
        tracker->load();
        tracker->track("after-load");
        auto flushed = store->flush();
        clock.flushMicrotasks();
        EXPECT_TRUE(flushed.get());
    }
    const Json stored = Json::parse(storage->values[kQueueKey]);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored.at(0)["event"], Json("before-load"));
    EXPECT_EQ(stored.at(0)["attempts"], Json(0));
    EXPECT_FALSE(stored.at(0).contains("durable"));

    ui::JsonArray entries = stored.asArray();
    auto entry = [](const char* id, Json attempts, std::optional<Json> durable = std::nullopt) {
        Json e = Json::object({{"id", id}, {"event", "x"}, {"time", "t"}, {"props", Json::object({{"k", "v"}, {"n", 1}})},
                               {"attempts", attempts}});
        if (durable) e.mutableObject().set("durable", *durable);
        return e;
    };
    entries.push_back(entry("too-many", Json(100001)));
    entries.push_back(entry("negative", Json(-1)));
    entries.push_back(entry("fractional", Json(1.5)));
    entries.push_back(entry("durable-false", Json(0), Json(false)));
    entries.push_back(entry("durable", Json(3), Json(true)));
    entries.push_back(Json("garbage"));
    VantorStore restarted(storage, onError);
    storage->values[kQueueKey] = Json(std::move(entries)).dump();
    auto loaded = restarted.load({kQueueKey});
    clock.flushMicrotasks();
    EventTrackerOptions options;
    options.queueKey = kQueueKey;
    VantorEventTracker tracker([this] { return context; }, [] { return true; }, onError, options,
                               std::shared_ptr<VantorStore>(&restarted, [](VantorStore*) {}),
                               std::make_shared<VantorTransport>(http));
    tracker.load();
    ASSERT_EQ(tracker.queue().size(), 3u);
    EXPECT_EQ(tracker.queue()[0].event, "before-load");
    EXPECT_EQ(tracker.queue()[2].id, "durable");
    EXPECT_TRUE(tracker.queue()[2].durable);
    EXPECT_EQ(tracker.queue()[2].props, (std::vector<std::pair<std::string, std::string>>{{"k", "v"}}));
}

TEST_F(EventTrackerTest, AnAnswerAfterCloseIsIgnored) {
    auto tracker = started();
    tracker->track("e");
    auto flushed = tracker->flush();
    tracker->close();
    reply(200, R"({"accepted":1})");
    EXPECT_EQ(flushed.get(), 0);
    EXPECT_EQ(tracker->queue().size(), 1u);
    tracker->track("after");
    EXPECT_EQ(tracker->queue().size(), 1u);
}

}  // namespace
}  // namespace hv
