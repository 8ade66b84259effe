// The update client as a whole: the live client slot, identity, the device id, the lifecycle, the
// code-push state with its launch report and log line.

#include "src/vantor_updates/vantor_client.h"

#include <gtest/gtest.h>

#include "src/platform/build_info.h"
#include "tests/src/vantor_updates/vantor_test_support.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/platform/http_fake_client.h"
#include "toolkit/platform/key_value_file.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace hv {
namespace {

using testing_vantor::ManualLifecycle;
using testing_vantor::MemoryVantorStorage;
using ui::Json;

class ScriptedCodePush final : public VantorCodePushBackend {
public:
    bool available = true;
    std::optional<std::int64_t> current;
    std::optional<std::int64_t> next;
    bool fail = false;
    int availabilityQuestions = 0;
    ui::Future<bool> isAvailable() override {
        ++availabilityQuestions;
        return ui::Future<bool>::value(available);
    }
    ui::Future<std::optional<std::int64_t>> currentPatchNumber() override {
        if (fail) return ui::Future<std::optional<std::int64_t>>::error(std::runtime_error("updater broke"));
        return ui::Future<std::optional<std::int64_t>>::value(current);
    }
    ui::Future<std::optional<std::int64_t>> nextPatchNumber() override {
        return ui::Future<std::optional<std::int64_t>>::value(next);
    }
};

class VantorClientTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    std::shared_ptr<ui::FakeHttpClient> http = std::make_shared<ui::FakeHttpClient>();
    std::shared_ptr<MemoryVantorStorage> storage = std::make_shared<MemoryVantorStorage>();
    std::shared_ptr<ScriptedCodePush> codePush = std::make_shared<ScriptedCodePush>();
    std::vector<std::string> errors;
    ManualLifecycle* lifecycle = nullptr;
    bool startInForeground = true;

    void SetUp() override {
        VantorClient::resetLiveForTesting();
        // Every request gets a 304 (config) or a 200 unless a test answers itself.
        http->setResponder([](const ui::HttpRequest& request) -> std::optional<ui::HttpResponse> {
            ui::HttpResponse response;
            response.status = request.method == "GET" ? 304 : 200;
            return response;
        });
    }
    void TearDown() override {
        // Requests still open fail, so that no task waits past the test.
        for (const auto& exchange : http->pending()) exchange->failNetwork("test over");
        clock.flushMicrotasks();
        VantorClient::resetLiveForTesting();
        clock.flushMicrotasks();
    }

    VantorConfig config(std::string baseUrl = "https://updates.example/") {
        VantorConfig c;
        c.baseUrl = std::move(baseUrl);
        c.requireSignature = false;
        c.onError = [this](std::exception_ptr e) { errors.push_back(ui::describeException(e)); };
        c.httpClientFactory = [this] { return http; };
        c.storage = storage;
        c.codePushBackend = codePush;
        c.preferredLanguage = [] { return std::optional<std::string>("en-GB"); };
        c.lifecycleFactory = [this]() -> std::unique_ptr<VantorLifecycle> {
            auto made = std::make_unique<ManualLifecycle>(startInForeground);
            lifecycle = made.get();
            return made;
        };
        return c;
    }
    std::shared_ptr<VantorClient> boot(VantorConfig c) {
        auto client = VantorClient::start(std::move(c));
        clock.flushMicrotasks();
        return client;
    }
    std::vector<std::shared_ptr<ui::FakeHttpExchange>> requestsTo(const std::string& part) {
        std::vector<std::shared_ptr<ui::FakeHttpExchange>> out;
        for (const auto& exchange : http->exchanges()) {
            if (exchange->request().url.find(part) != std::string::npos) out.push_back(exchange);
        }
        return out;
    }
};

TEST_F(VantorClientTest, StartReturnsTheLiveClientUnlessTheServiceDiffers) {
    auto first = boot(config());
    EXPECT_EQ(VantorClient::start(config("  https://updates.example//  ")), first);
    auto second = VantorClient::start(config("https://other.example"));
    EXPECT_NE(second, first);
    EXPECT_EQ(VantorClient::live(), second);
    clock.advance(ui::seconds(5));
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(second->closed());
}

TEST_F(VantorClientTest, IdentifyingBeforeStartDoesNothingAndBlankIdsAreNoUser) {
    identifyVantorUser("u1");  // no live client
    EXPECT_EQ(VantorClient::live(), nullptr);
    auto client = boot(config());
    identifyVantorUser("  ");
    clock.flushMicrotasks();
    EXPECT_EQ(client->userId(), std::nullopt);
    for (const auto& exchange : requestsTo("/vantor/config/")) {
        for (const auto& [name, value] : exchange->request().headers) EXPECT_NE(name, "Vantor-User-Id");
    }
    identifyVantorUser(" u1 ");
    clock.flushMicrotasks();
    EXPECT_EQ(client->userId(), "u1");
    bool sent = false;
    for (const auto& [name, value] : requestsTo("/vantor/config/").back()->request().headers) {
        sent |= name == "Vantor-User-Id" && value == "u1";
    }
    EXPECT_TRUE(sent);
    identifyVantorUser(std::nullopt);
    EXPECT_EQ(client->userId(), std::nullopt);
}

TEST_F(VantorClientTest, TheDeviceIdComesFromStorageOrIsCreatedOnce) {
    storage->values["vantor.device-id"] = " legacy-id ";
    auto client = boot(config());
    EXPECT_EQ(client->deviceId(), "legacy-id");
    clock.advance(ui::seconds(1));
    EXPECT_EQ(storage->values.count("vantor.hoopvale.device-id"), 0u);  // not copied

    VantorClient::resetLiveForTesting();
    storage->values.clear();
    auto fresh = boot(config());
    ASSERT_TRUE(fresh->deviceId().has_value());
    clock.advance(ui::seconds(1));
    EXPECT_EQ(storage->values["vantor.hoopvale.device-id"], *fresh->deviceId());
    EXPECT_EQ(fresh->context().platform, platformName());
    EXPECT_EQ(fresh->context().language, "en-GB");
    EXPECT_EQ(fresh->context().appVersion, "1.0.1");
}

TEST(VantorLanguage, ThePosixLocaleGivesNoLanguage) {
    EXPECT_EQ(localeLanguageTag(QLocale::c()), std::nullopt);
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    EXPECT_EQ(localeLanguageTag(italian), italian.uiLanguages().front().toStdString());
}

TEST_F(VantorClientTest, AClientInTheBackgroundArmsNoTimers) {
    startInForeground = false;
    auto client = boot(config());
    clock.flushMicrotasks();
    const auto configRequests = requestsTo("/vantor/config/").size();
    EXPECT_EQ(configRequests, 1u);  // the start's own refresh
    clock.advance(ui::seconds(900));
    EXPECT_EQ(requestsTo("/vantor/config/").size(), configRequests);
    lifecycle->set(true);
    clock.flushMicrotasks();
    EXPECT_EQ(requestsTo("/vantor/config/").size(), configRequests + 1);
    clock.advance(ui::seconds(300));
    EXPECT_EQ(requestsTo("/vantor/config/").size(), configRequests + 2);
}

TEST_F(VantorClientTest, AMissingAppVersionIsReportedOnce) {
    auto c = config();
    c.appVersion = " ";
    auto client = boot(std::move(c));
    EXPECT_EQ(errors, std::vector<std::string>{
                          "Vantor: no appVersion given; version targeting and version slices will not match this install"});
    EXPECT_EQ(client->context().appVersion, std::nullopt);
}

TEST_F(VantorClientTest, TheLaunchReportTracksTheRunningPatchesThreeSecondsIn) {
    codePush->current = 3;
    codePush->next = 4;
    auto client = boot(config());
    clock.advance(ui::milliseconds(2999));
    EXPECT_EQ(client->updates().state().phase, VantorUpdatePhase::unknown);
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(client->updates().state().phase, VantorUpdatePhase::restartRequired);
    ASSERT_EQ(client->events().queue().size(), 1u);
    const auto& event = client->events().queue()[0];
    EXPECT_EQ(event.event, "vantor_update");
    EXPECT_EQ(event.props, (std::vector<std::pair<std::string, std::string>>{
                               {"stage", "launch"}, {"patch", "3"}, {"next_patch", "4"}}));
}

TEST_F(VantorClientTest, UnsavedStateReachesThePreferencesFileWhenTheApplicationQuits) {
    QTemporaryDir dir;
    const std::string path = dir.filePath("preferences.json").toStdString();
    auto file = std::make_shared<ui::KeyValueFile>(path);
    auto c = config();
    c.storage = std::make_shared<PreferencesVantorStorage>(file);
    auto client = boot(std::move(c));
    clock.drainWorkers();
    clock.flushMicrotasks();
    ASSERT_TRUE(client->booted());
    ASSERT_TRUE(client->store().isDirty("vantor.hoopvale.device-id"));  // not yet written (750 ms)
    ui::appLifecycle().runExitHooks();  // quitting: no timer or worker runs any more
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const Json onDisk = Json::parse(written.readAll().toStdString());
    EXPECT_EQ(onDisk["vantor.hoopvale.device-id"], Json(*client->deviceId()));
}

TEST(VantorUpdates, StatesPublishedByChecks) {
    struct Case {
        const char* name;
        bool available;
        std::optional<std::int64_t> current;
        std::optional<std::int64_t> next;
        VantorUpdatePhase phase;
        std::vector<std::pair<std::string, std::string>> props;  // empty: no event
    };
    const Case cases[] = {
        {"unavailable", false, 1, 2, VantorUpdatePhase::unavailable, {}},
        {"restart required", true, 3, 4, VantorUpdatePhase::restartRequired,
         {{"stage", "launch"}, {"patch", "3"}, {"next_patch", "4"}}},
        {"nothing installed", true, std::nullopt, std::nullopt, VantorUpdatePhase::idle, {{"stage", "launch"}}},
        {"up to date", true, 5, 5, VantorUpdatePhase::idle, {{"stage", "launch"}, {"patch", "5"}, {"next_patch", "5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui::FakeClock clock;
        auto backend = std::make_shared<ScriptedCodePush>();
        backend->available = c.available;
        backend->current = c.current;
        backend->next = c.next;
        std::vector<std::pair<std::string, std::string>> reported;
        int reports = 0;
        VantorUpdates updates({}, nullptr, backend, [&](const std::string& name, const VantorProperties& properties) {
            ++reports;
            EXPECT_EQ(name, "vantor_update");
            for (const auto& [key, value] : properties) reported.emplace_back(key, vantorPropertyText(value));
        });
        std::vector<std::string> lines;
        auto subscription = updates.stream().listen([&lines](const VantorUpdateState& s) { lines.push_back(vantorUpdateLogLine(s)); });
        updates.reportLaunch().ignore();
        updates.reportLaunch().ignore();  // once per object
        clock.flushMicrotasks();
        EXPECT_EQ(updates.state().phase, c.phase);
        EXPECT_EQ(reports, c.props.empty() ? 0 : 1);
        EXPECT_EQ(reported, c.props);
        ASSERT_EQ(lines.size(), 1u);
        const Json logged = Json::parse(lines[0].substr(std::string("HV_VANTOR_OTA ").size()));
        EXPECT_EQ(logged["build"], Json(std::string(buildStamp())));
        EXPECT_EQ(logged["available"], Json(c.available));
        EXPECT_EQ(logged["phase"], Json(std::string(updatePhaseName(c.phase))));
        // A second check that finds the same answers publishes nothing.
        updates.check().ignore();
        clock.flushMicrotasks();
        EXPECT_EQ(lines.size(), 1u);
        subscription.cancel();
    }
}

TEST(VantorUpdates, ABackendFailureIsRecordedAndKeepsThePhase) {
    ui::FakeClock clock;
    auto backend = std::make_shared<ScriptedCodePush>();
    backend->fail = true;
    std::vector<std::string> errors;
    VantorUpdates updates({}, [&errors](std::exception_ptr e) { errors.push_back(ui::describeException(e)); }, backend,
                          nullptr);
    auto first = updates.check();
    auto shared = updates.check();
    EXPECT_EQ(first, shared);
    clock.flushMicrotasks();
    EXPECT_EQ(backend->availabilityQuestions, 1);
    EXPECT_EQ(updates.state().phase, VantorUpdatePhase::unknown);
    EXPECT_EQ(updates.state().error, "updater broke");
    EXPECT_EQ(errors, std::vector<std::string>{"updater broke"});
    EXPECT_EQ(updates.state().toString(), "VantorUpdateState(unknown, available: false, current: null, next: null)");
}

TEST(VantorUpdates, ThePlatformBackendHasNoUpdaterOnTheDesktop) {
    ui::FakeClock clock;
    VantorUpdates updates({}, nullptr, std::make_shared<PlatformCodePushBackend>(), nullptr);
    auto checked = updates.check();
    clock.drainWorkers();
    clock.flushMicrotasks();
    EXPECT_EQ(checked.get().phase, VantorUpdatePhase::unavailable);
    EXPECT_FALSE(checked.get().isAvailable);
}

TEST(ToolkitVantorLifecycle, FollowsResumedAndBackgroundStatesButNotInactive) {
    ui::FakeClock clock;
    ui::AppLifecycle app;
    app.ensureBinding();
    app.setState(ui::AppLifecycleState::hidden);
    ToolkitVantorLifecycle lifecycle(app);
    auto attached = lifecycle.attach();
    clock.flushMicrotasks();
    EXPECT_TRUE(attached.hasValue());
    EXPECT_FALSE(lifecycle.foreground());
    std::vector<bool> heard;
    auto remove = lifecycle.addListener([&heard](bool foreground) { heard.push_back(foreground); });
    app.setState(ui::AppLifecycleState::inactive);
    app.setState(ui::AppLifecycleState::resumed);
    app.setState(ui::AppLifecycleState::inactive);
    app.setState(ui::AppLifecycleState::paused);
    app.setState(ui::AppLifecycleState::detached);
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
    auto ready = lifecycle.ready();
    clock.advance(ui::seconds(5));  // no first frame: the wait ends after 5 s
    EXPECT_TRUE(ready.hasValue());
    remove();
}

// The client sends the device id to its service: an address from the environment on plain http off
// the loopback names starts nothing.
TEST(StartVantor, AServiceAddressThatFailsTheCheckStartsNothing) {
    ui::FakeClock clock;
    VantorClient::resetLiveForTesting();
    ui::DebugLogCapture log;
    qputenv("HV_VANTOR_BASE_URL", "http://127.0.0.2:9/");
    EXPECT_TRUE(startVantor());
    qunsetenv("HV_VANTOR_BASE_URL");
    EXPECT_EQ(VantorClient::live(), nullptr);
    EXPECT_TRUE(log.contains("HV_VANTOR_BASE_URL is refused"));
    EXPECT_FALSE(log.contains("127.0.0.2")) << "the refused address is not logged";
    VantorClient::resetLiveForTesting();
}

}  // namespace
}  // namespace hv
