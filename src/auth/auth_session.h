#pragma once
// The one session: the session token that every peer receives (the identity server as
// "X-Session-Token", the game API and the hubs as a bearer token) and a generation counter raised on
// every change of it. A request remembers the generation it was sent under, so that a late 401 of a
// request sent with an older token cannot end a newer session.
//
//   co_await authSession().setToken(tokenFromSignIn);   // in memory at once, then stored
//   if (!authSession().isTokenSaved()) { /* warn: the session ends when the app closes */ }
//
// The token is a secret: it is never logged, shown or put into error details.
//
// Persistence: every change is written to the session token store one after another, in the order
// of the changes. A failed write does not undo the sign-in: the token stays in memory for this run,
// any older stored token is deleted so that a restart cannot bring it back (when even that delete
// fails, the store marks the old token so that it is never restored), isTokenSaved() turns false and
// the not-saved listeners are told (the app shows the user that the session will not survive a
// restart). UI thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"

namespace hv {

class SessionTokenStore;

class AuthSession {
public:
    // Without a store nothing is persisted (tests and tools); the application's session keeps the
    // token in the secure store.
    explicit AuthSession(std::shared_ptr<SessionTokenStore> store = nullptr);
    ~AuthSession();
    AuthSession(const AuthSession&) = delete;
    AuthSession& operator=(const AuthSession&) = delete;

    const std::optional<std::string>& token() const { return token_; }
    // A token is held and it is not empty.
    bool hasToken() const { return token_ && !token_->empty(); }
    std::int64_t generation() const { return generation_; }

    // Takes the token and raises the generation at once; completes once the store has been written.
    // Never fails: a failed write leaves the token in memory only (see the file comment).
    ui::Future<void> setToken(std::string token);
    // Forgets the token and raises the generation at once; completes once the stored token has been
    // deleted. A failed delete is ignored.
    ui::Future<void> clear();
    // Reads the stored token into the session and returns it (none when there is none). A failed read
    // leaves the session without a token. The generation does not change. When the token changed
    // while the read was under way, or the current token could not be saved, the current token stays.
    ui::Future<std::optional<std::string>> restore();

    // False from a failed write of the current token until the next change that is stored.
    bool isTokenSaved() const;
    ui::Remover onTokenNotSaved(std::function<void()> listener);

private:
    struct Persistence;
    std::shared_ptr<Persistence> persistence_;
    std::optional<std::string> token_;
    std::int64_t generation_ = 0;
    ui::Liveness liveness_;
};

// The application's one session, created on first use over the secure token store.
AuthSession& authSession();

}  // namespace hv
