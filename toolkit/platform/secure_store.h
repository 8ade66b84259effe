#pragma once
// The platform's secure credential store: one text value per key, kept by the system (the Secret
// Service on Linux, the Credential Manager on Windows, the Keychain on macOS).
//
// Values are secrets: nothing here logs them or puts them into error messages. The real store never
// falls back to a plain-text file; when the system has no backend every call fails with
// SecureStoreError::Kind::noBackend and callers decide what "no store" means for them.
//
//   auto store = ui::defaultSecureStore();
//   co_await store->write("hv.auth.kratosSessionToken", token);
//   std::optional<std::string> back = co_await store->read("hv.auth.kratosSessionToken");

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "toolkit/core/future.h"

namespace ui {

class SecureStoreError : public std::runtime_error {
public:
    enum class Kind { noBackend, accessDenied, other };
    SecureStoreError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class SecureStore {
public:
    virtual ~SecureStore() = default;
    // The stored value, or nullopt when the key holds nothing.
    virtual Future<std::optional<std::string>> read(const std::string& key) = 0;
    virtual Future<void> write(const std::string& key, const std::string& value) = 0;
    // Removing a key that holds nothing succeeds.
    virtual Future<void> remove(const std::string& key) = 0;
};

// An in-memory store for tests: values live in the object; failures can be scripted per operation.
class MemorySecureStore final : public SecureStore {
public:
    Future<std::optional<std::string>> read(const std::string& key) override;
    Future<void> write(const std::string& key, const std::string& value) override;
    Future<void> remove(const std::string& key) override;

    // When set, every call of that kind fails with this error until it is cleared.
    std::optional<SecureStoreError> failReads;
    std::optional<SecureStoreError> failWrites;
    std::optional<SecureStoreError> failRemoves;

    const std::map<std::string, std::string>& values() const { return values_; }
    int writeCount() const { return writes_; }

private:
    std::map<std::string, std::string> values_;
    int writes_ = 0;
};

// The system store through QtKeychain under the service name `service`; needs a Qt application and
// completes on the UI thread.
std::shared_ptr<SecureStore> makeKeychainSecureStore(const std::string& service);

// The process-wide store, created on first use (the system store under the service "Hoopvale").
// Tests replace it with setDefaultSecureStore (nullptr restores the system store on next use).
std::shared_ptr<SecureStore> defaultSecureStore();
void setDefaultSecureStore(std::shared_ptr<SecureStore> store);

}  // namespace ui
