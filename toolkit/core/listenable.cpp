#include "toolkit/core/listenable.h"

#include <algorithm>

#include "toolkit/core/guard.h"

namespace ui {

ChangeNotifier::ChangeNotifier() : registry_(std::make_shared<Registry>()) {}

ChangeNotifier::~ChangeNotifier() {
    for (auto& entry : registry_->entries) entry->removed = true;
}

Remover ChangeNotifier::addListener(std::function<void()> listener) {
    if (disposed_) return [] {};
    auto entry = std::make_shared<Entry>(Entry{std::move(listener), false});
    registry_->entries.push_back(entry);
    std::weak_ptr<Registry> weakRegistry = registry_;
    std::weak_ptr<Entry> weakEntry = entry;
    return [weakRegistry, weakEntry] {
        auto entry = weakEntry.lock();
        if (!entry || entry->removed) return;
        entry->removed = true;
        if (auto registry = weakRegistry.lock()) std::erase(registry->entries, entry);
    };
}

bool ChangeNotifier::hasListeners() const { return !registry_->entries.empty(); }

void ChangeNotifier::dispose() {
    disposed_ = true;
    for (auto& entry : registry_->entries) entry->removed = true;
    registry_->entries.clear();
}

void ChangeNotifier::notifyListeners() {
    if (disposed_ || registry_->entries.empty()) return;
    const auto snapshot = registry_->entries;
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        runGuarded("while notifying listeners", entry->callback);
    }
}

namespace {
class MergedListenable final : public Listenable {
public:
    explicit MergedListenable(std::vector<std::shared_ptr<Listenable>> parts) : parts_(std::move(parts)) {}

    Remover addListener(std::function<void()> listener) override {
        auto shared = std::make_shared<std::function<void()>>(std::move(listener));
        std::vector<Remover> removers;
        for (auto& part : parts_) {
            if (part) removers.push_back(part->addListener([shared] { (*shared)(); }));
        }
        return [removers = std::move(removers), done = std::make_shared<bool>(false)] {
            if (*done) return;
            *done = true;
            for (auto& remove : removers) remove();
        };
    }

private:
    std::vector<std::shared_ptr<Listenable>> parts_;
};
}  // namespace

std::shared_ptr<Listenable> Listenable::merge(std::vector<std::shared_ptr<Listenable>> parts) {
    return std::make_shared<MergedListenable>(std::move(parts));
}

}  // namespace ui
