// The session token holder over the secure store: generations, the order of stored changes, restore,
// and a store that refuses to keep the token.

#include "src/auth/auth_session.h"

#include <gtest/gtest.h>

#include "src/auth/session_token_store.h"
#include "src/config/key_value_store.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/secure_store.h"

namespace hv {
namespace {

using ui::SecureStoreError;

constexpr const char* kKey = "hv.auth.kratosSessionToken";

class AuthSessionTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    std::shared_ptr<ui::MemorySecureStore> secure = std::make_shared<ui::MemorySecureStore>();
    AuthSession session{std::make_shared<SecureTokenStore>(secure)};

    std::optional<std::string> stored() const {
        const auto found = secure->values().find(kKey);
        return found == secure->values().end() ? std::nullopt : std::optional(found->second);
    }
    static SecureStoreError refusal() {
        return SecureStoreError(SecureStoreError::Kind::noBackend, "no backend");
    }
};

TEST_F(AuthSessionTest, EveryChangeRaisesTheGenerationAndReachesTheStoreInOrder) {
    EXPECT_EQ(session.generation(), 0);
    session.setToken("tok-a");
    session.setToken("tok-b");
    EXPECT_EQ(session.token(), "tok-b");  // in effect before anything is stored
    EXPECT_EQ(session.generation(), 2);
    auto cleared = session.clear();
    EXPECT_FALSE(session.token());
    EXPECT_EQ(session.generation(), 3);
    session.clear();  // clearing an empty session still counts
    EXPECT_EQ(session.generation(), 4);
    auto last = session.setToken("tok-c");
    clock.flushMicrotasks();
    EXPECT_TRUE(last.hasValue());
    EXPECT_EQ(stored(), "tok-c");
    EXPECT_EQ(secure->writeCount(), 3);
    EXPECT_TRUE(session.isTokenSaved());
}

TEST_F(AuthSessionTest, RestoreReadsTheStoredTokenWithoutRaisingTheGeneration) {
    secure->write(kKey, "stored-token");
    auto restored = session.restore();
    clock.flushMicrotasks();
    EXPECT_EQ(restored.get(), "stored-token");
    EXPECT_EQ(session.token(), "stored-token");
    EXPECT_EQ(session.generation(), 0);

    AuthSession failing{std::make_shared<SecureTokenStore>(secure)};
    secure->failReads = refusal();
    auto none = failing.restore();
    clock.flushMicrotasks();
    EXPECT_EQ(none.get(), std::nullopt);
    EXPECT_FALSE(failing.token());
    EXPECT_EQ(failing.generation(), 0);
}

TEST_F(AuthSessionTest, ASignInDuringARestoreKeepsItsToken) {
    secure->write(kKey, "old-token");
    auto restored = session.restore();
    session.setToken("fresh-token");
    clock.flushMicrotasks();
    EXPECT_EQ(restored.get(), "fresh-token");
    EXPECT_EQ(session.token(), "fresh-token");
    EXPECT_EQ(stored(), "fresh-token");
}

TEST_F(AuthSessionTest, AFailedWriteKeepsTheSignInForThisRunAndWarns) {
    ui::DebugLogCapture log;
    secure->write(kKey, "previous-session-token");
    secure->failWrites = refusal();
    int warnings = 0;
    ui::Remover stop = session.onTokenNotSaved([&] { ++warnings; });

    auto set = session.setToken("tok-7f3a-memory-only");
    clock.flushMicrotasks();
    EXPECT_TRUE(set.hasValue()) << "the sign-in must not fail";
    EXPECT_EQ(session.token(), "tok-7f3a-memory-only");
    EXPECT_EQ(session.generation(), 1);
    EXPECT_FALSE(session.isTokenSaved());
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(stored(), std::nullopt) << "an older token must not come back after a restart";
    EXPECT_TRUE(log.contains("could not be saved"));
    EXPECT_FALSE(log.contains("tok-7f3a"));

    // A retry of the start-up restore cannot take the memory-only token away.
    auto restored = session.restore();
    clock.flushMicrotasks();
    EXPECT_EQ(restored.get(), "tok-7f3a-memory-only");

    session.clear();
    clock.flushMicrotasks();
    EXPECT_TRUE(session.isTokenSaved());
    stop();
}

TEST_F(AuthSessionTest, AFailureOfAnOlderWriteDoesNotWarnAboutANewerChange) {
    secure->failWrites = refusal();
    int warnings = 0;
    ui::Remover stop = session.onTokenNotSaved([&] { ++warnings; });
    session.setToken("tok-1");
    session.clear();  // queued behind the write
    clock.flushMicrotasks();
    EXPECT_EQ(warnings, 0);
    EXPECT_TRUE(session.isTokenSaved());
    stop();
}

TEST_F(AuthSessionTest, AFailedDeleteIsIgnored) {
    session.setToken("tok");
    clock.flushMicrotasks();
    secure->failRemoves = refusal();
    auto cleared = session.clear();
    clock.flushMicrotasks();
    EXPECT_TRUE(cleared.hasValue());
    EXPECT_FALSE(session.token());
}

// The previous user's token that could neither be replaced nor deleted is marked in the key-value
// storage; a restart (a new session over the same stores) never brings it back.
TEST_F(AuthSessionTest, ATokenThatCouldNotBeDeletedNeverComesBackAfterARestart) {
    MemoryKeyValueStore storage;
    const auto overStores = [&] {
        return std::make_shared<SecureTokenStore>(secure,
                                                  [&] { return static_cast<KeyValueStore*>(&storage); });
    };
    const auto restartAndRestore = [&] {
        AuthSession restarted{overStores()};
        auto restored = restarted.restore();
        clock.flushMicrotasks();
        return restored.get();
    };

    AuthSession firstRun{overStores()};
    firstRun.setToken("tok-previous-user");
    clock.flushMicrotasks();
    secure->failWrites = refusal();
    secure->failRemoves = refusal();
    firstRun.setToken("tok-next-user");
    clock.flushMicrotasks();
    EXPECT_EQ(firstRun.token(), "tok-next-user");
    EXPECT_EQ(stored(), "tok-previous-user") << "neither replaced nor deleted";
    ASSERT_TRUE(storage.readSync(SecureTokenStore::kStaleKey));
    EXPECT_EQ(storage.readSync(SecureTokenStore::kStaleKey)->find("tok-"), std::string::npos);

    EXPECT_EQ(restartAndRestore(), std::nullopt) << "the delete still fails";
    secure->failWrites.reset();
    secure->failRemoves.reset();
    EXPECT_EQ(restartAndRestore(), std::nullopt) << "deleted now";
    EXPECT_EQ(stored(), std::nullopt);
    EXPECT_FALSE(storage.readSync(SecureTokenStore::kStaleKey));

    // A sign-out whose delete fails is marked the same way; the next stored sign-in ends the mark.
    AuthSession secondRun{overStores()};
    secondRun.setToken("tok-signed-out");
    clock.flushMicrotasks();
    secure->failRemoves = refusal();
    secondRun.clear();
    clock.flushMicrotasks();
    secure->failRemoves.reset();
    ASSERT_TRUE(storage.readSync(SecureTokenStore::kStaleKey));
    secondRun.setToken("tok-kept");
    clock.flushMicrotasks();
    EXPECT_FALSE(storage.readSync(SecureTokenStore::kStaleKey));
    EXPECT_EQ(restartAndRestore(), "tok-kept");
}

// Every test program of the client runs on an in-memory store, so the application's own session
// never writes a test's token into the machine's credential store.
TEST(ApplicationSession, TestsKeepItsTokenInMemory) {
    ui::FakeClock clock;
    auto* memory = dynamic_cast<ui::MemorySecureStore*>(ui::defaultSecureStore().get());
    ASSERT_NE(memory, nullptr);
    authSession().setToken("tok-of-a-test");
    clock.flushMicrotasks();
    auto stored = memory->read("hv.auth.kratosSessionToken");
    clock.flushMicrotasks();
    EXPECT_EQ(stored.get(), "tok-of-a-test");
    authSession().clear();
    clock.flushMicrotasks();
}

}  // namespace
}  // namespace hv
