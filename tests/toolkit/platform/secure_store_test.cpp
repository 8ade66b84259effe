// The secure store: the in-memory fake's contract, and one round trip through the system store when
// the machine has a backend for it.

#include "toolkit/platform/secure_store.h"

#include <gtest/gtest.h>

#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/uuid.h"

namespace ui {
namespace {

TEST(MemorySecureStore, ReadsWhatWasWrittenAndRemovesMissingKeysQuietly) {
    FakeClock clock;
    MemorySecureStore store;
    auto missing = store.read("k");
    clock.flushMicrotasks();
    EXPECT_EQ(missing.get(), std::nullopt);
    store.write("k", "v1");
    EXPECT_EQ(store.read("k").get(), "v1");
    EXPECT_TRUE(store.remove("k").hasValue());
    EXPECT_TRUE(store.remove("k").hasValue());
    EXPECT_EQ(store.read("k").get(), std::nullopt);
}

TEST(MemorySecureStore, ScriptedFailuresFailTheFuture) {
    MemorySecureStore store;
    store.failWrites = SecureStoreError(SecureStoreError::Kind::noBackend, "no backend");
    auto write = store.write("k", "v");
    ASSERT_TRUE(write.isComplete());
    EXPECT_THROW(write.get(), SecureStoreError);
    EXPECT_TRUE(store.values().empty());
}

TEST(KeychainSecureStore, RoundTripThroughTheSystemStore) {
    FakeClock clock;
    auto store = makeKeychainSecureStore("Hoopvale tests");
    const std::string key = "hv.test." + uuidV4();
    auto write = store->write(key, "s3cret-value");
    ASSERT_TRUE(testing_http::pumpUntilComplete(clock, write, 5000)) << "the secure store never answered";
    if (!write.hasValue()) {
        try {
            write.get();
        } catch (const SecureStoreError& error) {
            if (error.kind() == SecureStoreError::Kind::noBackend || error.kind() == SecureStoreError::Kind::other) {
                GTEST_SKIP() << "this machine has no secure-store backend: " << error.what();
            }
            FAIL() << error.what();
        }
    }
    auto read = store->read(key);
    ASSERT_TRUE(testing_http::pumpUntilComplete(clock, read, 5000));
    EXPECT_EQ(read.get(), "s3cret-value");
    auto removed = store->remove(key);
    ASSERT_TRUE(testing_http::pumpUntilComplete(clock, removed, 5000));
    EXPECT_TRUE(removed.hasValue());
}

}  // namespace
}  // namespace ui
