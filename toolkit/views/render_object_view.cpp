#include "toolkit/views/render_object_view.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "toolkit/rendering/render_object.h"

namespace ui {

// ------------------------------------------------------------------ RenderObjectElement

void RenderObjectElement::mount(Element* parent, Slot slot) {
    Element::mount(parent, slot);
    renderObject_ = renderObjectView().createRenderObject(*this);
    if (!renderObject_) throw std::logic_error(describe() + " created no render object");
    renderObject_->setCreator(this);
    attachRenderObject(slot);
    Element::performRebuild();  // clean
}

void RenderObjectElement::update(const ViewPtr& newView) {
    Element::update(newView);
    performRebuild();
}

void RenderObjectElement::performRebuild() {
    renderObjectView().updateRenderObject(*this, *renderObject_);
    Element::performRebuild();
}

void RenderObjectElement::unmount() {
    Element::unmount();
    if (renderObject_) {
        renderObjectView().didUnmountRenderObject(*renderObject_);
        // A pointer's hit path may keep the render object past this point: it must not call into views
        // or states that are gone.
        renderObject_->dispose();
    }
}

void RenderObjectElement::attachRenderObject(Slot slot) {
    Element::updateSlot(slot);
    ancestor_ = nullptr;
    for (Element* a = parent(); a; a = a->parent()) {
        if (auto* r = dynamic_cast<RenderObjectElement*>(a)) {
            ancestor_ = r;
            break;
        }
    }
    if (ancestor_) ancestor_->insertRenderObjectChild(renderObject_, slot);
    updateParentData();
}

void RenderObjectElement::detachRenderObject() {
    if (ancestor_) {
        ancestor_->removeRenderObjectChild(*renderObject_, slot());
        ancestor_ = nullptr;
    }
    Element::updateSlot(Slot{});
}

void RenderObjectElement::updateSlot(Slot newSlot) {
    Slot old = slot();
    Element::updateSlot(newSlot);
    if (ancestor_) ancestor_->moveRenderObjectChild(*renderObject_, old, newSlot);
}

void RenderObjectElement::updateParentData() {
    if (!ancestor_) return;
    // Apply outermost first so that an inner parent data view wins for the fields both set.
    std::vector<const ParentDataView*> views;
    for (Element* a = parent(); a && a != ancestor_; a = a->parent()) {
        if (auto* p = dynamic_cast<ParentDataElement*>(a))
            views.push_back(&static_cast<const ParentDataView&>(p->view()));
    }
    for (auto it = views.rbegin(); it != views.rend(); ++it) (*it)->applyParentData(*renderObject_);
}

void RenderObjectElement::insertRenderObjectChild(const std::shared_ptr<RenderObject>&, const Slot&) {
    throw std::logic_error(describe() + " does not take children");
}
void RenderObjectElement::moveRenderObjectChild(RenderObject&, const Slot&, const Slot&) {
    throw std::logic_error(describe() + " does not take children");
}
void RenderObjectElement::removeRenderObjectChild(RenderObject&, const Slot&) {
    throw std::logic_error(describe() + " does not take children");
}

RenderObject* RenderObjectElement::previousRenderObject(const Slot& slot) {
    return slot.previous ? slot.previous->findRenderObject() : nullptr;
}

// ------------------------------------------------------------------ leaf

std::unique_ptr<Element> LeafRenderObjectView::createElement() const {
    return std::make_unique<LeafRenderObjectElement>();
}

// ------------------------------------------------------------------ single child

std::unique_ptr<Element> SingleChildRenderObjectView::createElement() const {
    return std::make_unique<SingleChildRenderObjectElement>();
}

void SingleChildRenderObjectElement::mount(Element* parent, Slot slot) {
    RenderObjectElement::mount(parent, slot);
    updateChild(child_, static_cast<const SingleChildRenderObjectView&>(view()).child(), Slot{});
}

void SingleChildRenderObjectElement::update(const ViewPtr& newView) {
    RenderObjectElement::update(newView);
    updateChild(child_, static_cast<const SingleChildRenderObjectView&>(view()).child(), Slot{});
}

void SingleChildRenderObjectElement::visitChildren(const std::function<void(Element&)>& visitor) const {
    if (child_) visitor(*child_);
}

std::unique_ptr<Element> SingleChildRenderObjectElement::forgetChild(Element& child) {
    if (child_.get() == &child) return std::move(child_);
    return nullptr;
}

void SingleChildRenderObjectElement::insertRenderObjectChild(const std::shared_ptr<RenderObject>& child,
                                                             const Slot&) {
    renderObject().setChildObject(child);
}

void SingleChildRenderObjectElement::moveRenderObjectChild(RenderObject&, const Slot&, const Slot&) {}

void SingleChildRenderObjectElement::removeRenderObjectChild(RenderObject& child, const Slot&) {
    // Only when it is still the child (a replacement may already be in place).
    bool isChild = false;
    renderObject().visitChildren([&](RenderObject& c) { isChild = isChild || &c == &child; });
    if (isChild) renderObject().setChildObject(nullptr);
}

// ------------------------------------------------------------------ multiple children

namespace {
std::vector<ViewPtr> withoutNulls(std::vector<ViewPtr> children) {
    std::erase(children, nullptr);
    return children;
}

void checkChildren(const std::vector<ViewPtr>& children) {
    std::unordered_set<Key> keys;
    for (const auto& c : children) {
        if (c->key() && !keys.insert(c->key()).second) {
            throw std::invalid_argument("Duplicate keys among sibling views: " + c->key().describe());
        }
    }
}
}  // namespace

MultiChildRenderObjectView::MultiChildRenderObjectView(Key key, std::vector<ViewPtr> children)
    : RenderObjectView(std::move(key)), children_(withoutNulls(std::move(children))) {
    checkChildren(children_);
}

std::unique_ptr<Element> MultiChildRenderObjectView::createElement() const {
    return std::make_unique<MultiChildRenderObjectElement>();
}

void MultiChildRenderObjectElement::mount(Element* parent, Slot slot) {
    RenderObjectElement::mount(parent, slot);
    const auto& views = static_cast<const MultiChildRenderObjectView&>(view()).children();
    children_.reserve(views.size());
    Element* previous = nullptr;
    for (std::size_t i = 0; i < views.size(); ++i) {
        children_.push_back(inflateView(views[i], Slot{static_cast<std::intptr_t>(i), previous}));
        previous = children_.back().get();
    }
}

void MultiChildRenderObjectElement::update(const ViewPtr& newView) {
    RenderObjectElement::update(newView);
    const auto& views = static_cast<const MultiChildRenderObjectView&>(view()).children();
    updating_ = std::move(children_);
    children_.clear();
    inUpdate_ = true;
    struct Exit {
        MultiChildRenderObjectElement* self;
        ~Exit() {
            self->inUpdate_ = false;
            self->updating_.clear();
        }
    } exit{this};
    updateChildren(updating_, children_, views);
}

void MultiChildRenderObjectElement::visitChildren(const std::function<void(Element&)>& visitor) const {
    for (const auto& c : children_) {
        if (c) visitor(*c);
    }
}

std::unique_ptr<Element> MultiChildRenderObjectElement::forgetChild(Element& child) {
    if (auto owned = takeFromList(updating_, child)) return owned;
    auto owned = takeFromList(children_, child);
    if (owned && !inUpdate_)
        children_.erase(std::remove(children_.begin(), children_.end(), nullptr), children_.end());
    return owned;
}

void MultiChildRenderObjectElement::insertRenderObjectChild(const std::shared_ptr<RenderObject>& child,
                                                            const Slot& slot) {
    renderObject().insertChildObject(child, previousRenderObject(slot));
}

void MultiChildRenderObjectElement::moveRenderObjectChild(RenderObject& child, const Slot&,
                                                          const Slot& newSlot) {
    renderObject().moveChildObject(child, previousRenderObject(newSlot));
}

void MultiChildRenderObjectElement::removeRenderObjectChild(RenderObject& child, const Slot&) {
    if (child.parent() == &renderObject()) renderObject().removeChildObject(child);
}

// ------------------------------------------------------------------ parent data

std::unique_ptr<Element> ParentDataView::createElement() const {
    return std::make_unique<ParentDataElement>();
}

void ParentDataElement::applyToDescendants() {
    std::function<void(Element&)> apply = [&](Element& e) {
        if (auto* r = dynamic_cast<RenderObjectElement*>(&e)) {
            r->updateParentData();
            return;
        }
        e.visitChildren(apply);
    };
    visitChildren(apply);
}

void ParentDataElement::updated(const View& /*oldView*/) {
    applyToDescendants();
}

}  // namespace ui
