#pragma once
// The page frame of the desktop window: the child fills the window and the caption buttons sit over
// its top right corner.
//
//   make<DesktopWindowFrame>({.child = shell});

#include "toolkit/views/view.h"

namespace hv {

struct DesktopWindowFrameProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class DesktopWindowFrame final : public ui::StatelessView {
public:
    using Props = DesktopWindowFrameProps;
    explicit DesktopWindowFrame(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;

private:
    Props props_;
};

}  // namespace hv
