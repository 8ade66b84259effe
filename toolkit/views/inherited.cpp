#include "toolkit/views/inherited.h"

#include <vector>

namespace ui {

std::unique_ptr<Element> InheritedView::createElement() const {
    return std::make_unique<InheritedElement>();
}

InheritedElement::~InheritedElement() = default;

void InheritedElement::updateInheritance() {
    auto map = parent() && parent()->inherited_ ? std::make_shared<InheritedMap>(*parent()->inherited_)
                                                : std::make_shared<InheritedMap>();
    (*map)[std::type_index(typeid(view()))] = this;
    inherited_ = std::move(map);
}

void InheritedElement::updateDependencies(Element& dependent, const std::any& /*aspect*/) {
    dependents_[&dependent] = std::any{};
}

void InheritedElement::notifyDependent(const InheritedView& /*oldView*/, Element& dependent) {
    dependent.didChangeDependencies();
}

void InheritedElement::removeDependent(Element& dependent) {
    dependents_.erase(&dependent);
}

void InheritedElement::notifyClients(const InheritedView& oldView) {
    std::vector<Element*> targets;
    targets.reserve(dependents_.size());
    for (auto& [e, _] : dependents_) targets.push_back(e);
    for (Element* e : targets) {
        if (dependents_.count(e)) notifyDependent(oldView, *e);
    }
}

void InheritedElement::updated(const View& oldView) {
    const auto& old = static_cast<const InheritedView&>(oldView);
    if (inheritedView().updateShouldNotify(old)) notifyClients(old);
}

void InheritedElement::unmount() {
    for (auto& [e, _] : dependents_) e->removeDependencyOn(*this);
    dependents_.clear();
    ProxyElement::unmount();
}

// ---------------------------------------------------------------- notifier scopes

std::unique_ptr<Element> InheritedNotifier::createElement() const {
    return std::make_unique<InheritedNotifierElement>();
}

InheritedNotifierElement::~InheritedNotifierElement() {
    if (remover_) remover_();
}

void InheritedNotifierElement::subscribe() {
    if (remover_) remover_();
    remover_ = nullptr;
    const auto& notifier = static_cast<const InheritedNotifier&>(view()).notifier();
    if (notifier) {
        remover_ = notifier->addListener([this] {
            notifierChanged_ = true;
            markNeedsBuild();
        });
    }
}

void InheritedNotifierElement::mount(Element* parent, Slot slot) {
    subscribe();
    InheritedElement::mount(parent, slot);
}

void InheritedNotifierElement::unmount() {
    if (remover_) remover_();
    remover_ = nullptr;
    InheritedElement::unmount();
}

void InheritedNotifierElement::updated(const View& oldView) {
    if (static_cast<const InheritedNotifier&>(oldView).notifier() !=
        static_cast<const InheritedNotifier&>(view()).notifier()) {
        subscribe();
    }
    InheritedElement::updated(oldView);
}

ViewPtr InheritedNotifierElement::build() {
    if (notifierChanged_) {
        notifierChanged_ = false;
        notifyClients(inheritedView());
    }
    return InheritedElement::build();
}

}  // namespace ui
