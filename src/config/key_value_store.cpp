#include "src/config/key_value_store.h"

#include <vector>

namespace hv {

ui::Future<std::optional<std::string>> MemoryKeyValueStore::read(std::string key) {
    return ui::Future<std::optional<std::string>>::value(readSync(key));
}

std::optional<std::string> MemoryKeyValueStore::readSync(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

ui::Future<void> MemoryKeyValueStore::write(std::string key, std::string value) {
    auto [entry, added] = values_.try_emplace(key, value);
    if (added || entry->second != value) {
        entry->second = std::move(value);
        changed(key);
    }
    return ui::Future<void>::value();
}

ui::Future<void> MemoryKeyValueStore::remove(std::string key) {
    if (values_.erase(key) != 0) changed(key);
    return ui::Future<void>::value();
}

ui::Future<void> MemoryKeyValueStore::warmUp() {
    return ui::Future<void>::value();
}

ui::Remover MemoryKeyValueStore::watch(std::string key, std::function<void()> listener) {
    auto shared = std::make_shared<std::function<void()>>(std::move(listener));
    watchers_->emplace(key, shared);
    std::weak_ptr<std::function<void()>> weakEntry = shared;
    std::weak_ptr<Watchers> weakWatchers = watchers_;
    return [weakWatchers, key = std::move(key), weakEntry] {
        auto entry = weakEntry.lock();
        auto watchers = weakWatchers.lock();
        if (!entry || !watchers) return;
        auto [from, to] = watchers->equal_range(key);
        for (auto it = from; it != to; ++it) {
            if (it->second == entry) {
                watchers->erase(it);
                return;
            }
        }
    };
}

void MemoryKeyValueStore::changed(const std::string& key) {
    std::vector<std::shared_ptr<std::function<void()>>> listeners;
    auto [from, to] = watchers_->equal_range(key);
    for (auto it = from; it != to; ++it) listeners.push_back(it->second);
    for (const auto& listener : listeners) (*listener)();
}

KeyValueStore& HvStorage::store() {
    static auto* store = new MemoryKeyValueStore();  // lives for the whole run
    return *store;
}

}  // namespace hv
