#pragma once
// HvTabPin: the small toggle a hub tab carries to pin its screen to the sidebar. It stays out of the
// way: shown while its tab is hovered or focused, and always while pinned or hovered itself; never when
// not available. It grows and shrinks over 350 ms (at once with animations disabled).
//
//   ui::make<HvTabPin>({.pinned = isPinned, .onToggle = toggle, .label = translate("shared.pin")});

#include <functional>
#include <string>

#include "toolkit/views/view.h"

namespace hv {

struct HvTabPinProps {
    bool pinned = false;
    // Absent: shown by the same rules but not pressable.
    std::function<void()> onToggle = nullptr;
    std::string label = {};
    bool available = true;
    ui::Key key = {};
};

class HvTabPin final : public ui::StatefulView {
public:
    using Props = HvTabPinProps;
    explicit HvTabPin(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
