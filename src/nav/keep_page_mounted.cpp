#include "src/nav/keep_page_mounted.h"

#include <memory>

#include "src/nav/page_holds.h"
#include "src/nav/route_scope.h"
#include "src/nav/stack_entry.h"
#include "toolkit/views/element.h"
#include "toolkit/views/layout.h"

namespace hv {

namespace {

class KeepPageMountedState final : public ui::State<KeepPageMounted> {
public:
    void didChangeDependencies() override {
        // Looked up without a dependency: the page a view belongs to does not change under it.
        const HvRouteScope* scope = context().getInheritedViewOfExactType<HvRouteScope>();
        const std::shared_ptr<StackEntry> found = scope ? scope->entry() : nullptr;
        const std::shared_ptr<StackEntry> current = entry_.lock();
        if (found != current) {
            if (current) setPageHold(*current, token_, false);
            entry_ = found;
        }
        apply();
    }
    void didUpdateView(const KeepPageMounted& oldView) override {
        if (oldView.props().hold != view().props().hold) apply();
    }
    void dispose() override {
        if (const auto entry = entry_.lock()) setPageHold(*entry, token_, false);
    }
    ui::ViewPtr build(ui::BuildContext&) override {
        return view().props().child ? view().props().child : ui::SizedBox::shrink();
    }

private:
    void apply() {
        if (const auto entry = entry_.lock()) setPageHold(*entry, token_, view().props().hold);
    }

    const std::uint64_t token_ = newPageHoldToken();
    std::weak_ptr<StackEntry> entry_;
};

}  // namespace

std::unique_ptr<ui::StateBase> KeepPageMounted::createState() const {
    return std::make_unique<KeepPageMountedState>();
}

}  // namespace hv
