#pragma once
// The one session: the session token that every peer receives and a generation counter raised on
// every change of it. A request remembers the generation it was sent under, so that a late 401 of a
// request sent with an older token cannot end a newer session.
//
// The token is a secret: it is never logged, shown or put into error details. Keeping it in the
// secure credential store comes with the session token storage.

#include <cstdint>
#include <optional>
#include <string>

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

private:
    std::optional<std::string> token_;
    std::int64_t generation_ = 0;
};

// The application's one session, created on first use.
AuthSession& authSession();

}  // namespace hv
