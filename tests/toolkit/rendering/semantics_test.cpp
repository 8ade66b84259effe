#include "toolkit/rendering/semantics.h"

#include <gtest/gtest.h>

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

}  // namespace
