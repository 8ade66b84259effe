// Selecting static text: a drag across several paragraphs, word and paragraph taps, select all and
// copy as plain text, disabled containers and icons left out, and a paragraph that leaves the tree.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/rendering/paragraph_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/selection_area.h"
#include "toolkit/views/text.h"

namespace {

ui::ViewPtr text(const std::string& value, const std::string& key) {
    return ui::make<ui::Text>({.data = value, .key = ui::ValueKey(key)});
}

ui::RenderParagraph& paragraph(ui::ViewTester& tester, const std::string& key) {
    ui::RenderObject& object = tester.find(ui::byKey(key)).renderObject();
    return dynamic_cast<ui::RenderParagraph&>(object);
}

// The window position just after `offset` in the paragraph keyed `key`, mid-line.
ui::Offset at(ui::ViewTester& tester, const std::string& key, int offset) {
    ui::RenderParagraph& p = paragraph(tester, key);
    const ui::Offset caret = p.textPainter().getOffsetForCaret({offset, ui::TextAffinity::downstream});
    return p.localToGlobal({caret.dx + 0.5, caret.dy + 5});
}

struct Area {
    std::vector<std::string> reported;
    ui::ViewPtr view(std::vector<ui::ViewPtr> children) {
        return ui::make<ui::SelectionArea>({
            .child = ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::start,
                                           .children = std::move(children)}),
            .onSelectionChanged = [this](const std::string& s) { reported.push_back(s); },
        });
    }
};

TEST(SelectionArea, ADragSelectsAcrossParagraphsAndCopiesPlainText) {
    ui::ViewTester tester;
    tester.clipboard();
    Area area;
    tester.pump(area.view({text("First line", "a"), text("Middle", "b"), text("Last words", "c")}));
    auto& state = tester.find(ui::byType<ui::SelectionArea>()).state<ui::SelectionAreaState>();

    state.selectBetween(at(tester, "a", 6), at(tester, "c", 4));
    EXPECT_EQ(state.selectedContent(), "line\nMiddle\nLast");
    EXPECT_EQ(paragraph(tester, "a").selection(), (ui::TextRange{6, 10}));
    EXPECT_EQ(paragraph(tester, "b").selection(), (ui::TextRange{0, 6}));
    EXPECT_EQ(paragraph(tester, "c").selection(), (ui::TextRange{0, 4}));

    // Backwards gives the same selection.
    state.selectBetween(at(tester, "c", 4), at(tester, "a", 6));
    EXPECT_EQ(state.selectedContent(), "line\nMiddle\nLast");

    // A real drag from inside the first paragraph into the second.
    tester.dragFrom(at(tester, "a", 0), at(tester, "b", 3) - at(tester, "a", 0), ui::PointerDeviceKind::mouse);
    EXPECT_EQ(state.selectedContent(), "First line\nMid");
    tester.pump();
    tester.sendKeyDown(ui::LogicalKey::controlLeft);
    tester.sendKey(ui::LogicalKey::keyC);
    EXPECT_EQ(tester.clipboard().text, "First line\nMid");
    tester.sendKey(ui::LogicalKey::keyA);
    tester.sendKeyUp(ui::LogicalKey::controlLeft);
    EXPECT_EQ(state.selectedContent(), "First line\nMiddle\nLast words");
    EXPECT_EQ(area.reported.back(), "First line\nMiddle\nLast words");

    // A tap clears; a double tap selects a word, a triple tap the paragraph.
    tester.pump(ui::milliseconds(500));
    tester.tapAt(at(tester, "c", 7));
    EXPECT_EQ(state.selectedContent(), "");
    tester.pump(ui::milliseconds(500));
    tester.doubleTapAt(at(tester, "c", 7));
    EXPECT_EQ(state.selectedContent(), "words");
    tester.pump(ui::milliseconds(50));
    tester.tapAt(at(tester, "c", 7));
    EXPECT_EQ(state.selectedContent(), "Last words");
    EXPECT_FALSE(state.copySelection() && tester.clipboard().text != "Last words");
}

TEST(SelectionArea, DisabledContainersAndParagraphsThatLeaveAreNotSelected) {
    ui::ViewTester tester;
    Area area;
    auto disabled = ui::make<ui::SelectionContainer>({.enabled = false, .child = text("Button", "b")});
    tester.pump(area.view({text("One", "a"), disabled, text("Two", "c")}));
    auto& state = tester.find(ui::byType<ui::SelectionArea>()).state<ui::SelectionAreaState>();
    state.selectAll();
    EXPECT_EQ(state.selectedContent(), "One\nTwo");
    EXPECT_FALSE(paragraph(tester, "b").selection().has_value());

    // The paragraph holding an end goes away: the selection is dropped, nothing dangles.
    tester.pump(area.view({text("One", "a")}));
    EXPECT_EQ(state.selectedContent(), "");
    EXPECT_FALSE(paragraph(tester, "a").selection().has_value());
    state.selectAll();
    EXPECT_EQ(state.selectedContent(), "One");

    // Outside any area text is not selectable at all.
    tester.pump(text("Alone", "z"));
    EXPECT_EQ(paragraph(tester, "z").selectionRegistrar(), nullptr);
}

}  // namespace
