#pragma once
// RevealHold keeps the nearest reveal container (a screen's reveal boundary or a panel body) from
// revealing while its flag is set: content that is still loading holds the reveal back. The hold
// follows the scope it is under (moving under another container releases the old hold and takes a new
// one) and ends when the flag turns false or the view leaves the tree. Without a scope it does nothing.
//
//   ui::make<RevealHold>({.hold = loading, .child = spinner});

#include "toolkit/views/view.h"

namespace hv {

struct RevealHoldProps {
    bool hold = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class RevealHold final : public ui::StatefulView {
public:
    using Props = RevealHoldProps;
    explicit RevealHold(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
