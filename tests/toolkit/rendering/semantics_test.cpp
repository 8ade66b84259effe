#include "toolkit/rendering/semantics.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <new>

#include "toolkit/rendering/flex.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/render_test_support.h"
#include "toolkit/rendering/shifted_box.h"

using namespace ui;
using uitest::box;

namespace {

std::shared_ptr<RenderSemanticsAnnotations> annotate(std::shared_ptr<RenderBox> child, SemanticsProperties p,
                                                     bool container = false) {
    auto r = std::make_shared<RenderSemanticsAnnotations>(std::move(p), container);
    r->setChild(std::move(child));
    return r;
}

SemanticsProperties labelled(std::string label, std::string identifier = {}) {
    SemanticsProperties p;
    p.label = std::move(label);
    p.identifier = std::move(identifier);
    return p;
}

TEST(Semantics, BuildsNodesWithIdentifiersMergesAndExcludes) {
    int taps = 0;
    SemanticsProperties button = labelled("Save", "save-button");
    button.button = true;
    button.actions[SemanticsAction::tap] = [&](const std::any&) { ++taps; };

    auto excluded = std::make_shared<RenderExcludeSemantics>(true);
    excluded->setChild(annotate(box(10, 10), labelled("hidden")));
    auto mergedRow = std::make_shared<RenderFlex>(Axis::horizontal);
    mergedRow->setMainAxisSize(MainAxisSize::min);
    mergedRow->add(annotate(box(10, 10), labelled("first")));
    mergedRow->add(annotate(box(10, 10), labelled("second")));
    auto merge = std::make_shared<RenderMergeSemantics>();
    merge->setChild(mergedRow);

    auto column = std::make_shared<RenderFlex>(Axis::vertical);
    column->setCrossAxisAlignment(CrossAxisAlignment::start);
    column->add(annotate(box(40, 20), button));
    column->add(excluded);
    column->add(merge);
    SemanticsProperties header = labelled("Settings", "settings-panel");
    header.header = true;
    auto root = annotate(column, header, true);
    auto padded = std::make_shared<RenderPadding>(EdgeInsets::only(5, 7));
    padded->setChild(root);

    uitest::RenderHarness h(padded, {200, 200});
    h.owner.setSemanticsEnabled(true);
    h.pump();
    SemanticsOwner* owner = h.owner.semanticsOwner();
    ASSERT_NE(owner, nullptr);

    const SemanticsNode* panel = owner->findByIdentifier("settings-panel");
    ASSERT_NE(panel, nullptr) << owner->rootNode()->toString();
    EXPECT_TRUE(panel->data().header);
    ASSERT_EQ(panel->children().size(), 2u) << owner->rootNode()->toString();

    const SemanticsNode* save = owner->findByIdentifier("save-button");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->parent(), panel);
    EXPECT_EQ(save->rect(), Rect::fromLTWH(5, 7, 40, 20));
    EXPECT_TRUE(owner->performAction(save->id(), SemanticsAction::tap));
    EXPECT_EQ(taps, 1);

    EXPECT_EQ(owner->rootNode()->findByLabel("hidden"), nullptr);
    const SemanticsNode* merged = panel->children()[1].get();
    EXPECT_EQ(merged->data().label, "first\nsecond");
    EXPECT_TRUE(merged->children().empty());
}

TEST(Semantics, IsRebuiltOnlyWhenSomethingChanged) {
    auto annotations = annotate(box(10, 10), labelled("a"));
    auto aligned = std::make_shared<RenderPositionedBox>(Alignment::topLeft());
    aligned->setChild(annotations);
    uitest::RenderHarness h(aligned, {50, 50});
    h.owner.setSemanticsEnabled(true);
    h.pump();
    auto updates = h.owner.semanticsOwner()->updateCount();
    annotations->setProperties(labelled("a"));
    h.pump();
    EXPECT_EQ(h.owner.semanticsOwner()->updateCount(), updates);
    annotations->setProperties(labelled("b"));
    h.pump();
    EXPECT_EQ(h.owner.semanticsOwner()->updateCount(), updates + 1);
    EXPECT_NE(h.owner.semanticsOwner()->rootNode()->findByLabel("b"), nullptr);
}

TEST(Semantics, ATransparentSubtreeIsLeftOut) {
    auto opacity = std::make_shared<RenderOpacity>(0.0);
    opacity->setChild(annotate(box(10, 10), labelled("faded")));
    auto aligned = std::make_shared<RenderPositionedBox>(Alignment::topLeft());
    aligned->setChild(opacity);
    uitest::RenderHarness h(aligned, {50, 50});
    h.owner.setSemanticsEnabled(true);
    h.pump();
    EXPECT_EQ(h.owner.semanticsOwner()->rootNode()->findByLabel("faded"), nullptr);
    opacity->setOpacity(0.5);
    h.pump();
    EXPECT_NE(h.owner.semanticsOwner()->rootNode()->findByLabel("faded"), nullptr);
}

// Hands out the same block of memory every time, so that a render object made after another was freed
// takes over its address, as a real allocator may do.
struct OneSlot {
    alignas(std::max_align_t) unsigned char bytes[4096];
    bool inUse = false;
};
template <class T>
struct SlotAllocator {
    using value_type = T;
    OneSlot* slot;
    explicit SlotAllocator(OneSlot* s) : slot(s) {}
    template <class U>
    SlotAllocator(const SlotAllocator<U>& other) : slot(other.slot) {}
    T* allocate(std::size_t n) {
        if (slot->inUse || n * sizeof(T) > sizeof(slot->bytes)) throw std::bad_alloc();
        slot->inUse = true;
        return reinterpret_cast<T*>(slot->bytes);
    }
    void deallocate(T*, std::size_t) { slot->inUse = false; }
    template <class U>
    bool operator==(const SlotAllocator<U>& o) const { return slot == o.slot; }
};

TEST(Semantics, ANewObjectAtAFreedObjectsAddressGetsANewNode) {
    OneSlot slot;
    auto aligned = std::make_shared<RenderPositionedBox>(Alignment::topLeft());
    auto first = std::allocate_shared<RenderSemanticsAnnotations>(SlotAllocator<RenderSemanticsAnnotations>(&slot),
                                                                  labelled("Old"));
    aligned->setChild(first);
    uitest::RenderHarness h(aligned, {50, 50});
    h.owner.setSemanticsEnabled(true);
    h.pump();
    const int oldId = h.owner.semanticsOwner()->rootNode()->findByLabel("Old")->id();
    const RenderObject* oldAddress = first.get();

    // Within one frame: the old object goes, a new one is made in its place.
    aligned->setChild(nullptr);
    first.reset();
    ASSERT_FALSE(slot.inUse);
    auto second = std::allocate_shared<RenderSemanticsAnnotations>(
        SlotAllocator<RenderSemanticsAnnotations>(&slot), labelled("New"));
    ASSERT_EQ(second.get(), oldAddress);
    aligned->setChild(second);
    h.pump();

    const SemanticsOwner& owner = *h.owner.semanticsOwner();
    const SemanticsNode* fresh = owner.rootNode()->findByLabel("New");
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh->id(), oldId);
    EXPECT_EQ(owner.lastUpdate().removed, std::vector<int>{oldId});
    EXPECT_EQ(owner.lastUpdate().added, std::vector<int>{fresh->id()});
    EXPECT_TRUE(owner.lastUpdate().changed.size() == 1 && owner.lastUpdate().changed[0].id == 0);  // the root
    aligned->setChild(nullptr);
    h.pump();
}

TEST(Semantics, UpdatesCarryOnlyWhatChanged) {
    SemanticsProperties status = labelled("Waiting", "status");
    status.liveRegion = true;
    SemanticsProperties field = labelled("Name", "name-field");
    field.textField = true;
    field.focused = false;
    auto statusBox = annotate(box(10, 10), status);
    auto fieldBox = annotate(box(10, 10), field);
    auto staticBox = annotate(box(10, 10), labelled("Title", "title"));
    auto column = std::make_shared<RenderFlex>(Axis::vertical);
    column->add(staticBox);
    column->add(statusBox);
    column->add(fieldBox);
    uitest::RenderHarness h(column, {100, 100});
    h.owner.setSemanticsEnabled(true);
    h.pump();
    SemanticsOwner& owner = *h.owner.semanticsOwner();
    const int statusId = owner.findByIdentifier("status")->id();
    const int fieldId = owner.findByIdentifier("name-field")->id();
    const int titleId = owner.findByIdentifier("title")->id();
    EXPECT_EQ(owner.lastUpdate().added.size(), 4u);  // the root and three nodes
    EXPECT_EQ(owner.lastUpdate().liveRegionAnnouncements, std::vector<int>{statusId});

    std::vector<SemanticsUpdate> heard;
    owner.setOnUpdate([&](const SemanticsUpdate& u) { heard.push_back(u); });

    status.label = "Ready";
    statusBox->setProperties(status);
    field.focused = true;
    fieldBox->setProperties(field);
    h.pump();
    ASSERT_EQ(heard.size(), 1u);
    const SemanticsUpdate& u = heard[0];
    EXPECT_TRUE(u.added.empty());
    EXPECT_TRUE(u.removed.empty());
    ASSERT_EQ(u.changed.size(), 2u);
    EXPECT_EQ(owner.findByIdentifier("title")->id(), titleId);
    EXPECT_EQ(u.changeOf(titleId), nullptr);
    ASSERT_NE(u.changeOf(statusId), nullptr);
    EXPECT_TRUE(u.changeOf(statusId)->label);
    EXPECT_FALSE(u.changeOf(statusId)->state);
    ASSERT_NE(u.changeOf(fieldId), nullptr);
    EXPECT_TRUE(u.changeOf(fieldId)->state);
    EXPECT_FALSE(u.changeOf(fieldId)->label);
    EXPECT_EQ(u.focusGained, fieldId);
    EXPECT_EQ(u.liveRegionAnnouncements, std::vector<int>{statusId});

    // Moving a node changes its geometry only; nothing is heard when nothing changed.
    staticBox->setProperties(labelled("Title", "title"));
    h.pump();
    EXPECT_EQ(heard.size(), 1u);
    column->setMainAxisAlignment(MainAxisAlignment::end);
    h.pump();
    ASSERT_EQ(heard.size(), 2u);
    ASSERT_NE(heard[1].changeOf(titleId), nullptr);
    EXPECT_TRUE(heard[1].changeOf(titleId)->geometry);
    EXPECT_FALSE(heard[1].changeOf(titleId)->label);
    EXPECT_FALSE(heard[1].focusGained.has_value());
}

}  // namespace
