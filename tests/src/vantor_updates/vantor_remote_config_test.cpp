// The remote configuration against a scripted HTTP client: the signature table, ETags and 304,
// shared refreshes, identity changes during a fetch, the cache entry, and exposure reports.

#include "src/vantor_updates/vantor_remote_config.h"

#include <gtest/gtest.h>

#include "tests/src/vantor_updates/vantor_test_support.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_fake_client.h"

namespace hv {
namespace {

using testing_vantor::MemoryVantorStorage;
using testing_vantor::SigningKey;
using ui::Json;

Json with(Json object, std::string_view key, Json value) {
    object.mutableObject().set(key, std::move(value));
    return object;
}

constexpr const char* kUrl = "https://updates.example/vantor/config/hoopvale";

class RemoteConfigTest : public ::testing::Test {
protected:
    // Requests still open fail, so that no task waits past the test.
    void TearDown() override {
        for (const auto& exchange : http->pending()) exchange->failNetwork("test over");
        clock.flushMicrotasks();
        clock.drainWorkers();
        clock.flushMicrotasks();
    }
    ui::FakeClock clock;
    SigningKey key;
    std::shared_ptr<ui::FakeHttpClient> http = std::make_shared<ui::FakeHttpClient>();
    std::shared_ptr<MemoryVantorStorage> storage = std::make_shared<MemoryVantorStorage>();
    std::vector<std::string> errors;
    VantorErrorCallback onError = [this](std::exception_ptr e) { errors.push_back(ui::describeException(e)); };
    std::shared_ptr<VantorStore> store = std::make_shared<VantorStore>(storage, onError);
    std::shared_ptr<VantorTransport> transport = std::make_shared<VantorTransport>(http);
    VantorContext context{"linux", "1.0.1", "it-IT", "device-1", std::nullopt};

    std::unique_ptr<VantorRemoteConfig> make(ConfigSignaturePolicy policy) {
        RemoteConfigOptions options;
        options.configUrl = kUrl;
        options.cacheKey = "vantor.hoopvale.config.v1";
        options.exposuresKey = "vantor.hoopvale.exposures.v1";
        options.defaultValues = Json::object({{"theme", "dark"}, {"limit", 3}}).asObject();
        options.signaturePolicy = std::move(policy);
        return std::make_unique<VantorRemoteConfig>([this] { return context; }, onError, options, store, transport);
    }
    ConfigSignaturePolicy required() { return {key.publicBase64(), true}; }
    Json payload(Json values = Json::object({{"limit", 5}}), Json experiments = Json::array()) {
        return Json::object({{"values", values}, {"experiments", experiments}});
    }
    void answer(const Json& body, std::string etag = "") {
        ui::HttpResponse response;
        response.status = 200;
        response.bytes = body.dump();
        if (!etag.empty()) response.headers.emplace_back("ETag", etag);
        http->last()->reply(std::move(response));
        settle();
    }
    void settle() {
        clock.flushMicrotasks();
        clock.drainWorkers();
        clock.flushMicrotasks();
    }
    std::optional<std::string> header(const ui::HttpRequest& request, const std::string& name) {
        for (const auto& [key, value] : request.headers) {
            if (key == name) return value;
        }
        return std::nullopt;
    }
};

TEST_F(RemoteConfigTest, AVerifiedPayloadIsAppliedCachedAndOverlaysTheDefaults) {
    auto config = make(required());
    int notified = 0;
    auto remove = config->addListener([&notified] { ++notified; });
    auto refreshed = config->refresh();
    ASSERT_EQ(http->requestCount(), 1u);
    const auto& request = http->last()->request();
    EXPECT_EQ(request.url, kUrl);
    EXPECT_EQ(header(request, "Accept"), "application/json");
    EXPECT_EQ(header(request, "X-Vantor-Platform"), "linux");
    EXPECT_EQ(header(request, "X-Vantor-App-Version"), "1.0.1");
    EXPECT_EQ(header(request, "X-Vantor-Language"), "it-IT");
    EXPECT_EQ(header(request, "Vantor-Device-Id"), "device-1");
    EXPECT_EQ(header(request, "Vantor-User-Id"), std::nullopt);
    EXPECT_EQ(header(request, "If-None-Match"), std::nullopt);

    answer(key.signedPayload(payload()), "\"v1\"");
    EXPECT_TRUE(refreshed.get());
    EXPECT_EQ(config->values(), Json::object({{"theme", "dark"}, {"limit", 5}}));
    EXPECT_EQ(config->source(), VantorConfigSource::remote);
    EXPECT_EQ(config->signatureStatus(), VantorSignatureStatus::verified);
    EXPECT_EQ(config->signatureKeyId(), "k1");
    EXPECT_EQ(notified, 1);
    const Json cached = Json::parse(*store->read("vantor.hoopvale.config.v1"));
    EXPECT_EQ(cached["values"], Json::object({{"limit", 5}}));
    EXPECT_EQ(cached["etag"], Json("\"v1\""));
    EXPECT_EQ(cached["signatureVerified"], Json(true));
    EXPECT_EQ(cached["fetchedAt"], Json(clock.nowMs()));
    remove();
}

TEST_F(RemoteConfigTest, SignatureChecks) {
    const Json body = payload();
    Json reordered = Json::parse(R"({"experiments":[],  "values":{"limit":5}})");
    const std::string canonicalWithSpaces = R"({ "experiments" : [ ], "values" : { "limit" : 5 } })";
    Json nullCanonical = key.signedPayload(body)["signature"];
    nullCanonical.mutableObject().set("canonical", Json());
    struct Case {
        const char* name;
        ConfigSignaturePolicy policy;
        Json answer;
        std::optional<std::string> error;
        VantorSignatureStatus status;
    };
    const Case cases[] = {
        {"verified", required(), key.signedPayload(body), std::nullopt, VantorSignatureStatus::verified},
        {"capital E", required(), key.signedPayload(body, "Ed25519"), std::nullopt, VantorSignatureStatus::verified},
        {"canonical with other order and spacing", required(),
         key.signedPayload(reordered, "ed25519", canonicalWithSpaces), std::nullopt, VantorSignatureStatus::verified},
        {"canonical of other content", required(),
         key.signedPayload(body, "ed25519", std::string(R"({"values":{"limit":6},"experiments":[]})")),
         "signed canonical payload does not match response", VantorSignatureStatus::invalid},
        {"signature not an object", required(), with(body, "signature", Json("sig")), "signature required but missing",
         VantorSignatureStatus::unsignedPayload},
        {"no signature", required(), body, "signature required but missing", VantorSignatureStatus::unsignedPayload},
        {"canonical null", required(), with(body, "signature", nullCanonical),
         "signature required but missing", VantorSignatureStatus::unsignedPayload},
        {"other algorithm", required(), key.signedPayload(body, "rsa"), "signature algorithm or key id is not trusted",
         VantorSignatureStatus::invalid},
        {"signed by another key", required(), SigningKey().signedPayload(body), "signature verification failed",
         VantorSignatureStatus::invalid},
        {"values changed after signing", required(),
         with(key.signedPayload(body), "values", Json::object({{"limit", 500}})), "signature verification failed",
         VantorSignatureStatus::invalid},
        {"required without a key", ConfigSignaturePolicy{std::nullopt, true}, key.signedPayload(body),
         "signature required but no verifier or public key is configured", VantorSignatureStatus::invalid},
        {"not configured", ConfigSignaturePolicy{}, body, std::nullopt, VantorSignatureStatus::notConfigured},
        {"key but optional, unsigned", ConfigSignaturePolicy{key.publicBase64(), false}, body, std::nullopt,
         VantorSignatureStatus::unsignedPayload},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        auto config = make(c.policy);
        auto refreshed = config->refresh();
        answer(c.answer);
        EXPECT_EQ(config->signatureStatus(), c.status);
        if (c.error) {
            EXPECT_FALSE(refreshed.get());
            EXPECT_EQ(errors, std::vector<std::string>{"VantorConfigException: " + *c.error});
            EXPECT_EQ(config->source(), VantorConfigSource::defaults);
            EXPECT_EQ(config->values()["limit"], Json(3));
        } else {
            EXPECT_TRUE(refreshed.get());
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(config->values()["limit"], Json(5));
        }
    }
}

TEST_F(RemoteConfigTest, A304KeepsEverythingAndTheSameETagIsSentAgain) {
    auto config = make(required());
    config->refresh().ignore();
    answer(key.signedPayload(payload()), "W/\"abc\"");
    auto second = config->refresh();
    EXPECT_EQ(header(http->last()->request(), "If-None-Match"), "W/\"abc\"");
    http->last()->reply(304, "");
    settle();
    EXPECT_FALSE(second.get());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(config->values()["limit"], Json(5));
    config->refresh().ignore();
    EXPECT_EQ(header(http->last()->request(), "If-None-Match"), "W/\"abc\"");
}

TEST_F(RemoteConfigTest, TwoRefreshesShareOneRequest) {
    auto config = make(required());
    auto first = config->refresh();
    auto second = config->refresh();
    EXPECT_EQ(first, second);
    EXPECT_EQ(http->requestCount(), 1u);
    answer(key.signedPayload(payload()));
    EXPECT_TRUE(first.get());
    config->refresh().ignore();
    EXPECT_EQ(http->requestCount(), 2u);
}

TEST_F(RemoteConfigTest, AnIdentityChangeDuringAFetchDropsItsResult) {
    auto config = make(required());
    auto stale = config->refresh();
    auto staleExchange = http->last();
    config->resetToDefaults();
    EXPECT_EQ(Json::parse(*store->read("vantor.hoopvale.config.v1")),
              Json::parse(R"({"values":{},"experiments":[],"etag":null,"fetchedAt":0})"));
    auto fresh = config->refresh();
    ASSERT_EQ(http->requestCount(), 2u);
    auto freshExchange = http->last();
    staleExchange->reply(200, key.signedPayload(payload(Json::object({{"limit", 1}}))).dump());
    settle();
    EXPECT_FALSE(stale.get());
    EXPECT_EQ(config->values()["limit"], Json(3));
    freshExchange->reply(200, key.signedPayload(payload(Json::object({{"limit", 2}}))).dump());
    settle();
    EXPECT_TRUE(fresh.get());
    EXPECT_EQ(config->values()["limit"], Json(2));
}

TEST_F(RemoteConfigTest, CachedEntriesAreUsedOnlyWhenTheyCanBeTrusted) {
    const Json verified = Json::parse(
        R"({"values":{"limit":9},"experiments":[{"key":"e","variant":"b"}],"etag":"x","fetchedAt":12.9,"signatureVerified":true,"signatureKeyId":"k7"})");
    struct Case {
        const char* name;
        ConfigSignaturePolicy policy;
        Json entry;
        VantorConfigSource source;
    };
    const Case cases[] = {
        {"verified", required(), verified, VantorConfigSource::cache},
        {"unverified while required", required(), with(verified, "signatureVerified", Json(false)),
         VantorConfigSource::defaults},
        {"unverified, not required", ConfigSignaturePolicy{}, with(verified, "signatureVerified", Json(false)),
         VantorConfigSource::cache},
        {"values not an object", ConfigSignaturePolicy{}, with(verified, "values", Json::array()),
         VantorConfigSource::defaults},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store->write("vantor.hoopvale.config.v1", c.entry.dump());
        auto config = make(c.policy);
        auto loaded = config->loadCached();
        settle();
        EXPECT_TRUE(loaded.hasValue());
        EXPECT_EQ(config->source(), c.source);
        if (c.source == VantorConfigSource::cache) {
            EXPECT_EQ(config->values()["limit"], Json(9));
            EXPECT_EQ(config->etag(), "x");
            EXPECT_EQ(config->fetchedAt(), 12);
            EXPECT_EQ(config->experiments(), (std::vector<VantorExperiment>{{"e", "b"}}));
        }
    }
    auto config = make(required());
    store->write("vantor.hoopvale.config.v1", verified.dump());
    auto loading = config->loadCached();
    config->resetToDefaults();  // an identity change before the cache was applied
    settle();
    EXPECT_EQ(config->source(), VantorConfigSource::defaults);
}

TEST_F(RemoteConfigTest, ExposuresAreReportedOncePerSetOfAssignments) {
    auto config = make(required());
    const Json experiments = Json::parse(R"([{"key":"e1","variant":"a"},{"key":"e2","variant":"b"},{"key":""},7])");
    config->refresh().ignore();
    answer(key.signedPayload(payload(Json::object({{"limit", 5}}), experiments)));
    ASSERT_EQ(http->requestCount(), 2u);
    const auto& report = http->last()->request();
    EXPECT_EQ(report.url, std::string(kUrl) + "/exposure");
    const Json body = Json::parse(std::get<std::string>(report.body));
    EXPECT_EQ(body["platform"], Json("linux"));
    EXPECT_EQ(body["appVersion"], Json("1.0.1"));
    EXPECT_EQ(body["assignments"], Json::object({{"e1", "a"}, {"e2", "b"}}));
    EXPECT_EQ(body.size(), 4u);  // reportId, platform, appVersion, assignments
    http->last()->reply(202, "");
    settle();
    EXPECT_TRUE(config->pendingExposures().empty());
    EXPECT_EQ(config->deliveredSignatures(), std::vector<std::string>{"e1=a,e2=b"});

    config->refresh().ignore();
    answer(key.signedPayload(payload(Json::object({{"limit", 6}}), experiments)));
    EXPECT_EQ(http->requestCount(), 3u);  // the same assignments: no report

    config->refresh().ignore();
    answer(key.signedPayload(payload(Json::object({{"limit", 6}}), Json::parse(R"([{"key":"e1","variant":"c"}])"))));
    EXPECT_EQ(http->requestCount(), 5u);
    EXPECT_EQ(Json::parse(std::get<std::string>(http->last()->request().body))["assignments"],
              Json::object({{"e1", "c"}}));
}

TEST_F(RemoteConfigTest, AFailedExposureBacksOffAndStaysPending) {
    auto config = make(ConfigSignaturePolicy{});
    config->refresh().ignore();
    answer(payload(Json::object({{"limit", 5}}), Json::parse(R"([{"key":"e","variant":"a"}])")));
    http->last()->reply(503, "");
    settle();
    ASSERT_EQ(config->pendingExposures().size(), 1u);
    EXPECT_EQ(config->pendingExposures()[0].attempts, 1);
    EXPECT_EQ(errors, std::vector<std::string>{"Vantor exposure HTTP 503"});
    auto tooEarly = config->sendExposures();
    settle();
    EXPECT_EQ(tooEarly.get(), 0);
    clock.advance(ui::seconds(1));
    auto retry = config->sendExposures();
    ASSERT_EQ(http->requestCount(), 3u);
    http->last()->reply(200, "");
    settle();
    EXPECT_EQ(retry.get(), 1);
    const Json stored = Json::parse(*store->read("vantor.hoopvale.exposures.v1"));
    EXPECT_EQ(stored, Json::array());
}

TEST_F(RemoteConfigTest, AtMostFiftyExposuresWaitAndTheOldestGoesFirst) {
    auto config = make(ConfigSignaturePolicy{});
    ui::JsonArray pending;
    for (int i = 0; i < 50; ++i) {
        pending.push_back(Json::object({{"reportId", "exp-" + std::to_string(i)},
                                        {"signature", "s" + std::to_string(i)},
                                        {"assignments", Json::object({{"e", "v"}, {"bad", 1}})},
                                        {"attempts", 2.7}}));
    }
    pending.push_back(Json::object({{"reportId", 5}}));  // unreadable: dropped
    store->write("vantor.hoopvale.exposures.v1", Json(std::move(pending)).dump());
    store->write("vantor.hoopvale.exposures.v1.delivered", R"(["old", 3])");
    config->loadCached().ignore();
    settle();
    ASSERT_EQ(config->pendingExposures().size(), 50u);
    EXPECT_EQ(config->pendingExposures()[0].attempts, 2);
    EXPECT_EQ(config->pendingExposures()[0].assignments.size(), 1u);
    EXPECT_EQ(config->deliveredSignatures(), std::vector<std::string>{"old"});

    config->refresh().ignore();
    answer(payload(Json::object({{"limit", 5}}), Json::parse(R"([{"key":"new","variant":"x"}])")));
    ASSERT_EQ(config->pendingExposures().size(), 50u);
    EXPECT_EQ(config->pendingExposures().front().reportId, "exp-1");
    EXPECT_EQ(config->pendingExposures().back().signature, "new=x");
}

TEST_F(RemoteConfigTest, HeaderValuesOutsidePrintableAsciiAreNotSent) {
    context.language = "fr-\xC3\xA9";
    context.userId = "u1";
    auto config = make(ConfigSignaturePolicy{});
    config->refresh().ignore();
    EXPECT_EQ(header(http->last()->request(), "X-Vantor-Language"), std::nullopt);
    EXPECT_EQ(header(http->last()->request(), "Vantor-User-Id"), "u1");
    EXPECT_EQ(errors, std::vector<std::string>{"Vantor: X-Vantor-Language is not ASCII and was not sent"});
}

TEST_F(RemoteConfigTest, TimersRunOnlyInTheForeground) {
    auto config = make(ConfigSignaturePolicy{});
    config->start(false);
    ASSERT_EQ(http->requestCount(), 1u);  // the start refreshes once
    answer(payload());
    clock.advance(ui::seconds(600));
    EXPECT_EQ(http->requestCount(), 1u);
    config->setForeground(true);  // back in the foreground: refresh at once, then every 300 s
    EXPECT_EQ(http->requestCount(), 2u);
    http->last()->reply(304, "");
    settle();
    clock.advance(ui::seconds(300));
    EXPECT_EQ(http->requestCount(), 3u);
    http->last()->reply(304, "");
    settle();
    config->dispose();
    clock.advance(ui::seconds(900));
    EXPECT_EQ(http->requestCount(), 3u);
    EXPECT_FALSE(config->refresh().get());
}

TEST_F(RemoteConfigTest, HttpFailuresAreReportedAndChangeNothing) {
    auto config = make(ConfigSignaturePolicy{});
    auto refreshed = config->refresh();
    http->last()->reply(500, "<html>oops</html>");
    settle();
    EXPECT_FALSE(refreshed.get());
    EXPECT_EQ(errors, std::vector<std::string>{"Vantor config HTTP 500"});
    auto malformed = config->refresh();
    answer(Json::object({{"values", Json::array()}}));
    EXPECT_FALSE(malformed.get());
    EXPECT_EQ(errors.back(), "VantorConfigException: malformed payload");
    EXPECT_EQ(config->source(), VantorConfigSource::defaults);
}

TEST_F(RemoteConfigTest, AReplyPastTheLimitIsRefusedBeforeItIsRead) {
    auto config = make(ConfigSignaturePolicy{});
    auto refreshed = config->refresh();
    EXPECT_EQ(http->last()->request().maxBodyBytes, kVantorMaxReplyBytes);
    answer(payload(Json::object({{"theme", std::string(kVantorMaxReplyBytes, 'x')}})));
    EXPECT_FALSE(refreshed.get());
    EXPECT_EQ(errors, std::vector<std::string>{"HTTP reply body too large"});
    EXPECT_EQ(config->source(), VantorConfigSource::defaults);
}

TEST(CanonicalJson, SortsKeysByUtf16UnitsAndWritesNoSpaces) {
    // U+FF01 sorts before U+1F600 in UTF-16 (0xFF01 < 0xD83D) but after it by code point.
    const Json value = Json::parse(R"({"b":[1,2.0,{"z":null,"a":"\n"}],"a":true,"\uff01":1,"\ud83d\ude00":2})");
    EXPECT_EQ(canonicalJson(value), "{\"a\":true,\"b\":[1,2.0,{\"a\":\"\\n\",\"z\":null}],\"\xF0\x9F\x98\x80\":2,\"\xEF\xBC\x81\":1}");
}

}  // namespace
}  // namespace hv
