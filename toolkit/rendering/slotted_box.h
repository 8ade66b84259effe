#pragma once
// Boxes whose children sit in named slots: at most one child per slot, the slots numbered 0..N-1 by an
// enumeration of the layout (title, label, actions...). Giving a slot a new child drops the old one of
// that slot and adopts the new one; the other slots are untouched. Children are visited in slot order.
//
//   enum class CardSlot { title, body };
//   class RenderCard final : public RenderSlottedBox<2> { ... childAt(CardSlot::title) ... };

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "toolkit/rendering/box.h"

namespace ui {

// What the slotted element needs of its render object.
class SlottedRenderObject {
public:
    virtual ~SlottedRenderObject() = default;
    // Puts `child` (null: nothing) into `slot`.
    virtual void setSlotChild(std::intptr_t slot, std::shared_ptr<RenderObject> child) = 0;
    virtual RenderObject* slotChild(std::intptr_t slot) const = 0;
};

template <std::size_t N, class PD = BoxParentData>
class RenderSlottedBox : public RenderBox, public SlottedRenderObject {
public:
    static constexpr std::size_t kSlotCount = N;

    template <class S>
    RenderBox* childAt(S slot) const {
        return children_[static_cast<std::size_t>(slot)].get();
    }
    template <class S>
    void setChild(S slot, std::shared_ptr<RenderBox> child) {
        auto& current = children_[static_cast<std::size_t>(slot)];
        if (current == child) return;
        if (current) dropChild(*current);
        current = std::move(child);
        if (current) adoptChild(*current);
    }

    void setSlotChild(std::intptr_t slot, std::shared_ptr<RenderObject> child) override {
        if (slot < 0 || static_cast<std::size_t>(slot) >= N)
            throw std::out_of_range(describe() + " has no slot " + std::to_string(slot));
        auto box = std::dynamic_pointer_cast<RenderBox>(child);
        if (child && !box) throw std::logic_error(describe() + " takes render box children");
        setChild(slot, std::move(box));
    }
    RenderObject* slotChild(std::intptr_t slot) const override {
        if (slot < 0 || static_cast<std::size_t>(slot) >= N) return nullptr;
        return children_[static_cast<std::size_t>(slot)].get();
    }

    void visitChildren(const RenderObjectVisitor& visitor) const override {
        for (const auto& c : children_) {
            if (c) visitor(*c);
        }
    }
    void setupParentData(RenderObject& child) override {
        if (!dynamic_cast<PD*>(child.parentData())) child.setParentData(std::make_unique<PD>());
    }
    static Offset offsetOf(const RenderBox& child) {
        return static_cast<const BoxParentData*>(child.parentData())->offset;
    }
    static void setOffsetOf(RenderBox& child, Offset offset) {
        static_cast<BoxParentData*>(child.parentData())->offset = offset;
    }

private:
    std::array<std::shared_ptr<RenderBox>, N> children_{};
};

}  // namespace ui
