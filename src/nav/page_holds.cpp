#include "src/nav/page_holds.h"

#include "src/nav/stack_controller.h"
#include "src/nav/stack_entry.h"

namespace hv {

std::uint64_t newPageHoldToken() {
    static std::uint64_t counter = 0;
    return ++counter;
}

void setPageHold(StackEntry& entry, std::uint64_t token, bool hold) {
    if (hold) {
        entry.pageHolders_.insert(token);
    } else {
        entry.pageHolders_.erase(token);
    }
    const bool keep = !entry.pageHolders_.empty();
    if (keep == entry.keepMounted_.value()) return;
    entry.keepMounted_.setValue(keep);
    auto& changed = pageHoldsChanged();
    changed.setValue(changed.value() + 1);
}

bool pageIsHeld(const StackEntry& entry) {
    if (entry.keepMounted().value()) return true;
    if (const auto& child = entry.child()) {
        for (const auto& nested : child->entries()) {
            if (pageIsHeld(*nested)) return true;
        }
    }
    return false;
}

ui::ValueNotifier<std::int64_t>& pageHoldsChanged() {
    static ui::ValueNotifier<std::int64_t> notifier(0);
    return notifier;
}

}  // namespace hv
