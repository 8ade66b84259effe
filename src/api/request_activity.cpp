#include "src/api/request_activity.h"

namespace hv {

// A reveal boundary that goes away while told of a change removes its listener; it must not be called.
RequestActivity::RequestActivity() : listeners_("[api] a request-activity listener failed: ", true) {}

std::int64_t RequestActivity::begin() {
    const std::int64_t id = ++lastId_;
    pending_.insert(id);
    changed();
    return id;
}

void RequestActivity::end(std::int64_t id) {
    if (pending_.erase(id) == 0) return;
    changed();
}

bool RequestActivity::hasPendingAfter(std::int64_t mark) const {
    return !pending_.empty() && *pending_.rbegin() > mark;
}

void RequestActivity::changed() {
    pendingCount_.setValue(static_cast<std::int64_t>(pending_.size()));
    revision_.setValue(revision_.value() + 1);
    listeners_.notify();
}

RequestActivity& requestActivity() {
    static auto* activity = new RequestActivity();
    return *activity;
}

}  // namespace hv
