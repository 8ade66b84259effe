// Record decoding beside the bare JSON parse of the same bytes, for every registered payload.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>

#include "payload_bench.h"

namespace hv::bench {

std::vector<Payload>& payloads() {
    static std::vector<Payload> all;
    return all;
}

namespace {

const std::string& bytesOf(const Payload& payload) {
    static std::map<std::string, std::string> cache;
    auto it = cache.find(payload.name);
    if (it == cache.end()) it = cache.emplace(payload.name, payload.make()).first;
    return it->second;
}

void registerAll() {
    for (const Payload& payload : payloads()) {
        std::fprintf(stderr, "%s: %zu bytes\n", payload.name.c_str(), bytesOf(payload).size());
        const Payload* p = &payload;
        benchmark::RegisterBenchmark((p->name + "/parse").c_str(), [p](benchmark::State& state) {
            const std::string& bytes = bytesOf(*p);
            for (auto _ : state) benchmark::DoNotOptimize(ui::Json::parse(bytes));
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
        });
        benchmark::RegisterBenchmark((p->name + "/parse_and_decode").c_str(), [p](benchmark::State& state) {
            const std::string& bytes = bytesOf(*p);
            for (auto _ : state) benchmark::DoNotOptimize(p->decode(ui::Json::parse(bytes)));
            state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
        });
        benchmark::RegisterBenchmark((p->name + "/decode_only").c_str(), [p](benchmark::State& state) {
            const ui::Json parsed = ui::Json::parse(bytesOf(*p));
            for (auto _ : state) benchmark::DoNotOptimize(p->decode(parsed));
        });
        if (p->prepareWrite) {
            benchmark::RegisterBenchmark((p->name + "/write").c_str(), [p](benchmark::State& state) {
                const std::function<std::size_t()> write = p->prepareWrite(ui::Json::parse(bytesOf(*p)));
                std::size_t size = 0;
                for (auto _ : state) benchmark::DoNotOptimize(size = write());
                state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
            });
        }
    }
}

}  // namespace
}  // namespace hv::bench

int main(int argc, char** argv) {
    hv::bench::registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
