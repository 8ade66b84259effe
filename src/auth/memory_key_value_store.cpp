#include "src/auth/memory_key_value_store.h"

#include <algorithm>

#include "toolkit/core/guard.h"

namespace hv {

MemoryKeyValueStore::MemoryKeyValueStore(std::map<std::string, std::string> initial)
    : values_(std::move(initial)) {}

std::optional<std::string> MemoryKeyValueStore::read(const std::string& key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

ui::Future<void> MemoryKeyValueStore::write(const std::string& key, std::string value) {
    values_[key] = std::move(value);
    notify(key);
    return ui::Future<void>::value();
}

ui::Future<void> MemoryKeyValueStore::remove(const std::string& key) {
    values_.erase(key);
    notify(key);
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
        auto& entries = found->second;
        entries.erase(
            std::remove_if(entries.begin(), entries.end(), [id](const auto& e) { return e.first == id; }),
            entries.end());
        if (entries.empty()) listeners->byKey.erase(found);
    };
}

bool MemoryKeyValueStore::hasListeners(const std::string& key) const {
    return listeners_->byKey.count(key) != 0;
}

void MemoryKeyValueStore::notify(const std::string& key) {
    const auto found = listeners_->byKey.find(key);
    if (found == listeners_->byKey.end()) return;
    const auto entries = found->second;  // a callback may add or remove callbacks
    for (const auto& [id, callback] : entries) {
        ui::runGuarded("while running a memory store callback", callback);
    }
}

}  // namespace hv
