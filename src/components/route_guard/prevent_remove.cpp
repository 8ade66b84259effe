#include "src/components/route_guard/prevent_remove.h"

#include <algorithm>
#include <vector>

#include "src/nav/route_guards.h"
#include "src/nav/route_scope.h"
#include "src/nav/stack_entry.h"
#include "toolkit/core/liveness.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

// The entries PreventRemove views are registered on, by guard token. Entries are held weakly: a page
// that is gone holds nothing.
struct GuardedEntry {
    std::uint64_t token;
    std::weak_ptr<StackEntry> entry;
};

std::vector<GuardedEntry>& guardedEntries() {
    static std::vector<GuardedEntry> entries;
    return entries;
}

void rememberEntry(std::uint64_t token, const std::shared_ptr<StackEntry>& entry) {
    auto& entries = guardedEntries();
    std::erase_if(entries, [&](const GuardedEntry& e) { return e.token == token || e.entry.expired(); });
    if (entry) entries.push_back({token, entry});
}

class PreventRemoveState final : public ui::State<PreventRemove> {
public:
    void didChangeDependencies() override {
        const HvRouteScope* scope = HvRouteScope::maybeOf(context());
        const std::shared_ptr<StackEntry> found = scope ? scope->entry() : nullptr;
        const std::shared_ptr<StackEntry> current = entry_.lock();
        if (found != current) {
            if (current) RouteGuards::removeGuard(*current, token_);
            entry_ = found;
            rememberEntry(token_, found);
        }
        synchronise();
    }
    void didUpdateView(const PreventRemove&) override { synchronise(); }
    void dispose() override {
        liveness_.kill();
        if (const auto entry = entry_.lock()) RouteGuards::removeGuard(*entry, token_);
        rememberEntry(token_, nullptr);
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        return view().props().child ? view().props().child : ui::SizedBox::shrink();
    }

private:
    void synchronise() {
        const auto entry = entry_.lock();
        if (!entry) return;
        RouteGuards::registerGuard(*entry, token_, view().props().prevent,
                                   [this, alive = liveness_.token()](std::shared_ptr<NavigationAction> action) {
                                       if (!alive || !mounted()) return;
                                       if (const auto& onPrevented = view().props().onPrevented) {
                                           onPrevented(std::move(action));
                                       }
                                   });
    }

    const std::uint64_t token_ = RouteGuards::newToken();
    std::weak_ptr<StackEntry> entry_;
    ui::Liveness liveness_;
};

}  // namespace

std::unique_ptr<ui::StateBase> PreventRemove::createState() const {
    return std::make_unique<PreventRemoveState>();
}

bool anyPageHoldsUnsavedChanges() {
    auto& entries = guardedEntries();
    std::erase_if(entries, [](const GuardedEntry& e) { return e.entry.expired(); });
    return std::any_of(entries.begin(), entries.end(), [](const GuardedEntry& e) {
        const auto entry = e.entry.lock();
        return entry && RouteGuards::holdsUnsavedChanges(*entry);
    });
}

}  // namespace hv
