#include "src/realtime/unread_count.h"

#include <limits>

namespace hv {

void UnreadCount::adjust(std::int64_t delta) {
    if (delta == 0) return;
    const std::int64_t current = value();
    std::int64_t next = 0;
    if (__builtin_add_overflow(current, delta, &next))
        next = delta > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
    setValue(next < 0 ? 0 : next);
}

ui::Remover UnreadCount::listen(std::function<void(std::int64_t)> callback) {
    return addListener([this, callback = std::move(callback)] { callback(value()); });
}

UnreadCount& unreadCount() {
    static auto* count = new UnreadCount();  // lives for the whole run
    return *count;
}

}  // namespace hv
