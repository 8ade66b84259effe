// Restoring the stored session token: only from the secure store, never failing, generation kept.

#include "src/auth/auth_session.h"

#include <gtest/gtest.h>

#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/secure_store.h"

namespace hv {
namespace {

TEST(AuthSession, RestoresTheStoredTokenOrNothing) {
    ui::FakeClock clock;
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::optional<ui::SecureStoreError> failure;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"stored", "tok-123", std::nullopt, "tok-123"},
        {"nothing stored", std::nullopt, std::nullopt, std::nullopt},
        {"no backend", "tok-123", ui::SecureStoreError(ui::SecureStoreError::Kind::noBackend, "no backend"), std::nullopt},
        {"denied", "tok-123", ui::SecureStoreError(ui::SecureStoreError::Kind::accessDenied, "denied"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = std::make_shared<ui::MemorySecureStore>();
        if (c.stored) store->write(AuthSession::kTokenKey, *c.stored).ignore();
        store->failReads = c.failure;
        AuthSession session;
        session.setToken("stale");  // a token from before, to be replaced by the restore
        session.setTokenStore(store);
        const auto generation = session.generation();
        auto restored = session.restoreToken();
        clock.flushMicrotasks();
        ASSERT_TRUE(restored.hasValue());
        EXPECT_EQ(restored.get(), c.expected);
        EXPECT_EQ(session.token(), c.expected);
        EXPECT_EQ(session.generation(), generation);
        EXPECT_EQ(store->writeCount(), c.stored ? 1 : 0);  // the restore writes nothing
    }
}

}  // namespace
}  // namespace hv
