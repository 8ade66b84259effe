// The update client over the real Qt transport against a loopback server playing the update service:
// ETag and 304, a wrong signature, a truncated body, an HTML error page, a slow answer running into
// the time-out on fake time, and a 5xx during a telemetry upload.

#include <gtest/gtest.h>

#include "src/vantor_updates/vantor_events.h"
#include "src/vantor_updates/vantor_remote_config.h"
#include "tests/src/vantor_updates/vantor_test_support.h"
#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_qt_client.h"

namespace hv {
namespace {

using testing_http::Exchange;
using testing_http::LoopbackHttpServer;
using testing_http::pumpUntil;
using testing_http::ReceivedRequest;
using testing_vantor::MemoryVantorStorage;
using testing_vantor::SigningKey;
using ui::Json;

class UpdateServiceLoopbackTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    LoopbackHttpServer server;
    SigningKey key;
    std::shared_ptr<ui::QtHttpClient> http = std::make_shared<ui::QtHttpClient>();
    std::shared_ptr<MemoryVantorStorage> storage = std::make_shared<MemoryVantorStorage>();
    std::vector<std::string> errors;
    VantorErrorCallback onError = [this](std::exception_ptr e) { errors.push_back(ui::describeException(e)); };
    std::shared_ptr<VantorStore> store = std::make_shared<VantorStore>(storage, onError);
    std::shared_ptr<VantorTransport> transport = std::make_shared<VantorTransport>(http);
    VantorContext context{"linux", "1.0.1", std::nullopt, "device-1", std::nullopt};
    std::unique_ptr<VantorRemoteConfig> config;

    void SetUp() override {
        ASSERT_TRUE(server.listening());
        RemoteConfigOptions options;
        options.configUrl = server.origin() + "/vantor/config/hoopvale";
        options.cacheKey = "vantor.hoopvale.config.v1";
        options.exposuresKey = "vantor.hoopvale.exposures.v1";
        options.signaturePolicy = {key.publicBase64(), true};
        config = std::make_unique<VantorRemoteConfig>([this] { return context; }, onError, options, store, transport);
    }
    void TearDown() override { transport->close(); pumpUntil(clock, [] { return true; }); }

    template <class T>
    T await(const ui::Future<T>& future) {
        EXPECT_TRUE(pumpUntil(clock, [&] { return future.isComplete(); })) << "no outcome";
        return future.get();
    }
    std::string signedBody(int limit) {
        return key.signedPayload(Json::object({{"values", Json::object({{"limit", limit}})}, {"experiments", Json::array()}}))
            .dump();
    }
};

TEST_F(UpdateServiceLoopbackTest, AnUnchangedConfigurationCostsA304) {
    const std::string body = signedBody(5);
    server.setHandler([&body](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        if (request.header("If-None-Match") == "\"v1\"") {
            exchange->reply(304, "", {});
        } else {
            exchange->reply(200, body, {{"Content-Type", "application/json"}, {"ETag", "\"v1\""}});
        }
    });
    EXPECT_TRUE(await(config->refresh()));
    EXPECT_EQ(config->values()["limit"], Json(5));
    EXPECT_EQ(config->etag(), "\"v1\"");
    EXPECT_FALSE(await(config->refresh()));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1].header("If-None-Match"), "\"v1\"");
    EXPECT_EQ(server.requests()[1].header("X-Vantor-Platform"), "linux");
    EXPECT_EQ(config->values()["limit"], Json(5));
    EXPECT_TRUE(errors.empty());
}

TEST_F(UpdateServiceLoopbackTest, BadAnswersLeaveTheConfigurationAlone) {
    struct Case {
        const char* name;
        std::function<void(const std::shared_ptr<Exchange>&)> answer;
        std::string error;
    };
    const std::string forged = SigningKey().signedPayload(Json::object({{"values", Json::object({{"limit", 9}})}})).dump();
    const Case cases[] = {
        {"signed by another key", [&](auto& e) { e->reply(200, forged); },
         "VantorConfigException: signature verification failed"},
        {"truncated body",
         [](auto& e) {
             e->raw("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\nConnection: close\r\n\r\n"
                    "{\"values\":{\"limit\":");
         },
         ""},
        {"HTML error page",
         [](auto& e) { e->reply(502, "<!DOCTYPE html><html><body>Bad gateway</body></html>", {{"Content-Type", "text/html"}}); },
         "Vantor config HTTP 502"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        server.setHandler([&c](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) { c.answer(exchange); });
        EXPECT_FALSE(await(config->refresh()));
        ASSERT_EQ(errors.size(), 1u);
        if (!c.error.empty()) {
            EXPECT_EQ(errors[0], c.error);
        }
        EXPECT_EQ(config->source(), VantorConfigSource::defaults);
        EXPECT_EQ(config->values()["limit"], Json());
    }
}

TEST_F(UpdateServiceLoopbackTest, ASlowAnswerRunsIntoTheTimeOut) {
    server.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>&) {});  // never answers
    auto refreshed = config->refresh();
    ASSERT_TRUE(pumpUntil(clock, [&] { return server.requests().size() == 1; }));
    clock.advance(ui::milliseconds(9999));
    EXPECT_FALSE(refreshed.isComplete());
    clock.advance(ui::milliseconds(1));
    EXPECT_FALSE(await(refreshed));
    EXPECT_EQ(errors, std::vector<std::string>{"HTTP request timed out"});
}

TEST_F(UpdateServiceLoopbackTest, A5xxDuringATelemetryUploadKeepsTheQueue) {
    EventTrackerOptions options;
    options.eventsUrl = server.origin() + "/vantor/track/hoopvale";
    options.queueKey = "vantor.hoopvale.events.v1";
    VantorEventTracker tracker([this] { return context; }, [] { return true; }, onError, options, store, transport);
    tracker.load();
    int status = 503;
    server.setHandler([&status](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
        exchange->reply(status, status == 200 ? R"({"accepted":2})" : "upstream down");
    });
    tracker.start(false);
    tracker.track("a", {{"n", std::int64_t(1)}});
    tracker.track("b");
    EXPECT_EQ(await(tracker.flush()), 0);
    ASSERT_EQ(server.requests().size(), 1u);
    const Json sent = Json::parse(server.requests()[0].body);
    EXPECT_EQ(server.requests()[0].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(sent["events"].size(), 2u);
    EXPECT_EQ(sent["events"].at(0)["props"], Json::object({{"n", "1"}}));
    ASSERT_EQ(tracker.queue().size(), 2u);
    EXPECT_EQ(tracker.queue()[0].attempts, 1);
    EXPECT_EQ(errors, std::vector<std::string>{"Vantor track HTTP 503"});

    // The queue is on disk with its attempts, and goes out once the service is back.
    auto flushed = store->flush();
    EXPECT_TRUE(await(flushed));
    EXPECT_EQ(Json::parse(storage->values["vantor.hoopvale.events.v1"]).at(0)["attempts"], Json(1));
    status = 200;
    clock.advance(ui::seconds(2));
    EXPECT_EQ(await(tracker.flush()), 2);
    EXPECT_TRUE(tracker.queue().empty());
    tracker.close();
}

}  // namespace
}  // namespace hv
