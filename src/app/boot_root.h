#pragma once
// The root view the client shows until the app's own root view and its gate exist: the desktop window
// frame (caption buttons, and a title strip that drags and maximises the window) over the splash's
// resting frame, with the animated boot splash on top while it plays. It owns the boot logo
// transition and provides it to the tree; it marks the transition ready after its first frame and,
// without a splash, finishes it at once and removes the native splash after its first frame.
//
//   window.setRootView(ui::make<BootRoot>({.showSplash = decideBootSplash(store, now)}));

#include "toolkit/views/view.h"

namespace hv {

struct BootRootProps {
    bool showSplash = true;
    ui::Key key = {};
};

class BootRoot final : public ui::StatefulView {
public:
    using Props = BootRootProps;
    explicit BootRoot(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
