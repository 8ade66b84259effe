#include "src/design_system/motion/reveal_hold.h"

#include <atomic>

#include "toolkit/views/element.h"
#include "toolkit/views/layout.h"

namespace hv {

void RevealHolds::set(std::uint64_t holder, bool hold) {
    if (hold) {
        holders_.insert(holder);
    } else {
        holders_.erase(holder);
    }
    held_.setValue(!holders_.empty());
}

bool RevealHoldScope::updateShouldNotify(const ui::InheritedView& oldView) const {
    return static_cast<const RevealHoldScope&>(oldView).holds_ != holds_;
}

namespace {

std::uint64_t newHolder() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

class RevealHoldState final : public ui::State<RevealHold> {
public:
    void didChangeDependencies() override {
        const RevealHoldScope* scope = context().dependOnInheritedViewOfExactType<RevealHoldScope>();
        std::shared_ptr<RevealHolds> found = scope ? scope->holds() : nullptr;
        if (found != holds_.lock()) {
            release();
            holds_ = found;
        }
        apply();
    }
    void didUpdateView(const RevealHold& oldView) override {
        if (oldView.props().hold != view().props().hold) apply();
    }
    void dispose() override { release(); }
    ui::ViewPtr build(ui::BuildContext&) override {
        return view().props().child ? view().props().child : ui::SizedBox::shrink();
    }

private:
    void apply() {
        if (const auto holds = holds_.lock()) holds->set(holder_, view().props().hold);
    }
    void release() {
        if (const auto holds = holds_.lock()) holds->set(holder_, false);
    }

    const std::uint64_t holder_ = newHolder();
    std::weak_ptr<RevealHolds> holds_;
};

}  // namespace

std::unique_ptr<ui::StateBase> RevealHold::createState() const {
    return std::make_unique<RevealHoldState>();
}

}  // namespace hv
