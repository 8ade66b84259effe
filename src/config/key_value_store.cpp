#include "src/config/key_value_store.h"

#include "toolkit/core/guard.h"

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
    const auto found = values.find(key);
    const bool changes = found == values.end() || found->second != value;
    values[key] = value;
    ++writeCount;
    if (changes) this->changed(key);
    touched(key);
    return ui::Future<void>::value();
}

ui::Future<void> MemoryKeyValueStore::remove(const std::string& key) {
    if (failWrites) return ui::Future<void>::error(std::runtime_error("remove failed: " + key));
    if (values.erase(key) != 0) this->changed(key);
    touched(key);
    return ui::Future<void>::value();
}

ui::Remover MemoryKeyValueStore::listen(const std::string& key, std::function<void()> callback) {
    const int id = listeners_->nextId++;
    listeners_->byKey[key].emplace_back(id, std::move(callback));
    return [weak = std::weak_ptr<Listeners>(listeners_), key, id] {
        const auto listeners = weak.lock();
        if (!listeners) return;
        const auto found = listeners->byKey.find(key);
        if (found == listeners->byKey.end()) return;
        std::erase_if(found->second, [id](const auto& entry) { return entry.first == id; });
        if (found->second.empty()) listeners->byKey.erase(found);
    };
}

bool MemoryKeyValueStore::hasListeners(const std::string& key) const {
    return listeners_->byKey.count(key) != 0;
}

void MemoryKeyValueStore::touched(const std::string& key) {
    const auto found = listeners_->byKey.find(key);
    if (found == listeners_->byKey.end()) return;
    const auto entries = found->second;  // a callback may add or remove callbacks
    for (const auto& [id, callback] : entries) {
        ui::runGuarded("while running a memory store callback", callback);
    }
}

ui::Remover MemoryKeyValueStore::watch(const std::string& key, std::function<void()> listener) {
    auto watcher = std::make_shared<Watcher>(Watcher{key, std::move(listener)});
    watchers_->push_back(watcher);
    return [weak = std::weak_ptr(watchers_), watcher] {
        watcher->removed = true;
        if (auto watchers = weak.lock()) std::erase(*watchers, watcher);
    };
}

void MemoryKeyValueStore::changed(const std::string& key) {
    const auto copy = *watchers_;
    for (const auto& watcher : copy) {
        if (!watcher->removed && watcher->key == key) watcher->listener();
    }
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
