#pragma once
// An ordered set of listeners, as used by the API client's notifications and the change-event
// channels. Adding returns a remover (calling it again does nothing). A notification goes over a copy
// of the set taken when it starts, in registration order: a listener added meanwhile is first called
// at the next notification, and every listener present at the start is called once; a set made with
// `skipRemovedMeanwhile` skips instead a listener removed by one called before it.
//
// Each listener runs inside its own guard: a listener that throws is logged with the set's prefix and
// the others still run, so a listener can never change the outcome of the request or write that
// raised the notification.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/listenable.h"

namespace hv {

template <class... Args>
class ListenerSet {
public:
    using Listener = std::function<void(Args...)>;

    // `failurePrefix` starts the debug line written when a listener throws, for example
    // "[economy] an invalidation listener failed: ".
    explicit ListenerSet(std::string failurePrefix, bool skipRemovedMeanwhile = false)
        : failurePrefix_(std::move(failurePrefix)),
          skipRemoved_(skipRemovedMeanwhile),
          entries_(std::make_shared<Entries>()) {}
    ListenerSet(const ListenerSet&) = delete;
    ListenerSet& operator=(const ListenerSet&) = delete;

    [[nodiscard]] ui::Remover add(Listener listener) {
        auto entry = std::make_shared<Entry>(Entry{std::move(listener), false});
        entries_->push_back(entry);
        std::weak_ptr<Entries> weakEntries = entries_;
        std::weak_ptr<Entry> weakEntry = entry;
        return [weakEntries, weakEntry] {
            auto entry = weakEntry.lock();
            if (!entry || entry->removed) return;
            entry->removed = true;
            if (auto entries = weakEntries.lock()) std::erase(*entries, entry);
        };
    }

    void notify(const Args&... args) const {
        if (entries_->empty()) return;
        const Entries snapshot = *entries_;
        for (const auto& entry : snapshot) {
            if (skipRemoved_ && entry->removed) continue;
            try {
                entry->listener(args...);
            } catch (...) {
                ui::debugLog(failurePrefix_ + ui::describeException(std::current_exception()));
            }
        }
    }

    std::size_t size() const { return entries_->size(); }
    bool empty() const { return entries_->empty(); }
    void clear() {
        for (auto& entry : *entries_) entry->removed = true;
        entries_->clear();
    }

private:
    struct Entry {
        Listener listener;
        bool removed;
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    std::string failurePrefix_;
    bool skipRemoved_;
    std::shared_ptr<Entries> entries_;
};

}  // namespace hv
