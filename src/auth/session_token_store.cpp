#include "src/auth/session_token_store.h"

#include "toolkit/platform/secure_store.h"

namespace hv {

SecureTokenStore::SecureTokenStore(std::shared_ptr<ui::SecureStore> store) : store_(std::move(store)) {}

std::shared_ptr<ui::SecureStore> SecureTokenStore::store() const {
    return store_ ? store_ : ui::defaultSecureStore();
}

ui::Future<std::optional<std::string>> SecureTokenStore::read() {
    return store()->read(kKey);
}

ui::Future<void> SecureTokenStore::write(const std::string& token) {
    return store()->write(kKey, token);
}

ui::Future<void> SecureTokenStore::remove() {
    return store()->remove(kKey);
}

}  // namespace hv
