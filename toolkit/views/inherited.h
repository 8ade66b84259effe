#pragma once
// Inherited scopes: a view that makes data available to its whole subtree. A descendant that looks the
// scope up with a dependency rebuilds when the scope is replaced by a view whose updateShouldNotify
// says so; a lookup without a dependency never causes a rebuild.
//
// - InheritedView: one notify rule for all dependants (updateShouldNotify).
// - InheritedModel<Aspect>: dependants name the aspects they read; only those whose aspects changed
//   (updateShouldNotifyDependent) rebuild. A dependant that names no aspect depends on all of them.
// - InheritedNotifier: a scope around a Listenable; dependants rebuild whenever it notifies (and when the
//   view is replaced and updateShouldNotify says so; by default when the notifier object changes).

#include <any>
#include <memory>
#include <optional>
#include <set>
#include <unordered_map>

#include "toolkit/core/listenable.h"
#include "toolkit/views/element.h"

namespace ui {

class InheritedView : public ProxyView {
public:
    InheritedView(Key key, ViewPtr child) : ProxyView(std::move(key), std::move(child)) {}
    // Whether dependants built against `oldView` must rebuild now that this view replaced it.
    virtual bool updateShouldNotify(const InheritedView& oldView) const = 0;
    std::unique_ptr<Element> createElement() const override;
};

class InheritedElement : public ProxyElement {
public:
    ~InheritedElement() override;
    const InheritedView& inheritedView() const { return static_cast<const InheritedView&>(view()); }

    // Records that `dependent` depends on this scope (with an optional aspect).
    virtual void updateDependencies(Element& dependent, const std::any& aspect);
    // Tells one dependant about a change; the default rebuilds it.
    virtual void notifyDependent(const InheritedView& oldView, Element& dependent);
    void removeDependent(Element& dependent);
    // Notifies every current dependant.
    void notifyClients(const InheritedView& oldView);
    std::size_t dependentCount() const { return dependents_.size(); }
    bool hasDependent(const Element& e) const { return dependents_.count(const_cast<Element*>(&e)) > 0; }
    void unmount() override;

protected:
    void updated(const View& oldView) override;
    void updateInheritance() override;
    // Per-dependant data (aspect sets for models).
    std::unordered_map<Element*, std::any> dependents_;
};

template <class T>
const T* BuildContext::dependOnInheritedViewOfExactType(const std::any& aspect) {
    InheritedElement* ancestor = inheritedElementOfType(std::type_index(typeid(T)));
    if (!ancestor) {
        noteUnsatisfiedDependency();
        return nullptr;
    }
    return static_cast<const T*>(&dependOnInheritedElement(*ancestor, aspect));
}

template <class T>
const T* BuildContext::getInheritedViewOfExactType() const {
    InheritedElement* ancestor = inheritedElementOfType(std::type_index(typeid(T)));
    return ancestor ? static_cast<const T*>(&ancestor->view()) : nullptr;
}

// --- aspect-based models

template <class A>
class InheritedModel : public InheritedView {
public:
    using Aspect = A;
    using InheritedView::InheritedView;

    // Whether a dependant that read `dependencies` must rebuild now that this view replaced `oldView`.
    // Only asked when updateShouldNotify(oldView) is true.
    virtual bool updateShouldNotifyDependent(const InheritedModel& oldView,
                                             const std::set<A>& dependencies) const = 0;

    std::unique_ptr<Element> createElement() const override;

    // The nearest enclosing model of type T, registering a dependency on `aspect` (or on every aspect).
    template <class T>
    static const T* inheritFrom(BuildContext& context, std::optional<A> aspect = std::nullopt) {
        InheritedElement* ancestor = context.getElementForInheritedViewOfExactType<T>();
        if (!ancestor) return nullptr;
        std::any a;
        if (aspect) a = *aspect;
        return static_cast<const T*>(&context.dependOnInheritedElement(*ancestor, a));
    }
};

template <class A>
class InheritedModelElement final : public InheritedElement {
public:
    // Empty optional = depends on every aspect.
    using Deps = std::optional<std::set<A>>;

    void updateDependencies(Element& dependent, const std::any& aspect) override {
        auto it = dependents_.find(&dependent);
        if (!aspect.has_value()) {
            dependents_[&dependent] = Deps{};
            return;
        }
        const A* value = std::any_cast<A>(&aspect);
        if (!value) {
            dependents_[&dependent] = Deps{};
            return;
        }
        if (it == dependents_.end() || !it->second.has_value()) {
            dependents_[&dependent] = Deps{std::set<A>{*value}};
            return;
        }
        Deps& deps = std::any_cast<Deps&>(it->second);
        if (deps) deps->insert(*value);
    }

    void notifyDependent(const InheritedView& oldView, Element& dependent) override {
        auto it = dependents_.find(&dependent);
        if (it == dependents_.end()) return;
        const Deps& deps = std::any_cast<const Deps&>(it->second);
        const auto& model = static_cast<const InheritedModel<A>&>(view());
        if (!deps ||
            model.updateShouldNotifyDependent(static_cast<const InheritedModel<A>&>(oldView), *deps)) {
            dependent.didChangeDependencies();
        }
    }
};

template <class A>
std::unique_ptr<Element> InheritedModel<A>::createElement() const {
    return std::make_unique<InheritedModelElement<A>>();
}

// --- notifier-backed scopes

class InheritedNotifier : public InheritedView {
public:
    InheritedNotifier(Key key, std::shared_ptr<Listenable> notifier, ViewPtr child)
        : InheritedView(std::move(key), std::move(child)), notifier_(std::move(notifier)) {}
    const std::shared_ptr<Listenable>& notifier() const { return notifier_; }
    // By default dependants rebuild when the scope now wraps a different notifier object.
    bool updateShouldNotify(const InheritedView& oldView) const override {
        return static_cast<const InheritedNotifier&>(oldView).notifier_ != notifier_;
    }
    std::unique_ptr<Element> createElement() const override;

private:
    std::shared_ptr<Listenable> notifier_;
};

class InheritedNotifierElement final : public InheritedElement {
public:
    ~InheritedNotifierElement() override;
    void mount(Element* parent, Slot slot) override;
    void unmount() override;

protected:
    void updated(const View& oldView) override;
    ViewPtr build() override;

private:
    void subscribe();
    Remover remover_;
    bool notifierChanged_ = false;
};

}  // namespace ui
