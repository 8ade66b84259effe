#include "src/config/key_value_store.h"

#include <memory>
#include <vector>

namespace hv {

std::optional<std::string> MemoryKeyValueStore::read(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

ui::Future<void> MemoryKeyValueStore::write(std::string key, std::string text) {
    const auto found = values_.find(key);
    const bool changed = found == values_.end() || found->second != text;
    values_.insert_or_assign(key, std::move(text));
    if (changed) {
        const auto watchers = listeners_.find(key);
        if (watchers != listeners_.end()) {
            // Over a copy: a listener may end its own watch or another.
            std::vector<int> ids;
            for (const auto& [id, listener] : watchers->second) ids.push_back(id);
            for (int id : ids) {
                const auto still = listeners_.find(key);
                if (still == listeners_.end()) break;
                const auto listener = still->second.find(id);
                if (listener != still->second.end()) {
                    const std::function<void()> call = listener->second;
                    call();
                }
            }
        }
    }
    return ui::Future<void>::value();
}

ui::Remover MemoryKeyValueStore::watch(const std::string& key, std::function<void()> listener) {
    const int id = nextListener_++;
    listeners_[key].emplace(id, std::move(listener));
    auto active = std::make_shared<bool>(true);
    return [this, alive = liveness_.token(), key, id, active] {
        if (!alive || !*active) return;
        *active = false;
        const auto found = listeners_.find(key);
        if (found == listeners_.end()) return;
        found->second.erase(id);
        if (found->second.empty()) listeners_.erase(found);
    };
}

}  // namespace hv
