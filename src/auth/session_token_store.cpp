#include "src/auth/session_token_store.h"

#include "src/config/key_value_store.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/platform/secure_store.h"

namespace hv {

namespace {

// The coroutines hold what they use by value: the token store may go before they finish.

ui::Future<void> forgetMark(KeyValueStore* marks) {
    // The storage is loaded at start-up, before any session change.
    if (marks == nullptr || !marks->readSync(SecureTokenStore::kStaleKey)) co_return;
    bool removed = true;
    try {
        auto removing = marks->remove(SecureTokenStore::kStaleKey);
        co_await removing;
    } catch (...) {
        removed = false;
    }
    // The mark staying only means that the next restart asks for a sign-in again.
    if (!removed) ui::debugLog("[auth] The mark of a stale session token could not be removed.");
}

ui::Future<std::optional<std::string>> readToken(std::shared_ptr<ui::SecureStore> store,
                                                 KeyValueStore* marks) {
    std::optional<std::string> mark;
    if (marks != nullptr) {
        auto stale = marks->read(SecureTokenStore::kStaleKey);
        mark = co_await stale;
    }
    if (!mark) {
        auto read = store->read(SecureTokenStore::kKey);
        co_return co_await read;
    }
    // A token that should have been deleted: never restored, and deleted now if the store lets us.
    bool removed = true;
    try {
        auto removing = store->remove(SecureTokenStore::kKey);
        co_await removing;
    } catch (...) {
        removed = false;
    }
    if (removed) {
        auto forgotten = forgetMark(marks);
        co_await forgotten;
    }
    co_return std::nullopt;
}

ui::Future<void> writeToken(std::shared_ptr<ui::SecureStore> store, KeyValueStore* marks, std::string token) {
    auto written = store->write(SecureTokenStore::kKey, token);
    co_await written;
    auto forgotten = forgetMark(marks);
    co_await forgotten;
}

ui::Future<void> removeToken(std::shared_ptr<ui::SecureStore> store, KeyValueStore* marks) {
    std::exception_ptr failure;
    try {
        auto removing = store->remove(SecureTokenStore::kKey);
        co_await removing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        auto forgotten = forgetMark(marks);
        co_await forgotten;
        co_return;
    }
    if (marks != nullptr) {
        bool marked = true;
        try {
            auto marking = marks->write(SecureTokenStore::kStaleKey, "1");
            co_await marking;
        } catch (...) {
            marked = false;
        }
        if (!marked)
            ui::debugLog(
                "[auth] A session token that could not be deleted could not be marked stale either.");
    }
    std::rethrow_exception(failure);
}

}  // namespace

SecureTokenStore::SecureTokenStore(std::shared_ptr<ui::SecureStore> store,
                                   std::function<KeyValueStore*()> marks)
    : store_(std::move(store)), marks_(std::move(marks)) {}

std::shared_ptr<ui::SecureStore> SecureTokenStore::store() const {
    return store_ ? store_ : ui::defaultSecureStore();
}

ui::Future<std::optional<std::string>> SecureTokenStore::read() {
    return readToken(store(), marks());
}

ui::Future<void> SecureTokenStore::write(const std::string& token) {
    return writeToken(store(), marks(), token);
}

ui::Future<void> SecureTokenStore::remove() {
    return removeToken(store(), marks());
}

}  // namespace hv
