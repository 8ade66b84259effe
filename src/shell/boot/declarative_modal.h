#pragma once
// DeclarativeModal: a view that shows a dialog on the root navigator while its owner's flag says so,
// instead of the owner pushing and popping routes. Requests to close from inside the dialog (a tap on
// the barrier when dismissible, Escape, the back action) never remove the route: they call `onClose`,
// and the owner decides by clearing `open`. Later rebuilds of the owner update the open dialog (after
// the frame) without pushing it again. While `busy`, every request to close is ignored.
//
//   make<DeclarativeModal>({.open = renaming, .onClose = [this] { setState([this] { renaming = false; }); },
//                           .builder = [](ui::BuildContext&) { return renameForm(); },
//                           .label = translate("shared.rename"), .width = 560, .id =
//                           "tactic-rename-dialog"});
//
// A route removed from outside while `open` is still set is not lost: a non-dismissible dialog (a
// notice the user must answer) comes back after the frame; a dismissible one tells its owner through
// `onClose`, so an owner that shows a queue moves on to its next item.

#include <functional>
#include <optional>
#include <string>

#include "toolkit/views/view.h"

namespace hv {

struct DeclarativeModalProps {
    bool open = false;
    std::function<void()> onClose = nullptr;
    std::function<ui::ViewPtr(ui::BuildContext&)> builder = nullptr;
    bool dismissible = true;
    bool busy = false;
    std::optional<std::string> label = std::nullopt;
    std::optional<double> width = std::nullopt;
    bool animate = true;
    std::optional<std::string> id = std::nullopt;
    ui::Key key = {};
};

class DeclarativeModal final : public ui::StatefulView {
public:
    using Props = DeclarativeModalProps;
    explicit DeclarativeModal(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
