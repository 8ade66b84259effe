#include "src/design_system/motion/reveal_hold.h"

#include "src/design_system/motion/reveal_scope.h"
#include "toolkit/views/layout.h"

namespace hv {

namespace {

class RevealHoldState final : public ui::State<RevealHold> {
public:
    void didChangeDependencies() override {
        const RevealScopeData* data = RevealScope::maybeOf(context());
        source_ = data ? data->takeHold : nullptr;
        sync();
    }
    void didUpdateView(const RevealHold& oldView) override {
        if (oldView.props().hold != view().props().hold) sync();
    }
    void dispose() override { release(); }
    ui::ViewPtr build(ui::BuildContext&) override {
        return view().props().child ? view().props().child : ui::SizedBox::shrink();
    }

private:
    // Holds through the scope's current take-hold operation while the flag is set.
    void sync() {
        const auto target = view().props().hold ? source_ : nullptr;
        if (target == held_) return;
        release();
        held_ = target;
        if (held_ && *held_) release_ = (*held_)();
    }
    void release() {
        if (auto release = std::exchange(release_, nullptr)) release();
        held_.reset();
    }

    std::shared_ptr<const RevealTakeHold> source_;
    std::shared_ptr<const RevealTakeHold> held_;
    RevealRelease release_;
};

}  // namespace

std::unique_ptr<ui::StateBase> RevealHold::createState() const {
    return std::make_unique<RevealHoldState>();
}

}  // namespace hv
