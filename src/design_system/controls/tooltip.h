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

// Tooltips that share a registry exclude each other: showing one hides the one shown before. The
// application root holds one HvTooltipScope, so the whole window shares one registry; views outside
// any scope share a process-wide one.
class HvTooltipRegistry {
public:
    // What a shown tooltip leaves with its registry: how to hide it. Gone with the tooltip.
    using Hide = std::function<void()>;
    static const std::shared_ptr<HvTooltipRegistry>& fallback();
    static std::shared_ptr<HvTooltipRegistry> of(ui::BuildContext& context);
    // Hides the tooltip shown before, if it still lives, and remembers `hide` as the current one.
    void showing(const std::shared_ptr<Hide>& hide);
    // Forgets `hide` when it is the current one.
    void hidden(const std::shared_ptr<Hide>& hide);
    void dismissCurrent();
    bool hasCurrent() const { return !current_.expired(); }

private:
    std::weak_ptr<Hide> current_;
};

struct HvTooltipScopeProps {
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvTooltipScope final : public ui::StatefulView {
public:
    using Props = HvTooltipScopeProps;
    explicit HvTooltipScope(Props p) : StatefulView(p.key), props_(std::move(p)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

// Hides the tooltip shown in `context`'s registry (a press, a drag or Escape starting on something
// that may show one).
void dismissActiveTooltip(ui::BuildContext& context);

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
