#pragma once
// Where the session token survives a restart: one text value, read, written and deleted.
//
// The application keeps it in the platform's secure credential store under
// "hv.auth.kratosSessionToken" (SecureTokenStore); never in the key-value storage, settings or logs.

#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/future.h"

namespace ui {
class SecureStore;
}

namespace hv {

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

    // Without a store, the process-wide secure store (ui::defaultSecureStore) taken at each call.
    explicit SecureTokenStore(std::shared_ptr<ui::SecureStore> store = nullptr);

    ui::Future<std::optional<std::string>> read() override;
    ui::Future<void> write(const std::string& token) override;
    ui::Future<void> remove() override;

private:
    std::shared_ptr<ui::SecureStore> store() const;
    std::shared_ptr<ui::SecureStore> store_;
};

}  // namespace hv
