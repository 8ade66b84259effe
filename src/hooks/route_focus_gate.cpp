#include "src/hooks/route_focus_gate.h"

#include <algorithm>

#include "src/nav/route_scope.h"
#include "toolkit/views/element.h"

namespace hv {

RouteFocusGate::RouteFocusGate(std::function<void()> callback) : callback_(std::move(callback)) {}

RouteFocusGate::~RouteFocusGate() {
    dispose();
}

bool RouteFocusGate::focused() const {
    return std::all_of(notifiers_.begin(), notifiers_.end(), [](const FocusNotifier& n) { return n->value(); });
}

void RouteFocusGate::notice() {
    if (disposed_) return;
    if (!focused()) {
        pending_ = true;
        return;
    }
    pending_ = false;
    if (callback_) callback_();
}

void RouteFocusGate::onFocus() {
    if (disposed_ || !pending_ || !focused()) return;
    pending_ = false;
    if (callback_) callback_();
}

void RouteFocusGate::attach(ui::BuildContext& context) {
    const HvRouteScope* nearest = HvRouteScope::maybeOf(context);
    if (!nearest) {
        bind({});
        return;
    }
    std::vector<FocusNotifier> notifiers{nearest->focusNotifier()};
    context.visitAncestorElements([&](ui::Element& element) {
        const auto* scope = dynamic_cast<const HvRouteScope*>(&element.view());
        if (scope && scope != nearest && scope->entry()) notifiers.push_back(scope->focusNotifier());
        return true;
    });
    bind(std::move(notifiers));
}

void RouteFocusGate::listenTo(FocusNotifier notifier) {
    std::vector<FocusNotifier> notifiers;
    if (notifier) notifiers.push_back(std::move(notifier));
    bind(std::move(notifiers));
}

void RouteFocusGate::bind(std::vector<FocusNotifier> notifiers) {
    if (disposed_) return;
    std::erase(notifiers, nullptr);
    const bool same = std::equal(notifiers.begin(), notifiers.end(), notifiers_.begin(), notifiers_.end(),
                                 [](const FocusNotifier& a, const FocusNotifier& b) { return a.get() == b.get(); });
    if (same) return;
    for (auto& remove : removers_) remove();
    removers_.clear();
    notifiers_ = std::move(notifiers);
    for (const auto& notifier : notifiers_) removers_.push_back(notifier->addListener([this] { onFocus(); }));
    onFocus();  // a pending notice runs when the new routes are focused
}

void RouteFocusGate::dispose() {
    if (disposed_) return;
    disposed_ = true;
    pending_ = false;
    for (auto& remove : removers_) remove();
    removers_.clear();
    notifiers_.clear();
}

}  // namespace hv
