#pragma once
// The one session: the session token that every peer receives and a generation counter raised on
// every change of it. A request remembers the generation it was sent under, so that a late 401 of a
// request sent with an older token cannot end a newer session.
//
// The token is a secret: it is never logged, shown or put into error details. It is kept only in the
// secure credential store (under "hv.auth.kratosSessionToken"); `restoreToken` reads it back at start.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"

namespace ui {
class SecureStore;
}

namespace hv {

class AuthSession {
public:
    const std::optional<std::string>& token() const { return token_; }
    std::int64_t generation() const { return generation_; }

    void setToken(std::string token) {
        token_ = std::move(token);
        ++generation_;
    }
    void clearToken() {
        token_.reset();
        ++generation_;
    }

    // The secure store holding the token; the system's store unless one is set (tests).
    void setTokenStore(std::shared_ptr<ui::SecureStore> store) { tokenStore_ = std::move(store); }
    std::shared_ptr<ui::SecureStore> tokenStore();

    // Reads the stored token into the session and returns it. A missing key, a store without a
    // backend or any other failure gives no token; the generation stays as it is and nothing is
    // written. The token never comes from anywhere but the secure store.
    ui::Future<std::optional<std::string>> restoreToken();

    static constexpr const char* kTokenKey = "hv.auth.kratosSessionToken";

private:
    std::optional<std::string> token_;
    std::int64_t generation_ = 0;
    std::shared_ptr<ui::SecureStore> tokenStore_;
    ui::Liveness alive_;
};

// The application's one session, created on first use.
AuthSession& authSession();

}  // namespace hv
