// The read path under load: 10,000 reads through readPost against the scripted HTTP client, each
// reply 50 KB of JSON, half of the reads repeating a key that the cache shares (in flight) or holds.
// Measured beside the same work without the cache and the bare JSON parse of the same replies, so the
// cost of the client and of the cache can be read off against the parse, which bounds the read path.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "src/api/api_client.h"
#include "src/api/read_cache.h"
#include "src/auth/auth_session.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/json.h"
#include "toolkit/platform/http_fake_client.h"

namespace {

constexpr int kReads = 10'000;
constexpr int kUniqueReads = kReads / 2;

// About 50 KB: a page of player rows as the game API sends them.
const std::string& largeReply() {
    static const std::string text = [] {
        ui::JsonArray players;
        for (int i = 0; players.size() < 10'000; ++i) {
            players.push_back(
                ui::Json::object({{"id", "3f1c2a9e-0000-4000-8000-" + std::to_string(100000000000 + i)},
                                  {"firstName", "Player"},
                                  {"lastName", "Number " + std::to_string(i)},
                                  {"age", 18 + i % 20},
                                  {"overall", 40.5 + i % 50},
                                  {"position", "PointGuard"},
                                  {"injured", i % 7 == 0}}));
            const std::string probe =
                ui::Json::object({{"response", ui::Json::object({{"players", players}})}}).dump();
            if (probe.size() >= 50 * 1024) return probe;
        }
        return std::string();
    }();
    return text;
}

// A reply whose parse costs next to nothing: what is left is the cost of the read path itself.
const std::string& tinyReply() {
    static const std::string text = R"({"response":{"ok":true}})";
    return text;
}

const std::string& replyText(bool large) {
    return large ? largeReply() : tinyReply();
}

struct Bench {
    ui::FakeClock clock;
    std::shared_ptr<ui::FakeHttpClient> http = std::make_shared<ui::FakeHttpClient>();
    hv::AuthSession session;
    hv::RequestActivity activity;
    std::unique_ptr<hv::ApiClient> client;

    explicit Bench(bool large) {
        http->setHistoryLimit(1);
        http->setResponder([large](const ui::HttpRequest&) {
            return std::optional<ui::HttpResponse>(
                ui::HttpResponse{.status = 200, .bytes = replyText(large)});
        });
        hv::ApiClientConfig config;
        config.transport = std::make_shared<hv::DefaultHttpTransport>(http);
        config.baseUrl = "https://api.test";
        config.session = &session;
        config.activity = &activity;
        session.setToken("bench-token");
        client = std::make_unique<hv::ApiClient>(config);
    }
};

ui::Json bodyFor(int key) {
    return ui::Json::object({{"teamId", "team-" + std::to_string(key)}, {"offset", 0}});
}

void BM_JsonParseOfTheUniqueReplies(benchmark::State& state) {
    const std::string& text = largeReply();
    for (auto _ : state) {
        for (int i = 0; i < kUniqueReads; ++i) benchmark::DoNotOptimize(ui::Json::parse(text));
    }
    state.counters["reply_bytes"] = static_cast<double>(text.size());
}

// The same requests straight through ApiClient::post, without the cache.
void BM_ClientPostOfTheUniqueReplies(benchmark::State& state) {
    Bench bench(state.range(0) != 0);
    for (auto _ : state) {
        for (int i = 0; i < kUniqueReads; ++i) {
            auto read = bench.client->post("/player/GetPlayers", {.body = bodyFor(i)});
            bench.clock.flushMicrotasks();
            if (!read.hasValue()) state.SkipWithError("a post failed");
        }
    }
}

void BM_ReadPostSharedAndHeld(benchmark::State& state) {
    Bench bench(state.range(0) != 0);
    auto& reads = bench.client->reads();
    const auto holdAMinute = [&bench](const ui::Json&) {
        return std::optional<std::int64_t>(bench.clock.nowMs() + 60'000);
    };
    int round = 0;
    for (auto _ : state) {
        ++round;  // fresh keys every round: nothing carries over between rounds
        for (int i = 0; i < kUniqueReads; ++i) {
            const int key = round * kUniqueReads + i;
            if (i % 2 == 0) {
                // two readers at once: the second joins the request in flight
                auto first = reads.read("/player/GetPlayers", bodyFor(key));
                auto second = reads.read("/player/GetPlayers", bodyFor(key));
                bench.clock.flushMicrotasks();
                if (!first.hasValue() || !second.hasValue()) state.SkipWithError("a shared read failed");
            } else {
                // one reader holds its value; the next is answered from the cache
                auto first = reads.read("/player/GetPlayers", bodyFor(key), {.holdUntil = holdAMinute});
                bench.clock.flushMicrotasks();
                auto second = reads.read("/player/GetPlayers", bodyFor(key));
                if (!first.hasValue() || !second.hasValue()) state.SkipWithError("a held read failed");
            }
        }
    }
    state.counters["reads_per_s"] = benchmark::Counter(kReads, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["requests_per_round"] =
        static_cast<double>(bench.http->requestCount()) / static_cast<double>(state.iterations());
}

// What the transport does with every byte of a reply: one copy while it is validated as UTF-8.
void BM_ReplyCopyAndValidation(benchmark::State& state) {
    const ui::HttpResponse response{.status = 200, .bytes = largeReply()};
    for (auto _ : state) {
        for (int i = 0; i < kUniqueReads; ++i) benchmark::DoNotOptimize(response.text());
    }
}

// Argument 1: 50 KB replies; 0: tiny replies (the path's own cost).
BENCHMARK(BM_JsonParseOfTheUniqueReplies)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplyCopyAndValidation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientPostOfTheUniqueReplies)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadPostSharedAndHeld)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
