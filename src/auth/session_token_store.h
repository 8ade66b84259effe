#pragma once
// Where the session token survives a restart: one text value, read, written and deleted.
//
// The application keeps it in the platform's secure credential store under
// "hv.auth.kratosSessionToken" (SecureTokenStore); never in the key-value storage, settings or logs.
//
// A token that could not be deleted (a sign-out, or a sign-in whose token could not be written while
// the previous user's token stayed behind) must never come back after a restart. SecureTokenStore
// therefore marks such a failed delete in the key-value storage ("hv.auth.storedSessionTokenStale",
// no secret in it): while the mark stands, a read gives no token and tries the delete again; a
// successful write or delete takes the mark away.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/future.h"

namespace ui {
class SecureStore;
}

namespace hv {

class KeyValueStore;

class SessionTokenStore {
public:
    virtual ~SessionTokenStore() = default;
    virtual ui::Future<std::optional<std::string>> read() = 0;
    virtual ui::Future<void> write(const std::string& token) = 0;
    virtual ui::Future<void> remove() = 0;
};

class SecureTokenStore final : public SessionTokenStore {
public:
    static constexpr const char* kKey = "hv.auth.kratosSessionToken";
    static constexpr const char* kStaleKey = "hv.auth.storedSessionTokenStale";

    // Without a store, the process-wide secure store (ui::defaultSecureStore) taken at each call.
    // `marks` gives the key-value storage that keeps the mark of a failed delete (asked at each call,
    // so that the storage is reached only when used); without it failed deletes are not marked.
    explicit SecureTokenStore(std::shared_ptr<ui::SecureStore> store = nullptr,
                              std::function<KeyValueStore*()> marks = nullptr);

    ui::Future<std::optional<std::string>> read() override;
    ui::Future<void> write(const std::string& token) override;
    ui::Future<void> remove() override;

private:
    std::shared_ptr<ui::SecureStore> store() const;
    KeyValueStore* marks() const { return marks_ ? marks_() : nullptr; }
    std::shared_ptr<ui::SecureStore> store_;
    std::function<KeyValueStore*()> marks_;
};

}  // namespace hv
