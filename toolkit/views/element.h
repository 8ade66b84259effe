#pragma once
// Elements: the live instances of views. An element is mounted under its parent, rebuilt when dirty,
// updated with a new view of the same type and key, deactivated when removed (kept for the rest of
// the frame so a global key can move it) and unmounted at the end of the frame.
//
// BuildContext is the part of an element that build methods see: inherited lookups (with or without a
// dependency), ancestor searches and the render object.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "toolkit/views/view.h"

namespace ui {

class BuildOwner;
class InheritedElement;
class InheritedView;
class RenderObject;
class RenderObjectElement;

class BuildContext {
public:
    virtual ~BuildContext() = default;

    virtual const View& view() const = 0;
    virtual ViewPtr viewPtr() const = 0;
    virtual bool mounted() const = 0;
    virtual Element& element() = 0;
    virtual BuildOwner* owner() const = 0;

    // --- inherited scopes
    // The nearest enclosing inherited view of exactly type T, registering a dependency: this context
    // rebuilds when that scope's own rule says its dependants must. `aspect` narrows the dependency
    // for inherited models. Null when there is none.
    template <class T>
    const T* dependOnInheritedViewOfExactType(const std::any& aspect = {});
    // The same lookup without a dependency (no rebuild when the scope changes).
    template <class T>
    const T* getInheritedViewOfExactType() const;
    template <class T>
    InheritedElement* getElementForInheritedViewOfExactType() const {
        return inheritedElementOfType(std::type_index(typeid(T)));
    }
    virtual InheritedElement* inheritedElementOfType(std::type_index type) const = 0;
    // Registers a dependency on `ancestor` (which must enclose this context) and returns its view.
    virtual const InheritedView& dependOnInheritedElement(InheritedElement& ancestor,
                                                          const std::any& aspect = {}) = 0;
    // Records a dependency lookup that found no scope (so that moving under one rebuilds this context).
    virtual void noteUnsatisfiedDependency() = 0;

    // --- walks
    // Visits ancestors from the parent upwards until `visitor` returns false.
    virtual void visitAncestorElements(const std::function<bool(Element&)>& visitor) const = 0;
    virtual void visitChildElements(const std::function<void(Element&)>& visitor) = 0;
    template <class S>
    S* findAncestorStateOfType() const;
    template <class S>
    S* findRootAncestorStateOfType() const;
    template <class V>
    const V* findAncestorViewOfExactType() const;
    template <class R>
    R* findAncestorRenderObjectOfType() const;
    // This element's render object, or for a composing element its first descendant's.
    virtual RenderObject* findRenderObject() const = 0;
};

enum class ElementLifecycle { initial, active, inactive, defunct };

// Where a child sits in its parent. Ordered children carry their index and the previous sibling so
// that the parent render object can insert the child's render object after the sibling's.
struct Slot {
    std::intptr_t index = 0;
    Element* previous = nullptr;
    friend bool operator==(const Slot&, const Slot&) = default;
};

class Element : public BuildContext {
public:
    Element() = default;
    ~Element() override;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    // --- BuildContext
    const View& view() const override { return *view_; }
    ViewPtr viewPtr() const override { return view_; }
    bool mounted() const override { return view_ != nullptr && lifecycle_ != ElementLifecycle::defunct; }
    Element& element() override { return *this; }
    BuildOwner* owner() const override { return owner_; }
    InheritedElement* inheritedElementOfType(std::type_index type) const override;
    const InheritedView& dependOnInheritedElement(InheritedElement& ancestor,
                                                  const std::any& aspect = {}) override;
    void noteUnsatisfiedDependency() override { hadUnsatisfiedDependencies_ = true; }
    void visitAncestorElements(const std::function<bool(Element&)>& visitor) const override;
    void visitChildElements(const std::function<void(Element&)>& visitor) override { visitChildren(visitor); }
    RenderObject* findRenderObject() const override;

    Element* parent() const { return parent_; }
    int depth() const { return depth_; }
    const Slot& slot() const { return slot_; }
    bool dirty() const { return dirty_; }
    ElementLifecycle lifecycle() const { return lifecycle_; }
    bool isActive() const { return lifecycle_ == ElementLifecycle::active; }
    std::string describe() const;
    // This element's view and the views of its ancestors, innermost first, for error messages:
    // "Row ← Padding ← RosterRow-['roster-row-7']" (at most `limit` views, then "← …").
    std::string describeOwnerChain(int limit = 6) const;

    // Marks this element to be rebuilt in the next build pass.
    void markNeedsBuild();
    // Rebuilds now if dirty (or always with `force`) and active.
    void rebuild(bool force = false);

    // Children in order (never null).
    virtual void visitChildren(const std::function<void(Element&)>& /*visitor*/) const {}

    // --- framework protocol (parents, the build owner and the reconciler call these)
    virtual void mount(Element* parent, Slot slot);
    virtual void update(const ViewPtr& newView);
    virtual void unmount();
    virtual void activate();
    virtual void deactivate();
    // An inherited scope this element depends on changed.
    virtual void didChangeDependencies();
    virtual void attachRenderObject(Slot slot);
    virtual void detachRenderObject();
    // Releases ownership of `child`, which a global key is moving elsewhere. Null when not a child.
    virtual std::unique_ptr<Element> forgetChild(Element& /*child*/) { return nullptr; }
    virtual void updateSlot(Slot newSlot) { slot_ = newSlot; }

    // Reparenting support: re-homes an inactive element under `parent`.
    void activateWithParent(Element* parent, Slot slot);
    void deactivateRecursively();
    void unmountRecursively();
    void removeDependencyOn(InheritedElement& ancestor) { dependencies_.erase(&ancestor); }
    // The render object this element itself owns (render object elements only).
    virtual RenderObject* ownRenderObject() const { return nullptr; }

protected:
    virtual void performRebuild() { dirty_ = false; }
    // Reconciles one child: keeps, updates, replaces, inflates or removes (`newView` null).
    // `child` is updated in place. Returns the resulting child (may be null).
    Element* updateChild(std::unique_ptr<Element>& child, const ViewPtr& newView, Slot newSlot);
    // Reconciles an ordered child list. `oldChildren` must stay reachable from forgetChild while this
    // runs (a descendant may steal an old child by global key); stolen entries become null.
    void updateChildren(std::vector<std::unique_ptr<Element>>& oldChildren,
                        std::vector<std::unique_ptr<Element>>& newChildren,
                        const std::vector<ViewPtr>& newViews);
    std::unique_ptr<Element> inflateView(const ViewPtr& view, Slot slot);
    void deactivateChild(std::unique_ptr<Element> child);
    void updateSlotForChild(Element& child, Slot newSlot);
    // Inherited scopes visible from here (InheritedElement adds itself).
    virtual void updateInheritance();
    // Releases `child` from a list (leaving a null entry) if it is there.
    static std::unique_ptr<Element> takeFromList(std::vector<std::unique_ptr<Element>>& list, Element& child);

    using InheritedMap = std::unordered_map<std::type_index, InheritedElement*>;
    std::shared_ptr<const InheritedMap> inherited_;

private:
    friend class BuildOwner;
    friend class InheritedElement;
    friend class RootElement;
    void updateDepth(int parentDepth);

    Element* parent_ = nullptr;
    int depth_ = 0;
    Slot slot_;
    BuildOwner* owner_ = nullptr;
    ViewPtr view_;
    ElementLifecycle lifecycle_ = ElementLifecycle::initial;
    bool dirty_ = true;
    bool inDirtyList_ = false;
    bool hadUnsatisfiedDependencies_ = false;
    // The build pass in which a parent last placed this element (see inflateView).
    std::uint64_t claimedPass_ = 0;
    std::unordered_set<InheritedElement*> dependencies_;

public:
    // Set by the framework right after createElement().
    void setInitialView(ViewPtr view) { view_ = std::move(view); }
    // The root element gets its owner from whoever mounts it (it has no parent to take it from).
    void setRootOwner(BuildOwner* owner) { owner_ = owner; }
};

// An element that composes a single child from build().
class ComponentElement : public Element {
public:
    void mount(Element* parent, Slot slot) override;
    void visitChildren(const std::function<void(Element&)>& visitor) const override;
    std::unique_ptr<Element> forgetChild(Element& child) override;
    void updateSlot(Slot newSlot) override;
    Element* child() const { return child_.get(); }

protected:
    virtual ViewPtr build() = 0;
    virtual void firstBuild() { rebuild(); }
    void performRebuild() override;

private:
    std::unique_ptr<Element> child_;
};

class StatelessElement : public ComponentElement {
public:
    void update(const ViewPtr& newView) override;

protected:
    ViewPtr build() override;
};

class StatefulElement : public ComponentElement {
public:
    StatefulElement() = default;
    ~StatefulElement() override;
    StateBase& state() const { return *state_; }
    void update(const ViewPtr& newView) override;
    void activate() override;
    void deactivate() override;
    void unmount() override;
    void didChangeDependencies() override;

protected:
    ViewPtr build() override;
    void firstBuild() override;
    void performRebuild() override;

private:
    std::unique_ptr<StateBase> state_;
    bool didChangeDependencies_ = false;
};

// A view with exactly one child view that it passes through unchanged (inherited scopes, parent data).
class ProxyView : public View {
public:
    ProxyView(Key key, ViewPtr child) : View(std::move(key)), child_(std::move(child)) {}
    const ViewPtr& child() const { return child_; }

private:
    ViewPtr child_;
};

class ProxyElement : public ComponentElement {
public:
    void update(const ViewPtr& newView) override;

protected:
    ViewPtr build() override;
    // Called after the view was replaced, before the child is updated.
    virtual void updated(const View& /*oldView*/) {}
};

// --- helpers

// Reports an exception caught at a framework edge (a build, a lifecycle callback) with its context.
void reportViewError(const std::string& context, const std::exception_ptr& error);

// --- template definitions

template <class S>
S* BuildContext::findAncestorStateOfType() const {
    S* found = nullptr;
    visitAncestorElements([&](Element& e) {
        if (auto* se = dynamic_cast<StatefulElement*>(&e)) {
            if (auto* s = dynamic_cast<S*>(&se->state())) {
                found = s;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <class S>
S* BuildContext::findRootAncestorStateOfType() const {
    S* found = nullptr;
    visitAncestorElements([&](Element& e) {
        if (auto* se = dynamic_cast<StatefulElement*>(&e)) {
            if (auto* s = dynamic_cast<S*>(&se->state())) found = s;
        }
        return true;
    });
    return found;
}

template <class V>
const V* BuildContext::findAncestorViewOfExactType() const {
    const V* found = nullptr;
    visitAncestorElements([&](Element& e) {
        if (typeid(e.view()) == typeid(V)) {
            found = static_cast<const V*>(&e.view());
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace ui
