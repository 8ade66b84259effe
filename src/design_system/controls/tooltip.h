#pragma once
// HvTooltip: shows built content beside its child after the pointer rests on the child for `delay`, only
// while `enabled` says so, and hides it when the pointer leaves (or the controller asks). The content
// is laid out by the tooltip's own slotted box and painted under the anchor without changing the
// anchor's size, and it never takes pointer input.
//
//   ui::make<HvTooltip>({.child = label, .message = "Full name", .delay = ui::milliseconds(350)});

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/view.h"

namespace hv {

// Shows or hides the tooltips it is given to.
class HvTooltipController final : public ui::ChangeNotifier {
public:
    bool showing() const { return showing_; }
    void show() { set(true); }
    void hide() { set(false); }

private:
    void set(bool on) {
        if (showing_ == on) return;
        showing_ = on;
        notifyListeners();
    }
    bool showing_ = false;
};

struct HvTooltipProps {
    ui::ViewPtr child = nullptr;
    // The content; absent: `message` as plain text.
    std::function<ui::ViewPtr(ui::BuildContext&)> contentBuilder = nullptr;
    std::optional<std::string> message = std::nullopt;
    // Asked when the delay has passed; the tooltip shows only while it answers true.
    std::function<bool()> enabled = nullptr;
    ui::Duration delay = ui::milliseconds(500);
    std::shared_ptr<HvTooltipController> controller = nullptr;
    ui::Key key = {};
};

class HvTooltip final : public ui::StatefulView {
public:
    using Props = HvTooltipProps;
    explicit HvTooltip(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
