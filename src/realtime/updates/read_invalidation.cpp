#include "src/realtime/updates/read_invalidation.h"

#include <algorithm>
#include <memory>

#include "src/api/api_client.h"
#include "src/realtime/state_events.h"
#include "toolkit/core/guard.h"

namespace hv {

namespace {

struct RenameListeners {
    struct Entry {
        std::uint64_t id;
        std::function<void()> callback;
    };
    std::vector<Entry> entries;
    std::uint64_t nextId = 0;
};

RenameListeners& renameListeners() {
    static auto* listeners = new RenameListeners();  // lives for the whole run
    return *listeners;
}

void invalidate(const std::vector<std::string>& prefixes, bool rename) {
    if (!prefixes.empty()) apiClient().invalidate(prefixes);
    if (!rename) return;
    const auto copy = renameListeners().entries;
    for (const auto& entry : copy) {
        const auto& now = renameListeners().entries;
        if (std::none_of(now.begin(), now.end(), [&](const auto& e) { return e.id == entry.id; })) continue;
        ui::runGuarded("while running a rename listener", entry.callback);
    }
}

}  // namespace

std::vector<std::string> statePathPrefixesOfEvents(const std::vector<std::string>& events) {
    std::vector<std::string> prefixes;
    for (const std::string& event : events) {
        for (std::string_view prefix : statePathPrefixesOf(event)) {
            if (std::find(prefixes.begin(), prefixes.end(), prefix) == prefixes.end())
                prefixes.emplace_back(prefix);
        }
    }
    return prefixes;
}

void invalidateReadsForStateEvents(std::string_view event) {
    std::vector<std::string> prefixes;
    for (std::string_view prefix : statePathPrefixesOf(event)) prefixes.emplace_back(prefix);
    invalidate(prefixes, isRenameEvent(event));
}

void invalidateReadsForStateEvents(const std::vector<std::string>& events) {
    const bool rename =
        std::any_of(events.begin(), events.end(), [](const std::string& e) { return isRenameEvent(e); });
    invalidate(statePathPrefixesOfEvents(events), rename);
}

ui::Remover addRenameListener(std::function<void()> listener) {
    auto& listeners = renameListeners();
    const std::uint64_t id = ++listeners.nextId;
    listeners.entries.push_back({id, std::move(listener)});
    return [id] { std::erase_if(renameListeners().entries, [id](const auto& e) { return e.id == id; }); };
}

}  // namespace hv
