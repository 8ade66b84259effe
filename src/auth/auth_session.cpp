#include "src/auth/auth_session.h"

#include "toolkit/platform/secure_store.h"

namespace hv {

std::shared_ptr<ui::SecureStore> AuthSession::tokenStore() {
    return tokenStore_ ? tokenStore_ : ui::defaultSecureStore();
}

ui::Future<std::optional<std::string>> AuthSession::restoreToken() {
    ui::Future<std::optional<std::string>> read = ui::Future<std::optional<std::string>>::value(std::nullopt);
    try {
        read = tokenStore()->read(kTokenKey);
    } catch (...) {
        read = ui::Future<std::optional<std::string>>::error(std::current_exception());
    }
    return read
        .catchError([](std::exception_ptr) -> std::optional<std::string> { return std::nullopt; })
        .then([this, token = alive_.token()](const std::optional<std::string>& restored) {
            if (token) token_ = restored;
            return restored;
        });
}

AuthSession& authSession() {
    static auto* session = new AuthSession();  // lives for the whole run
    return *session;
}

}  // namespace hv
