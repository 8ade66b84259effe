// The update client's shared pieces: retry delays, identifiers and texts, and the write-behind store
// with lazy values, coalesced flushes, failed writes and loads that never overwrite newer values.

#include "src/vantor_updates/vantor_store.h"

#include <gtest/gtest.h>

#include "tests/src/vantor_updates/vantor_test_support.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

using testing_vantor::MemoryVantorStorage;

TEST(VantorSupport, RetryDelaysDoubleFromOneSecondUpToAMinute) {
    const std::pair<int, std::int64_t> cases[] = {{-3, 1000}, {0, 1000}, {1, 1000}, {2, 2000}, {3, 4000},
                                                  {6, 32000}, {7, 60000}, {30, 60000}};
    for (const auto& [attempt, millis] : cases) {
        EXPECT_EQ(ui::inMilliseconds(retryDelay(attempt, false)), millis) << attempt;
    }
    for (int i = 0; i < 200; ++i) {
        const auto jittered = ui::inMilliseconds(retryDelay(1));
        ASSERT_GE(jittered, 1000);
        ASSERT_LE(jittered, 1249);
        const auto capped = ui::inMilliseconds(retryDelay(9));
        ASSERT_GE(capped, 60000);
        ASSERT_LE(capped, 74999);
    }
}

TEST(VantorSupport, IdentifiersTextsAndErrors) {
    for (int i = 0; i < 50; ++i) {
        const std::string id = newId();
        ASSERT_EQ(id.size(), 36u);
        EXPECT_EQ(id[14], '4');  // the 13th hexadecimal digit
        EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos);
    }
    EXPECT_EQ(trimToNull(std::string("  a b \t")), "a b");
    EXPECT_EQ(trimToNull(std::string("\u00A0 \u2003")), std::nullopt);  // Unicode white space only
    EXPECT_EQ(trimToNull(std::nullopt), std::nullopt);
    EXPECT_EQ(stripTrailingSlashes("https://u.example/v///"), "https://u.example/v");
    EXPECT_EQ(isoUtcMillis(1'767'225'600'123), "2026-01-01T00:00:00.123Z");
    EXPECT_STREQ(VantorHttpException("track", 503).what(), "Vantor track HTTP 503");
    EXPECT_STREQ(VantorConfigException("signature verification failed").what(),
                 "VantorConfigException: signature verification failed");
}

class VantorStoreTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    std::shared_ptr<MemoryVantorStorage> storage = std::make_shared<MemoryVantorStorage>();
    std::vector<std::string> errors;
    VantorStore store{storage, [this](std::exception_ptr e) { errors.push_back(ui::describeException(e)); }};
};

TEST_F(VantorStoreTest, ChangesWithinTheDelayGoOutInOneWriteThatRemovesKeysSetToNothing) {
    store.write("vantor.a", "1");
    clock.advance(ui::milliseconds(500));
    store.write("vantor.b", "2");
    store.write("vantor.a", std::nullopt);
    clock.advance(ui::milliseconds(249));
    EXPECT_TRUE(storage->batches.empty());
    clock.advance(ui::milliseconds(1));  // 750 ms after the first change, not extended by later ones
    ASSERT_EQ(storage->batches.size(), 1u);
    const VantorBatch expected{{"vantor.a", std::nullopt}, {"vantor.b", "2"}};
    EXPECT_EQ(storage->batches[0], expected);
    EXPECT_EQ(storage->values.count("vantor.a"), 0u);
}

TEST_F(VantorStoreTest, LazyValuesAreProducedWhenReadOrFlushedAndAWriteDropsThem) {
    int produced = 0;
    store.writeLazy("vantor.q", [&produced]() -> std::optional<std::string> { return "q" + std::to_string(++produced); });
    EXPECT_EQ(produced, 0);
    EXPECT_EQ(store.read("vantor.q"), "q1");
    store.writeLazy("vantor.q", [&produced]() -> std::optional<std::string> { return "q" + std::to_string(++produced); });
    store.writeLazy("vantor.dropped", [&produced]() -> std::optional<std::string> { return "never" + std::to_string(++produced); });
    store.write("vantor.dropped", "plain");
    auto flushed = store.flush();
    clock.flushMicrotasks();
    EXPECT_TRUE(flushed.get());
    EXPECT_EQ(produced, 2);
    EXPECT_EQ(storage->values["vantor.q"], "q2");
    EXPECT_EQ(storage->values["vantor.dropped"], "plain");

    store.writeLazy("vantor.bad", []() -> std::optional<std::string> { throw std::runtime_error("producer broke"); });
    EXPECT_EQ(store.read("vantor.bad"), std::nullopt);
    EXPECT_EQ(errors, std::vector<std::string>{"producer broke"});
}

TEST_F(VantorStoreTest, AFlushStartedDuringAnotherWaitsAndAFailedOneIsWrittenAgain) {
    storage->holdWrites = true;
    store.write("vantor.a", "1");
    auto first = store.flush();
    auto second = store.flush();
    clock.flushMicrotasks();
    EXPECT_EQ(storage->batches.size(), 1u);
    storage->releaseWrites();
    clock.flushMicrotasks();
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());  // found nothing dirty
    EXPECT_EQ(storage->batches.size(), 1u);

    storage->holdWrites = false;
    storage->failWrites = 1;
    store.write("vantor.b", "2");
    auto failed = store.flush();
    clock.flushMicrotasks();
    EXPECT_FALSE(failed.get());
    EXPECT_EQ(errors, std::vector<std::string>{"write failed"});
    EXPECT_TRUE(store.isDirty("vantor.b"));
    auto retried = store.flush();
    clock.flushMicrotasks();
    EXPECT_TRUE(retried.get());
    ASSERT_EQ(storage->batches.size(), 3u);
    EXPECT_EQ(storage->batches[1], storage->batches[2]);
    EXPECT_EQ(storage->values["vantor.b"], "2");
}

TEST_F(VantorStoreTest, LoadNeverReplacesNewerOrCachedValues) {
    storage->values = {{"vantor.dirty", "disk"}, {"vantor.cached", "disk"}, {"vantor.fresh", "disk"},
                       {"vantor.lazy", "disk"}};
    store.write("vantor.cached", "mine");
    auto flushed = store.flush();
    clock.flushMicrotasks();
    storage->values["vantor.cached"] = "changed behind our back";
    store.write("vantor.dirty", "local");
    store.writeLazy("vantor.lazy", []() -> std::optional<std::string> { return "lazy"; });
    auto loaded = store.load({"vantor.dirty", "vantor.cached", "vantor.fresh", "vantor.lazy", "vantor.absent"});
    clock.flushMicrotasks();
    EXPECT_TRUE(loaded.hasValue());
    EXPECT_EQ(store.read("vantor.dirty"), "local");
    EXPECT_EQ(store.read("vantor.cached"), "mine");
    EXPECT_EQ(store.read("vantor.fresh"), "disk");
    EXPECT_EQ(store.read("vantor.lazy"), "lazy");
    EXPECT_EQ(store.read("vantor.absent"), std::nullopt);
}

TEST_F(VantorStoreTest, ASlowOrFailingLoadIsReportedAndKeepsTheCache) {
    storage->values = {{"vantor.a", "disk"}};
    storage->holdReads = true;
    auto slow = store.load({"vantor.a"});
    clock.advance(ui::seconds(5));
    EXPECT_TRUE(slow.hasValue());
    EXPECT_EQ(store.read("vantor.a"), std::nullopt);
    ASSERT_EQ(errors.size(), 1u);
    storage->releaseReads();  // the late answer is dropped
    clock.flushMicrotasks();
    EXPECT_EQ(store.read("vantor.a"), std::nullopt);

    storage->holdReads = false;
    storage->failReads = true;
    auto failed = store.load({"vantor.a"});
    clock.flushMicrotasks();
    EXPECT_TRUE(failed.hasValue());
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(VantorStoreTest, CloseFlushesAndRefusesLaterWrites) {
    store.write("vantor.a", "1");
    auto closed = store.close();
    clock.flushMicrotasks();
    EXPECT_TRUE(closed.hasValue());
    EXPECT_TRUE(store.isClosed());
    EXPECT_EQ(storage->values["vantor.a"], "1");
    store.write("vantor.a", "2");
    store.writeLazy("vantor.b", []() -> std::optional<std::string> { return "b"; });
    clock.advance(ui::seconds(1));
    EXPECT_EQ(storage->batches.size(), 1u);
    EXPECT_EQ(store.read("vantor.a"), "1");
}

TEST_F(VantorStoreTest, FlushNowWritesDirtyKeysWithoutTheEventLoop) {
    store.write("vantor.a", "1");
    store.writeLazy("vantor.q", []() -> std::optional<std::string> { return "[]"; });
    store.flushNow();
    EXPECT_EQ(storage->values["vantor.a"], "1");
    EXPECT_EQ(storage->values["vantor.q"], "[]");
    clock.advance(ui::seconds(1));
    EXPECT_EQ(storage->batches.size(), 1u);  // nothing left for the timer
}

}  // namespace
}  // namespace hv
