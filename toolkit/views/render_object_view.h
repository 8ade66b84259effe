#pragma once
// Views that configure render objects, and their elements.
//
// A RenderObjectView creates its render object once (createRenderObject) and copies its configuration
// into it on every update (updateRenderObject; setters there mark work only on change). The element
// inserts the render object into the nearest ancestor render object element's render object, at the
// position given by its slot.
//
// ParentDataView (Flexible, Positioned, LayoutId...) writes its fields into the parent data of the
// render objects directly below it.

#include <memory>
#include <vector>

#include "toolkit/rendering/render_object_creator.h"
#include "toolkit/views/element.h"

namespace ui {

class RenderObject;
class ParentDataElement;

class RenderObjectView : public View {
public:
    using View::View;
    virtual std::shared_ptr<RenderObject> createRenderObject(BuildContext& context) const = 0;
    virtual void updateRenderObject(BuildContext& /*context*/, RenderObject& /*renderObject*/) const {}
    virtual void didUnmountRenderObject(RenderObject& /*renderObject*/) const {}
};

class RenderObjectElement : public Element, private RenderObjectCreator {
public:
    RenderObject& renderObject() const { return *renderObject_; }
    const std::shared_ptr<RenderObject>& renderObjectPtr() const { return renderObject_; }
    RenderObject* ownRenderObject() const override { return renderObject_.get(); }
    const RenderObjectView& renderObjectView() const { return static_cast<const RenderObjectView&>(view()); }

    void mount(Element* parent, Slot slot) override;
    void update(const ViewPtr& newView) override;
    void unmount() override;
    void attachRenderObject(Slot slot) override;
    void detachRenderObject() override;
    void updateSlot(Slot newSlot) override;

    // Child render object management (this element's render object is the parent).
    virtual void insertRenderObjectChild(const std::shared_ptr<RenderObject>& child, const Slot& slot);
    virtual void moveRenderObjectChild(RenderObject& child, const Slot& oldSlot, const Slot& newSlot);
    virtual void removeRenderObjectChild(RenderObject& child, const Slot& slot);

    // Re-applies the parent data views between this element and its render object ancestor.
    void updateParentData();

protected:
    std::string describeOwnerChain() const override { return Element::describeOwnerChain(); }
    void performRebuild() override;
    // The render object of the element at `slot.previous` (for ordered insertion).
    static RenderObject* previousRenderObject(const Slot& slot);

private:
    std::shared_ptr<RenderObject> renderObject_;
    RenderObjectElement* ancestor_ = nullptr;
};

// --- leaf, single child, multiple children

class LeafRenderObjectView : public RenderObjectView {
public:
    using RenderObjectView::RenderObjectView;
    std::unique_ptr<Element> createElement() const override;
};

class LeafRenderObjectElement final : public RenderObjectElement {};

class SingleChildRenderObjectView : public RenderObjectView {
public:
    SingleChildRenderObjectView(Key key, ViewPtr child)
        : RenderObjectView(std::move(key)), child_(std::move(child)) {}
    const ViewPtr& child() const { return child_; }
    std::unique_ptr<Element> createElement() const override;

private:
    ViewPtr child_;
};

class SingleChildRenderObjectElement : public RenderObjectElement {
public:
    void mount(Element* parent, Slot slot) override;
    void update(const ViewPtr& newView) override;
    void visitChildren(const std::function<void(Element&)>& visitor) const override;
    std::unique_ptr<Element> forgetChild(Element& child) override;
    void insertRenderObjectChild(const std::shared_ptr<RenderObject>& child, const Slot& slot) override;
    void moveRenderObjectChild(RenderObject& child, const Slot& oldSlot, const Slot& newSlot) override;
    void removeRenderObjectChild(RenderObject& child, const Slot& slot) override;

private:
    std::unique_ptr<Element> child_;
};

class MultiChildRenderObjectView : public RenderObjectView {
public:
    // Null entries are left out, so that a child can be conditional:
    //   .children = {title, compact ? nullptr : subtitle, actions}
    // Two children with the same key are refused (std::invalid_argument).
    MultiChildRenderObjectView(Key key, std::vector<ViewPtr> children);
    const std::vector<ViewPtr>& children() const { return children_; }
    std::unique_ptr<Element> createElement() const override;

private:
    std::vector<ViewPtr> children_;
};

class MultiChildRenderObjectElement : public RenderObjectElement {
public:
    void mount(Element* parent, Slot slot) override;
    void update(const ViewPtr& newView) override;
    void visitChildren(const std::function<void(Element&)>& visitor) const override;
    std::unique_ptr<Element> forgetChild(Element& child) override;
    void insertRenderObjectChild(const std::shared_ptr<RenderObject>& child, const Slot& slot) override;
    void moveRenderObjectChild(RenderObject& child, const Slot& oldSlot, const Slot& newSlot) override;
    void removeRenderObjectChild(RenderObject& child, const Slot& slot) override;
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }

private:
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Element>> updating_;
    bool inUpdate_ = false;
};

// --- parent data

class ParentDataView : public ProxyView {
public:
    ParentDataView(Key key, ViewPtr child) : ProxyView(std::move(key), std::move(child)) {}
    // Copies this view's fields into the parent data of `renderObject` (a direct child of the render
    // object that lays it out), marking that parent for layout only when a field changed.
    virtual void applyParentData(RenderObject& renderObject) const = 0;
    std::unique_ptr<Element> createElement() const override;
};

class ParentDataElement final : public ProxyElement {
public:
    void applyToDescendants();

protected:
    void updated(const View& oldView) override;
};

template <class R>
R* BuildContext::findAncestorRenderObjectOfType() const {
    R* found = nullptr;
    visitAncestorElements([&](Element& e) {
        if (auto* r = dynamic_cast<RenderObjectElement*>(&e)) {
            if (auto* typed = dynamic_cast<R*>(&r->renderObject())) {
                found = typed;
                return false;
            }
        }
        return true;
    });
    return found;
}

}  // namespace ui
