#pragma once
// Requests in flight, for the loading reveal: every request the client sends counts as one activity
// from its start until it settles, and so does a read that joins a request already in flight or
// retries once. Watchers hear of every change.

#include <cstdint>
#include <functional>
#include <set>

#include "src/api/listener_set.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

class RequestActivity {
public:
    RequestActivity();

    // A new id (ids are positive, strictly increasing and never reused); then the change step.
    std::int64_t begin();
    // Ends an activity; only an id still pending causes the change step.
    void end(std::int64_t id);
    // Counts `future` as one activity until it completes; the same future comes back.
    template <class T>
    ui::Future<T> track(ui::Future<T> future) {
        const std::int64_t id = begin();
        future.onComplete([this, id](const ui::Future<T>&) { end(id); });
        return future;
    }

    ui::Remover addListener(std::function<void()> listener) { return listeners_.add(std::move(listener)); }
    // Whether an activity begun after `mark` (an earlier lastId) is still pending.
    bool hasPendingAfter(std::int64_t mark) const;

    std::int64_t lastId() const { return lastId_; }
    std::int64_t lastToken() const { return lastId_; }
    // Raised by one at every change.
    ui::ValueNotifier<std::int64_t>& revision() { return revision_; }
    // The number of pending activities.
    ui::ValueNotifier<std::int64_t>& pendingCount() { return pendingCount_; }
    ui::ValueNotifier<std::int64_t>& activeCount() { return pendingCount_; }

private:
    void changed();

    std::int64_t lastId_ = 0;
    std::set<std::int64_t> pending_;
    ListenerSet<> listeners_;
    ui::ValueNotifier<std::int64_t> revision_{0};
    ui::ValueNotifier<std::int64_t> pendingCount_{0};
};

// The one request activity, created on first use and never destroyed.
RequestActivity& requestActivity();

// The request activity as the loading reveal asks about it: the mark is the number of the last request
// begun; busy while a request begun after a mark is in flight.
class ApiRevealActivitySource {
public:
    std::int64_t mark() const { return requestActivity().lastId(); }
    // Calls `listener` on every begin and end; returns the operation that removes it.
    ui::Remover listen(std::function<void()> listener) const {
        return requestActivity().addListener(std::move(listener));
    }
    bool busySince(std::int64_t mark) const { return requestActivity().hasPendingAfter(mark); }
};

}  // namespace hv
