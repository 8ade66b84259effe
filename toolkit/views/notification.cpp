#include "toolkit/views/notification.h"

#include "toolkit/core/guard.h"

namespace ui {

namespace {

class NotificationListenerElement final : public ProxyElement {};

}  // namespace

void Notification::dispatch(BuildContext* target) {
    if (!target || !target->mounted()) return;
    target->visitAncestorElements([this](Element& element) { return visitAncestor(element); });
}

bool Notification::visitAncestor(Element& element) {
    if (auto* listener = dynamic_cast<const NotificationListenerBase*>(&element.view())) {
        bool stop = false;
        runGuarded("while handling " + describe() + " in " + element.describe(),
                   [&] { stop = listener->dispatchTo(*this); });
        return !stop;
    }
    return true;
}

std::string Notification::describe() const { return demangledTypeName(typeid(*this)); }

std::unique_ptr<Element> NotificationListenerBase::createElement() const {
    return std::make_unique<NotificationListenerElement>();
}

}  // namespace ui
