#pragma once
// Slotted multi-child views: each child belongs to a named slot (an enumeration numbered 0..N-1) and
// is reconciled with the old child of the same slot only, so a header that disappears never hands its
// element (and state) to the body. The render object is a SlottedRenderObject (slotted_box.h).
//
//   class CardLayout final : public SlottedMultiChildRenderObjectView {
//       int slotCount() const override { return 2; }
//       ViewPtr childForSlot(int slot) const override { return slot == 0 ? title_ : body_; }
//       ...createRenderObject / updateRenderObject...
//   };

#include <memory>
#include <vector>

#include "toolkit/views/render_object_view.h"

namespace ui {

class SlottedMultiChildRenderObjectView : public RenderObjectView {
public:
    using RenderObjectView::RenderObjectView;
    virtual int slotCount() const = 0;
    // The child of `slot`, or null for an empty slot.
    virtual ViewPtr childForSlot(int slot) const = 0;
    std::unique_ptr<Element> createElement() const override;
};

class SlottedRenderObjectElement final : public RenderObjectElement {
public:
    void mount(Element* parent, Slot slot) override;
    void update(const ViewPtr& newView) override;
    void visitChildren(const std::function<void(Element&)>& visitor) const override;
    std::unique_ptr<Element> forgetChild(Element& child) override;
    void insertRenderObjectChild(const std::shared_ptr<RenderObject>& child, const Slot& slot) override;
    void moveRenderObjectChild(RenderObject& child, const Slot& oldSlot, const Slot& newSlot) override;
    void removeRenderObjectChild(RenderObject& child, const Slot& slot) override;
    // The element of a slot, or null.
    Element* childElement(int slot) const;

private:
    void updateSlots();
    std::vector<std::unique_ptr<Element>> children_;
};

}  // namespace ui
