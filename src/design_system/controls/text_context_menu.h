#pragma once
// The application's text context menu shown for a field: a secondary click in an editable text inside an
// HvTextSelectionScope builds the menu with the scope's builder and lays it over the window's overlay.
// The menu reads the request it serves (what it may offer, the editing commands, how to close itself)
// from the HvTextContextMenuScope above it.
//
//   .onContextMenu = [this](const ui::TextContextMenuRequest& request) {
//       menu_ = showHvTextContextMenu(context(), request);
//   }

#include <functional>
#include <memory>

#include "toolkit/views/editable_text.h"
#include "toolkit/views/inherited.h"

namespace ui {
class OverlayEntry;
}

namespace hv {

struct HvTextContextMenuScopeProps {
    ui::TextContextMenuRequest request{};
    // Takes the menu away (safe to call more than once).
    std::function<void()> close = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvTextContextMenuScope final : public ui::InheritedView {
public:
    using Props = HvTextContextMenuScopeProps;
    explicit HvTextContextMenuScope(Props p)
        : InheritedView(p.key, p.child), request_(std::move(p.request)), close_(std::move(p.close)) {}
    const ui::TextContextMenuRequest& request() const { return request_; }
    void close() const {
        if (close_) close_();
    }
    // A menu is built once per request: dependants never need telling.
    bool updateShouldNotify(const ui::InheritedView&) const override { return false; }
    static const HvTextContextMenuScope* maybeOf(ui::BuildContext& context);

private:
    ui::TextContextMenuRequest request_;
    std::function<void()> close_;
};

// Shows the application's text context menu for `request` when `context` lies inside an
// HvTextSelectionScope, a menu builder is installed and there is an overlay; the menu closes on a press
// outside it. Returns the overlay entry holding the menu (the caller removes it when the field goes),
// or null when nothing was shown.
std::shared_ptr<ui::OverlayEntry> showHvTextContextMenu(ui::BuildContext& context,
                                                         const ui::TextContextMenuRequest& request);

}  // namespace hv
