#include "src/screens/match/chunk_load_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace hv {
namespace {

TEST(ChunkLoadRules, BackOffAndReconnectDelays) {
    const std::pair<int, std::int64_t> retries[] = {{1, 2000}, {2, 5000}, {3, 10000}, {4, 20000}, {9, 20000}};
    for (auto [failures, delay] : retries) EXPECT_EQ(chunkRetryDelayMs(failures), delay) << failures;
    const std::pair<int, std::int64_t> hub[] = {{0, 0},     {1, 2000},  {2, 4000},
                                                {4, 16000}, {5, 30000}, {1000, 30000}};
    for (auto [attempt, ms] : hub) EXPECT_EQ(matchHubRetryDelay(attempt), ui::milliseconds(ms)) << attempt;
}

TEST(ChunkVersionGate, OlderCopiesAreNeverStored) {
    ChunkVersionGate gate;
    struct Step {
        const char* name;
        int index;
        std::optional<JsNum> version;
        ChunkAnswer answer;
    } steps[] = {
        {"first chunk", 0, JsNum(3), ChunkAnswer::store},
        {"no version", 1, std::nullopt, ChunkAnswer::store},
        {"older: read once past the cache", 2, JsNum(2), ChunkAnswer::rereadFresh},
        {"still older: a transient failure", 2, JsNum(2), ChunkAnswer::transientFailure},
        {"the unforced retry still older", 2, JsNum(2), ChunkAnswer::transientFailure},
        {"another chunk gets its own re-read", 4, JsNum(1), ChunkAnswer::rereadFresh},
        {"a newer version replaces everything", 5, JsNum(4), ChunkAnswer::storeAndReplaceAll},
        {"against the new version chunk 2 may be re-read again", 2, JsNum(3), ChunkAnswer::rereadFresh},
        {"the same version", 2, JsNum(4.0), ChunkAnswer::store},
        {"NaN is no version", 6, JsNum(std::nan("")), ChunkAnswer::store},
    };
    for (const Step& s : steps) EXPECT_EQ(gate.judge(s.index, s.version), s.answer) << s.name;
    EXPECT_EQ(gate.newest(), 4);
}

}  // namespace
}  // namespace hv
