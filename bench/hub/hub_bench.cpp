// The realtime path under load.
//
// 1. 100,000 small state events, one record per frame, through the hub client's record framing, JSON
//    parse and dispatch into the state connection (echo check, handlers): fed straight into the
//    connected hub, and through the fake socket's stream as a real socket delivers them.
// 2. A burst of 1,000 invalidating events against a read cache holding 200 entries: each event goes
//    through a subscription that drops the reads its table names before its callback runs.
//
// After the benchmarks, when Node and the reference client are installed (scripts/fetch-test-tools),
// the same frames go through the protocol's reference JavaScript client (its JSON hub protocol parse
// and a dispatch by target), so that both rates come from the same run on the same machine.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "src/api/api_client.h"
#include "src/api/read_cache.h"
#include "src/auth/auth_session.h"
#include "src/realtime/state_connection.h"
#include "src/realtime/state_events.h"
#include "src/realtime/updates/state_updates.h"
#include "tests/src/realtime/fake_hub_peer.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/uuid.h"
#include "toolkit/platform/http_fake_client.h"

namespace {

constexpr int kEvents = 100'000;
constexpr int kBurst = 1'000;
constexpr int kCachedReads = 200;

const std::array<const char*, 8> kEventNames = {
    "UpdateTeamRoster",   "UpdateAuction",     "UpdateMarketListings", "UpdateTeamEconomy",
    "UpdateLiveActivity", "UpdateForumThread", "UpdateScoreboard",     "UpdateUnreadMessages"};

// Small state events as the server sends them: one invocation per frame, most with an origin that is
// not this client's.
const std::vector<std::string>& frames() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> out;
        out.reserve(kEvents);
        const std::string teamId = "3f1c2a9e-5b7d-4c1e-9a2b-7d8e9f0a1b2c";
        for (int i = 0; i < kEvents; ++i) {
            const char* name = kEventNames[static_cast<std::size_t>(i) % kEventNames.size()];
            ui::JsonObject payload{{"teamId", teamId}, {"version", i}};
            if (i % 2 == 0)
                payload.set("origin", "0f0e0d0c-0b0a-4908-8706-" + std::to_string(100000000000 + i));
            out.push_back(R"({"type":1,"target":")" + std::string(name) + R"(","arguments":[)" +
                          ui::Json(std::move(payload)).dump() + "]}" + hv::kHubRecordSeparator);
        }
        return out;
    }();
    return all;
}

// A state connection whose hub is connected to a scripted peer over a fake socket.
struct Connected {
    ui::FakeClock clock;
    hv::testing_hub::FakeHubPeer peer;
    std::shared_ptr<hv::StateConnection> connection =
        std::make_shared<hv::StateConnection>(hv::StateConnectionOptions{
            .hubFactory =
                [this](const std::string& url) {
                    return hv::HubConnection::create({.url = url,
                                                      .headers = [] { return ui::HttpHeaders{}; },
                                                      .logger = [](hv::HubLogLevel, std::string_view) {},
                                                      .connector = peer.connector()});
                },
            .hubUrl = "https://hub.test/hubs/state",
            .logger = [](std::string_view) {},
        });
    std::shared_ptr<hv::HubConnection> hub;

    Connected() {
        auto connected = connection->ensureConnected();
        clock.flushMicrotasks();
        hub = std::dynamic_pointer_cast<hv::HubConnection>(connected.get());
    }
    ~Connected() {
        connection->stop();
        hub.reset();
        connection.reset();
        clock.flushMicrotasks();
    }
};

void BM_ParseAndDispatch(benchmark::State& state) {
    const bool throughSocket = state.range(0) != 0;
    Connected bench;
    std::int64_t delivered = 0;
    std::vector<ui::Remover> removers;
    for (const char* name : kEventNames) {
        removers.push_back(bench.connection->onEvent(
            name, [&delivered](const ui::Json& payload) { delivered += payload.size() > 0 ? 1 : 0; }));
    }
    bench.clock.flushMicrotasks();
    const auto& all = frames();
    for (auto _ : state) {
        if (throughSocket) {
            auto socket = bench.peer.socket();
            for (const auto& frame : all) socket->sendText(frame);
            bench.clock.flushMicrotasks();
        } else {
            for (const auto& frame : all) bench.hub->receiveFrame({.data = frame, .binary = false});
        }
    }
    if (delivered != static_cast<std::int64_t>(state.iterations()) * kEvents)
        state.SkipWithError("events were lost");
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kEvents, benchmark::Counter::kIsRate);
    for (auto& remove : removers) remove();
}
BENCHMARK(BM_ParseAndDispatch)->Arg(0)->Arg(1)->ArgName("socket")->Unit(benchmark::kMillisecond);

struct CacheBench : Connected {
    std::shared_ptr<ui::FakeHttpClient> http = std::make_shared<ui::FakeHttpClient>();
    hv::AuthSession session;
    hv::RequestActivity activity;
    std::unique_ptr<hv::ApiClient> client;
    std::unique_ptr<hv::ScopedApiClientOverride> override;

    CacheBench() {
        http->setHistoryLimit(1);
        http->setResponder([](const ui::HttpRequest&) {
            return std::optional<ui::HttpResponse>(
                ui::HttpResponse{.status = 200, .bytes = R"({"response":{"n":1}})"});
        });
        hv::ApiClientConfig config;
        config.transport = std::make_shared<hv::DefaultHttpTransport>(http);
        config.baseUrl = "https://api.test";
        config.session = &session;
        config.activity = &activity;
        client = std::make_unique<hv::ApiClient>(config);
        override = std::make_unique<hv::ScopedApiClientOverride>(*client);
    }
    ~CacheBench() {
        override.reset();
        clock.runAllTimers();
    }

    // 200 held reads spread over the areas the events touch and some they do not.
    void fill() {
        static const std::array<const char*, 10> paths = {"/team/GetTeam",
                                                          "/player/GetPlayer",
                                                          "/market/Search",
                                                          "/economy/GetSummary",
                                                          "/forum/GetThread",
                                                          "/user/GetMe",
                                                          "/competition/GetStandings",
                                                          "/scoreboard/Get",
                                                          "/chat/GetDirects",
                                                          "/season/GetSeasons"};
        for (int i = 0; i < kCachedReads; ++i) {
            client->reads()
                .read<ui::Json>(
                    paths[static_cast<std::size_t>(i) % paths.size()], ui::Json::object({{"id", i}}),
                    {.holdUntil = [](const ui::Json&) { return std::optional<std::int64_t>(4e12); }})
                .ignore();
        }
        clock.flushMicrotasks();
    }
};

void BM_InvalidatingBurst(benchmark::State& state) {
    CacheBench bench;
    std::vector<std::string> names(kEventNames.begin(), kEventNames.end());
    std::int64_t delivered = 0;
    auto subscription =
        hv::subscribeStateUpdates(names, [&delivered](const std::string&, const ui::Json&) { ++delivered; },
                                  {.connection = bench.connection});
    bench.clock.flushMicrotasks();
    const auto& all = frames();
    std::size_t held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.fill();
        held += bench.client->reads().heldCount();
        state.ResumeTiming();
        for (int i = 0; i < kBurst; ++i)
            bench.hub->receiveFrame({.data = all[static_cast<std::size_t>(i)], .binary = false});
    }
    if (held != static_cast<std::size_t>(state.iterations()) * kCachedReads)
        state.SkipWithError("the cache did not fill");
    if (delivered != static_cast<std::int64_t>(state.iterations()) * kBurst)
        state.SkipWithError("events were lost");
    state.counters["events/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBurst, benchmark::Counter::kIsRate);
    subscription->dispose();
}
BENCHMARK(BM_InvalidatingBurst)->Unit(benchmark::kMicrosecond);

// Runs the reference client's parse and dispatch over the same frames; prints its rate or why not.
void runReferenceClient() {
    const std::string root =
        std::getenv("HV_SOURCE_DIR") != nullptr ? std::getenv("HV_SOURCE_DIR") : HV_BENCH_SOURCE_DIR;
    const std::string modules = root + "/tools/hub-reference/node_modules";
    if (!std::filesystem::exists(modules + "/@microsoft/signalr/package.json")) {
        std::printf("reference client: not installed (scripts/fetch-test-tools installs it)\n");
        return;
    }
    const auto file = std::filesystem::temp_directory_path() / ("hub_bench_frames_" + ui::uuidV4() + ".txt");
    {
        std::ofstream out(file, std::ios::binary);
        for (const auto& frame : frames()) out << frame << '\n';
    }
    const std::string command = "node \"" + root + "/bench/hub/reference_parse.js\" \"" + modules + "\" \"" +
                                file.string() + "\" 7 2>&1";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 512> buffer{};
        while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) output += buffer.data();
        if (pclose(pipe) != 0) output = "failed: " + output;
    } else {
        output = "node could not be started";
    }
    std::filesystem::remove(file);
    try {
        const ui::Json result = ui::Json::parse(output);
        std::printf("reference client (Node %s): %lld events in %.3f ms, %.0f events/s (best of 7)\n",
                    "JsonHubProtocol", static_cast<long long>(result["events"].asInt()),
                    result["seconds"].asDouble() * 1000.0, result["eventsPerSecond"].asDouble());
    } catch (const std::exception&) {
        std::printf("reference client: %s\n", output.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    runReferenceClient();
    return 0;
}
