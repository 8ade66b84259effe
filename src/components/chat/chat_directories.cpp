#include "src/components/chat/chat_directories.h"

#include <algorithm>

#include "toolkit/core/scheduler.h"

namespace hv {

ManagerDirectory& ManagerDirectory::instance() {
    static auto* directory = new ManagerDirectory();
    return *directory;
}

void ManagerDirectory::remember(ChatManager manager) {
    if (manager.id.empty()) return;
    const std::string id = manager.id;
    profiles_[id] = Entry{std::move(manager), ui::nowMs(), ++counter_};
    while (profiles_.size() > kManagerDirectoryLimit) {
        const auto oldest = std::min_element(profiles_.begin(), profiles_.end(),
                                             [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
        profiles_.erase(oldest);
    }
    notifyListeners();
}

std::optional<ChatManager> ManagerDirectory::profileOf(const std::string& userId) const {
    const auto found = profiles_.find(userId);
    return found == profiles_.end() ? std::nullopt : std::optional(found->second.manager);
}

void ManagerDirectory::clear() {
    profiles_.clear();
    notifyListeners();
}

ChatManagersSelector::ChatManagersSelector(ManagerDirectory& directory) : directory_(directory) {
    stopListening_ = directory_.addListener([this] { resolve(); });
}

ChatManagersSelector::~ChatManagersSelector() {
    if (stopListening_) stopListening_();
}

void ChatManagersSelector::select(std::vector<std::string> userIds) {
    ids_ = std::move(userIds);
    resolve();
}

std::optional<ChatManager> ChatManagersSelector::profileOf(const std::string& userId) const {
    const auto found = resolved_.find(userId);
    return found == resolved_.end() ? std::nullopt : std::optional(found->second);
}

void ChatManagersSelector::resolve() {
    std::map<std::string, ChatManager> next;
    for (const auto& id : ids_) {
        if (auto profile = directory_.profileOf(id)) next[id] = *profile;
    }
    if (next == resolved_) return;
    resolved_ = std::move(next);
    notifyListeners();
}

void ChatManagersSelector::dispose() {
    if (stopListening_) stopListening_();
    stopListening_ = nullptr;
    ui::ChangeNotifier::dispose();
}

}  // namespace hv
