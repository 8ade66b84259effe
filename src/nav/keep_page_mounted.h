#pragma once
// Keeps the enclosing page built while another page covers it, as long as `hold` is true: a form with
// unsaved edits wraps itself so that its work survives a page pushed above it.
//
//   make<KeepPageMounted>({.hold = form.isDirty(), .child = formView});
//
// The hold belongs to the stack entry of the nearest route scope; several holders of one entry combine
// and the hold ends when `hold` turns false, the view moves to another page or it leaves the tree.

#include "toolkit/views/view.h"

namespace hv {

struct KeepPageMountedProps {
    bool hold = false;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class KeepPageMounted final : public ui::StatefulView {
public:
    using Props = KeepPageMountedProps;
    explicit KeepPageMounted(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
