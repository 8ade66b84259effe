#pragma once
// Whether the pointer device in scope can hover. HvHoverCapability publishes a notifier for a subtree
// (the shell sets it from the pointer devices it has seen); without one the default notifier applies,
// which says true (a desktop client with a mouse) until the application changes it.
//
//   if (hasHoverOf(context)) ...   // rebuilds when the notifier in scope changes value

#include <memory>

#include "toolkit/core/listenable.h"
#include "toolkit/views/view.h"

namespace hv {

struct HvHoverCapabilityProps {
    std::shared_ptr<ui::ValueNotifier<bool>> canHover = nullptr;
    ui::ViewPtr child = nullptr;
    ui::Key key = {};
};

class HvHoverCapability final : public ui::StatelessView {
public:
    using Props = HvHoverCapabilityProps;
    explicit HvHoverCapability(Props p) : StatelessView(p.key), props_(std::move(p)) {}
    ui::ViewPtr build(ui::BuildContext& context) const override;
    // The notifier used where no HvHoverCapability is above.
    static const std::shared_ptr<ui::ValueNotifier<bool>>& defaultNotifier();

private:
    Props props_;
};

// The value of the nearest hover-capability notifier (the default one without a scope), with a
// dependency that rebuilds the context when the value changes.
bool hasHoverOf(ui::BuildContext& context);

}  // namespace hv
