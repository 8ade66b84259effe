#include "src/config/key_value_store.h"

#include "src/config/platform_preferences.h"
#include "toolkit/platform/key_value_file.h"

namespace hv {

SharedPreferencesStore::SharedPreferencesStore(std::shared_ptr<ui::KeyValueFile> file) : file_(std::move(file)) {}

ui::Future<void> SharedPreferencesStore::handle() {
    if (file_->isLoaded()) return ui::Future<void>::value();
    if (!pendingLoad_) pendingLoad_ = file_->load();
    return *pendingLoad_;
}

ui::Future<std::optional<std::string>> SharedPreferencesStore::read(const std::string& key) {
    return handle()
        .then([file = file_, key]() -> std::optional<std::string> { return file->getString(key); })
        .catchError([](std::exception_ptr) -> std::optional<std::string> { return std::nullopt; });
}

std::optional<std::string> SharedPreferencesStore::readSync(const std::string& key) {
    return file_->getString(key);
}

ui::Future<void> SharedPreferencesStore::write(const std::string& key, const std::string& value) {
    return handle().then([file = file_, key, value] { return file->setString(key, value); });
}

ui::Future<void> SharedPreferencesStore::remove(const std::string& key) {
    return handle().then([file = file_, key] { return file->remove(key); });
}

ui::Future<void> SharedPreferencesStore::warmUp() {
    return handle();
}

ui::Future<std::optional<std::string>> MemoryKeyValueStore::read(const std::string& key) {
    return ui::Future<std::optional<std::string>>::value(readSync(key));
}

std::optional<std::string> MemoryKeyValueStore::readSync(const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

ui::Future<void> MemoryKeyValueStore::write(const std::string& key, const std::string& value) {
    if (failWrites) return ui::Future<void>::error(std::runtime_error("write failed: " + key));
    values[key] = value;
    ++writeCount;
    return ui::Future<void>::value();
}

ui::Future<void> MemoryKeyValueStore::remove(const std::string& key) {
    if (failWrites) return ui::Future<void>::error(std::runtime_error("remove failed: " + key));
    values.erase(key);
    return ui::Future<void>::value();
}

std::unique_ptr<KeyValueStore> createKeyValueStore() {
    return std::make_unique<SharedPreferencesStore>(platformPreferencesFile());
}

KeyValueStore& HvStorage::store() {
    static KeyValueStore* store = createKeyValueStore().release();
    return *store;
}

ui::Future<void> HvStorage::warmUp() {
    return store().warmUp();
}

}  // namespace hv
