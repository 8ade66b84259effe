#include "src/design_system/foundation/hover_capability.h"

#include "toolkit/views/inherited.h"
#include "toolkit/views/listenable_builder.h"

namespace hv {

namespace {

class HoverCapabilityScope final : public ui::InheritedView {
public:
    HoverCapabilityScope(std::shared_ptr<ui::ValueNotifier<bool>> notifier, bool value, ui::ViewPtr child)
        : InheritedView({}, std::move(child)), notifier_(std::move(notifier)), value_(value) {}
    const std::shared_ptr<ui::ValueNotifier<bool>>& notifier() const { return notifier_; }
    bool value() const { return value_; }
    bool updateShouldNotify(const ui::InheritedView& oldView) const override {
        const auto& old = static_cast<const HoverCapabilityScope&>(oldView);
        return old.notifier_ != notifier_ || old.value_ != value_;
    }

private:
    std::shared_ptr<ui::ValueNotifier<bool>> notifier_;
    bool value_;
};

}  // namespace

const std::shared_ptr<ui::ValueNotifier<bool>>& HvHoverCapability::defaultNotifier() {
    static const auto notifier = std::make_shared<ui::ValueNotifier<bool>>(true);
    return notifier;
}

ui::ViewPtr HvHoverCapability::build(ui::BuildContext&) const {
    auto notifier = props_.canHover ? props_.canHover : defaultNotifier();
    auto child = props_.child;
    return ui::make<ui::ValueListenableBuilder<bool>>(
        {.valueListenable = notifier,
         .builder = [notifier, child](ui::BuildContext&, const bool& value, const ui::ViewPtr&) -> ui::ViewPtr {
             return std::make_shared<HoverCapabilityScope>(notifier, value, child);
         }});
}

bool hasHoverOf(ui::BuildContext& context) {
    if (const auto* scope = context.dependOnInheritedViewOfExactType<HoverCapabilityScope>()) return scope->value();
    return HvHoverCapability::defaultNotifier()->value();
}

}  // namespace hv
