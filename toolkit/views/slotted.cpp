#include "toolkit/views/slotted.h"

#include <stdexcept>

#include "toolkit/rendering/slotted_box.h"

namespace ui {

std::unique_ptr<Element> SlottedMultiChildRenderObjectView::createElement() const {
    return std::make_unique<SlottedRenderObjectElement>();
}

void SlottedRenderObjectElement::mount(Element* parent, Slot slot) {
    RenderObjectElement::mount(parent, slot);
    updateSlots();
}

void SlottedRenderObjectElement::update(const ViewPtr& newView) {
    RenderObjectElement::update(newView);
    updateSlots();
}

void SlottedRenderObjectElement::updateSlots() {
    const auto& v = static_cast<const SlottedMultiChildRenderObjectView&>(view());
    const int count = v.slotCount();
    if (static_cast<int>(children_.size()) < count) children_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < static_cast<int>(children_.size()); ++i) {
        ViewPtr child = i < count ? v.childForSlot(i) : nullptr;
        updateChild(children_[static_cast<std::size_t>(i)], child, Slot{i, nullptr});
    }
}

void SlottedRenderObjectElement::visitChildren(const std::function<void(Element&)>& visitor) const {
    for (const auto& c : children_) {
        if (c) visitor(*c);
    }
}

std::unique_ptr<Element> SlottedRenderObjectElement::forgetChild(Element& child) {
    for (auto& c : children_) {
        if (c.get() == &child) return std::move(c);
    }
    return nullptr;
}

Element* SlottedRenderObjectElement::childElement(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<std::size_t>(slot)].get();
}

namespace {
SlottedRenderObject& slottedOf(RenderObject& renderObject) {
    auto* slotted = dynamic_cast<SlottedRenderObject*>(&renderObject);
    if (!slotted) throw std::logic_error(renderObject.describe() + " is not a slotted render object");
    return *slotted;
}
}  // namespace

void SlottedRenderObjectElement::insertRenderObjectChild(const std::shared_ptr<RenderObject>& child,
                                                         const Slot& slot) {
    slottedOf(renderObject()).setSlotChild(slot.index, child);
}

void SlottedRenderObjectElement::moveRenderObjectChild(RenderObject& child, const Slot& oldSlot,
                                                       const Slot& newSlot) {
    // Slots never move; a child found under another slot is re-homed there.
    SlottedRenderObject& slotted = slottedOf(renderObject());
    if (slotted.slotChild(oldSlot.index) != &child) return;
    std::shared_ptr<RenderObject> keep = std::static_pointer_cast<RenderObject>(child.shared_from_this());
    slotted.setSlotChild(oldSlot.index, nullptr);
    slotted.setSlotChild(newSlot.index, keep);
}

void SlottedRenderObjectElement::removeRenderObjectChild(RenderObject& child, const Slot& slot) {
    // Only when it is still the slot's child (a replacement may already be in place).
    SlottedRenderObject& slotted = slottedOf(renderObject());
    if (slotted.slotChild(slot.index) == &child) slotted.setSlotChild(slot.index, nullptr);
}

}  // namespace ui
