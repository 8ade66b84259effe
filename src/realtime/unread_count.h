#pragma once
// The one app-wide count of unread notifications: the shell's notification menu sets it from the
// server's answer, the notifications screen adjusts it, and views watch it as an observable value.

#include <cstdint>
#include <functional>

#include "toolkit/core/listenable.h"

namespace hv {

class UnreadCount : public ui::ValueNotifier<std::int64_t> {
public:
    UnreadCount() : ui::ValueNotifier<std::int64_t>(0) {}
    // Adds `delta`, never going below 0; listeners hear only of a real change.
    void adjust(std::int64_t delta);
    // Calls `callback` with the value after every change; returns its remover.
    [[nodiscard]] ui::Remover listen(std::function<void(std::int64_t)> callback);
};

// The process-wide count, created on first use.
UnreadCount& unreadCount();

}  // namespace hv
