#include "toolkit/views/element.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/core/guard.h"
#include "toolkit/views/build_owner.h"
#include "toolkit/views/error_view.h"
#include "toolkit/views/inherited.h"

namespace ui {

// ---------------------------------------------------------------- Element

Element::~Element() {
    // An element torn down without unmounting must not stay in the global key registry.
    if (view_ && view_->key().isGlobal()) GlobalKeyBase::unregisterElement(view_->key(), *this);
}

std::string Element::describe() const {
    return view_ ? view_->describe() : std::string("<element>");
}

std::string Element::describeOwnerChain(int limit) const {
    std::string out = describe();
    int count = 1;
    for (const Element* e = parent_; e; e = e->parent_) {
        // The framework's own root is not something a reader wrote.
        if (!e->parent_) break;
        if (count == limit) {
            out += " \u2190 \u2026";
            break;
        }
        out += " \u2190 " + e->describe();
        ++count;
    }
    return out;
}

InheritedElement* Element::inheritedElementOfType(std::type_index type) const {
    if (!inherited_) return nullptr;
    auto it = inherited_->find(type);
    return it == inherited_->end() ? nullptr : it->second;
}

const InheritedView& Element::dependOnInheritedElement(InheritedElement& ancestor, const std::any& aspect) {
    dependencies_.insert(&ancestor);
    ancestor.updateDependencies(*this, aspect);
    return ancestor.inheritedView();
}

void Element::visitAncestorElements(const std::function<bool(Element&)>& visitor) const {
    for (Element* a = parent_; a; a = a->parent_) {
        if (!visitor(*a)) break;
    }
}

RenderObject* Element::findRenderObject() const {
    const Element* e = this;
    while (e) {
        if (RenderObject* r = e->ownRenderObject()) return r;
        Element* next = nullptr;
        e->visitChildren([&](Element& c) {
            if (!next) next = &c;
        });
        e = next;
    }
    return nullptr;
}

void Element::markNeedsBuild() {
    if (lifecycle_ != ElementLifecycle::active) return;
    if (dirty_) return;
    dirty_ = true;
    owner_->scheduleBuildFor(*this);
}

void Element::rebuild(bool force) {
    if (lifecycle_ != ElementLifecycle::active || (!dirty_ && !force)) return;
    if (owner_) owner_->countRebuild();
    performRebuild();
}

void Element::mount(Element* parent, Slot slot) {
    parent_ = parent;
    slot_ = slot;
    lifecycle_ = ElementLifecycle::active;
    depth_ = parent ? parent->depth_ + 1 : 1;
    if (parent) owner_ = parent->owner_;
    if (view_->key().isGlobal()) GlobalKeyBase::registerElement(view_->key(), *this);
    updateInheritance();
}

void Element::update(const ViewPtr& newView) {
    view_ = newView;
}

void Element::updateInheritance() {
    inherited_ = parent_ ? parent_->inherited_ : nullptr;
}

void Element::unmount() {
    if (view_ && view_->key().isGlobal()) GlobalKeyBase::unregisterElement(view_->key(), *this);
    if (inDirtyList_ && owner_) owner_->removeDirty(*this);
    // Deactivation already unregistered from the scopes (which may be gone by now).
    dependencies_.clear();
    lifecycle_ = ElementLifecycle::defunct;
}

void Element::activate() {
    bool hadDependencies = !dependencies_.empty() || hadUnsatisfiedDependencies_;
    lifecycle_ = ElementLifecycle::active;
    // Dependencies were unregistered on deactivation; the next build registers the new ones.
    dependencies_.clear();
    hadUnsatisfiedDependencies_ = false;
    updateInheritance();
    if (dirty_) owner_->scheduleBuildFor(*this);
    if (hadDependencies) didChangeDependencies();
}

void Element::deactivate() {
    for (InheritedElement* d : dependencies_) d->removeDependent(*this);
    inherited_ = nullptr;
    lifecycle_ = ElementLifecycle::inactive;
}

void Element::didChangeDependencies() {
    markNeedsBuild();
}

void Element::attachRenderObject(Slot slot) {
    visitChildren([&](Element& c) { c.attachRenderObject(slot); });
    slot_ = slot;
}

void Element::detachRenderObject() {
    visitChildren([](Element& c) { c.detachRenderObject(); });
    slot_ = Slot{};
}

void Element::updateDepth(int parentDepth) {
    int expected = parentDepth + 1;
    if (depth_ == expected) return;
    depth_ = expected;
    visitChildren([&](Element& c) { c.updateDepth(expected); });
}

void Element::activateWithParent(Element* parent, Slot slot) {
    parent_ = parent;
    owner_ = parent->owner_;
    updateDepth(parent->depth_);
    std::function<void(Element&)> activateAll = [&](Element& e) {
        e.activate();
        e.visitChildren(activateAll);
    };
    activateAll(*this);
    attachRenderObject(slot);
}

void Element::deactivateRecursively() {
    deactivate();
    visitChildren([](Element& c) { c.deactivateRecursively(); });
}

void Element::unmountRecursively() {
    visitChildren([](Element& c) { c.unmountRecursively(); });
    unmount();
}

std::unique_ptr<Element> Element::takeFromList(std::vector<std::unique_ptr<Element>>& list, Element& child) {
    for (auto& entry : list) {
        if (entry.get() == &child) return std::move(entry);
    }
    return nullptr;
}

void Element::deactivateChild(std::unique_ptr<Element> child) {
    if (!child) return;
    child->parent_ = nullptr;
    child->detachRenderObject();
    owner_->addInactive(std::move(child));
}

void Element::updateSlotForChild(Element& child, Slot newSlot) {
    child.updateSlot(newSlot);
}

Element* Element::updateChild(std::unique_ptr<Element>& child, const ViewPtr& newView, Slot newSlot) {
    if (!newView) {
        if (child) deactivateChild(std::move(child));
        return nullptr;
    }
    if (child) {
        if (child->view_ == newView) {
            if (!(child->slot_ == newSlot)) updateSlotForChild(*child, newSlot);
            child->claimedPass_ = owner_->passId();
            return child.get();
        }
        if (View::canUpdate(*child->view_, *newView)) {
            if (!(child->slot_ == newSlot)) updateSlotForChild(*child, newSlot);
            child->claimedPass_ = owner_->passId();
            child->update(newView);
            return child.get();
        }
        deactivateChild(std::move(child));
    }
    child = inflateView(newView, newSlot);
    return child.get();
}

std::unique_ptr<Element> Element::inflateView(const ViewPtr& view, Slot slot) {
    const Key& key = view->key();
    if (key.isGlobal()) {
        Element* existing = GlobalKeyBase::elementFor(key);
        bool isAncestor = false;
        for (Element* a = this; a; a = a->parent_) isAncestor = isAncestor || a == existing;
        if (existing && existing->isActive() && existing->claimedPass_ == owner_->passId()) {
            // Already placed elsewhere in this same pass: two views claim one key.
            throw std::logic_error("Duplicate global key " + key.describe() + ": " + existing->describe() +
                                   " is already in the tree");
        }
        if (existing && !isAncestor && View::canUpdate(existing->view(), *view)) {
            // Move the element (and its state and render objects) here instead of building anew.
            if (Element* oldParent = existing->parent_) {
                oldParent->deactivateChild(oldParent->forgetChild(*existing));
            }
            if (std::unique_ptr<Element> owned = owner_->takeInactive(*existing)) {
                owned->claimedPass_ = owner_->passId();
                owned->activateWithParent(this, slot);
                updateChild(owned, view, slot);
                return owned;
            }
        }
    }
    std::unique_ptr<Element> element = view->createElement();
    element->setInitialView(view);
    element->claimedPass_ = owner_->passId();
    try {
        element->mount(this, slot);
    } catch (...) {
        // Roll back what got mounted so that no half-built subtree stays attached.
        if (element->lifecycle_ == ElementLifecycle::active) {
            element->parent_ = nullptr;
            runGuarded("while removing a subtree that failed to mount", [&] {
                element->detachRenderObject();
                element->deactivateRecursively();
                element->unmountRecursively();
            });
        }
        throw;
    }
    return element;
}

void Element::updateChildren(std::vector<std::unique_ptr<Element>>& old,
                             std::vector<std::unique_ptr<Element>>& out, const std::vector<ViewPtr>& views) {
    const int newCount = static_cast<int>(views.size());
    const int oldCount = static_cast<int>(old.size());
    out.clear();
    out.resize(views.size());
    int newTop = 0, oldTop = 0, newBottom = newCount - 1, oldBottom = oldCount - 1;
    Element* previous = nullptr;
    auto place = [&](std::unique_ptr<Element>& c, int index) {
        updateChild(c, views[index], Slot{index, previous});
        previous = c.get();
        out[index] = std::move(c);
    };

    // Matching heads.
    while (oldTop <= oldBottom && newTop <= newBottom) {
        Element* o = old[oldTop].get();
        if (!o || !View::canUpdate(o->view(), *views[newTop])) break;
        std::unique_ptr<Element> c = std::move(old[oldTop]);
        place(c, newTop);
        ++newTop;
        ++oldTop;
    }
    // Matching tails (updated last, once their previous siblings are known).
    while (oldTop <= oldBottom && newTop <= newBottom) {
        Element* o = old[oldBottom].get();
        if (!o || !View::canUpdate(o->view(), *views[newBottom])) break;
        --oldBottom;
        --newBottom;
    }
    // The middle: keyed old children can be picked up in any order; unkeyed ones go.
    const int middleStart = oldTop, middleEnd = oldBottom;
    const bool haveOld = oldTop <= oldBottom;
    std::unordered_map<Key, int> keyed;
    for (; oldTop <= oldBottom; ++oldTop) {
        Element* o = old[oldTop].get();
        if (!o) continue;
        if (o->view().key()) {
            keyed.emplace(o->view().key(), oldTop);
        } else {
            deactivateChild(std::move(old[oldTop]));
        }
    }
    while (newTop <= newBottom) {
        std::unique_ptr<Element> c;
        if (haveOld) {
            const Key& k = views[newTop]->key();
            if (k) {
                auto it = keyed.find(k);
                if (it != keyed.end()) {
                    Element* o = old[it->second].get();
                    if (o && View::canUpdate(o->view(), *views[newTop])) {
                        c = std::move(old[it->second]);
                        keyed.erase(it);
                    }
                }
            }
        }
        place(c, newTop);
        ++newTop;
    }
    // The tails.
    newBottom = newCount - 1;
    oldBottom = oldCount - 1;
    while (oldTop <= oldBottom && newTop <= newBottom) {
        std::unique_ptr<Element> c = std::move(old[oldTop]);
        place(c, newTop);
        ++newTop;
        ++oldTop;
    }
    // Keyed old children that found no new view.
    for (int i = middleStart; i <= middleEnd; ++i) {
        if (old[i]) deactivateChild(std::move(old[i]));
    }
    old.clear();
    out.erase(std::remove(out.begin(), out.end(), nullptr), out.end());
}

// ---------------------------------------------------------------- ComponentElement

void ComponentElement::mount(Element* parent, Slot slot) {
    Element::mount(parent, slot);
    firstBuild();
}

void ComponentElement::visitChildren(const std::function<void(Element&)>& visitor) const {
    if (child_) visitor(*child_);
}

std::unique_ptr<Element> ComponentElement::forgetChild(Element& child) {
    if (child_.get() == &child) return std::move(child_);
    return nullptr;
}

void ComponentElement::updateSlot(Slot newSlot) {
    Element::updateSlot(newSlot);
    if (child_) child_->updateSlot(newSlot);
}

static ViewPtr errorViewFor(const std::exception_ptr& error, const std::string& context) {
    reportViewError(context, error);
    ViewPtr view;
    runGuarded("while building an error view", [&] { view = ErrorView::builder()(error); });
    if (!view) view = make<ErrorView>({.message = describeException(error)});
    return view;
}

void ComponentElement::performRebuild() {
    ViewPtr built;
    try {
        built = build();
    } catch (...) {
        built = errorViewFor(std::current_exception(), "while building " + describe());
    }
    Element::performRebuild();
    try {
        updateChild(child_, built, slot());
    } catch (...) {
        ViewPtr error =
            errorViewFor(std::current_exception(), "while updating the children of " + describe());
        if (child_) deactivateChild(std::move(child_));
        runGuarded("while showing an error view", [&] { updateChild(child_, error, slot()); });
    }
}

// ---------------------------------------------------------------- Stateless / Stateful

ViewPtr StatelessElement::build() {
    return static_cast<const StatelessView&>(view()).build(*this);
}

void StatelessElement::update(const ViewPtr& newView) {
    Element::update(newView);
    rebuild(true);
}

StatefulElement::~StatefulElement() = default;

void StatefulElement::firstBuild() {
    state_ = static_cast<const StatefulView&>(view()).createState();
    state_->element_ = this;
    state_->initState();
    state_->didChangeDependencies();
    ComponentElement::firstBuild();
}

ViewPtr StatefulElement::build() {
    return state_->build(*this);
}

void StatefulElement::performRebuild() {
    if (didChangeDependencies_) {
        didChangeDependencies_ = false;
        state_->didChangeDependencies();
    }
    ComponentElement::performRebuild();
}

void StatefulElement::update(const ViewPtr& newView) {
    ViewPtr oldView = viewPtr();
    Element::update(newView);
    state_->didUpdateViewBase(*oldView);
    rebuild(true);
}

void StatefulElement::activate() {
    Element::activate();
    if (!state_) return;
    state_->activate();
    // The state may have released what build() set up when it was deactivated.
    markNeedsBuild();
}

void StatefulElement::deactivate() {
    if (state_) runGuarded("while deactivating a state", [&] { state_->deactivate(); });
    Element::deactivate();
}

void StatefulElement::unmount() {
    Element::unmount();
    if (state_) {
        try {
            state_->dispose();
        } catch (...) {
            reportException("while disposing " + describe(), std::current_exception());
        }
        state_->element_ = nullptr;
        state_->disposed_ = true;
    }
}

void StatefulElement::didChangeDependencies() {
    Element::didChangeDependencies();
    didChangeDependencies_ = true;
}

BuildContext& StateBase::context() const {
    if (!element_) throw std::logic_error("State::context() used while the state is not mounted");
    return *element_;
}

const View& StateBase::viewBase() const {
    if (!element_) throw std::logic_error("State::view() used while the state is not mounted");
    return element_->view();
}

ViewPtr StateBase::viewPtr() const {
    return element_ ? element_->viewPtr() : nullptr;
}

void StateBase::setState(const std::function<void()>& fn) {
    if (disposed_) throw std::logic_error("setState() called after dispose()");
    if (!element_) throw std::logic_error("setState() called on a state that is not mounted yet");
    if (element_->owner() && element_->owner()->isLocked()) {
        throw std::logic_error("setState() called while the tree is being finalised");
    }
    if (fn) fn();
    element_->markNeedsBuild();
}

// ---------------------------------------------------------------- Proxy

ViewPtr ProxyElement::build() {
    return static_cast<const ProxyView&>(view()).child();
}

void ProxyElement::update(const ViewPtr& newView) {
    ViewPtr oldView = viewPtr();
    Element::update(newView);
    updated(*oldView);
    rebuild(true);
}

void reportViewError(const std::string& context, const std::exception_ptr& error) {
    reportException(context, error);
}

}  // namespace ui
