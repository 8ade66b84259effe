// Selection lines inside a selection area: a selection across several texts copies one line per text,
// a selection inside one text copies it as it is, and outside any area nothing is added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "src/design_system/text/selection_lines.h"
#include "toolkit/rendering/paragraph_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/selection_area.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

ui::ViewPtr text(const std::string& value, const std::string& key) {
    return ui::make<ui::Text>({.data = value, .key = ui::ValueKey(key)});
}

ui::ViewPtr column(std::vector<ui::ViewPtr> children) {
    return ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::start, .children = std::move(children)});
}

// The facts of a card: three texts (the middle one can be empty) in selection lines, then a text outside.
ui::ViewPtr card(const std::string& middle) {
    return column({ui::make<HvSelectionLines>(
                       {.child = column({text("Age", "age"), text(middle, "middle"), text("Guard", "guard")})}),
                   text("Rookie", "after")});
}

// The window position just after `offset` in the text keyed `key`, mid-line.
ui::Offset at(ui::ViewTester& tester, const std::string& key, int offset) {
    auto& paragraph = dynamic_cast<ui::RenderParagraph&>(tester.find(ui::byKey(key)).renderObject());
    const ui::Offset caret = paragraph.textPainter().getOffsetForCaret({offset, ui::TextAffinity::downstream});
    return paragraph.localToGlobal({caret.dx + 0.5, caret.dy + 5});
}

void copy(ui::ViewTester& tester) {
    tester.sendKeyDown(ui::LogicalKey::controlLeft);
    tester.sendKey(ui::LogicalKey::keyC);
    tester.sendKeyUp(ui::LogicalKey::controlLeft);
}

TEST(HvSelectionLines, CopiesOneLinePerTextInsideASelectionArea) {
    struct Case {
        const char* name;
        const char* middle;
        const char* from;  // key of the text the drag starts in (at its start)
        const char* to;    // key of the text it ends in (at its end)
        const char* copied;
    };
    const Case cases[] = {
        {"across the three texts", "24", "age", "guard", "Age\n24\nGuard\n"},
        {"an empty text gives no empty line", "", "age", "guard", "Age\nGuard\n"},
        {"inside one text: the text as it is", "24", "middle", "middle", "24"},
        {"on past the lines into a text after them", "24", "middle", "after", "24\nGuard\nRookie"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewTester tester;
        tester.clipboard();
        tester.pump(ui::make<ui::SelectionArea>({.child = card(c.middle)}));
        const auto& to = dynamic_cast<ui::RenderParagraph&>(tester.find(ui::byKey(c.to)).renderObject());
        const ui::Offset start = at(tester, c.from, 0);
        const ui::Offset end = at(tester, c.to, static_cast<int>(to.plainText().size()));
        tester.dragFrom(start, end - start, ui::PointerDeviceKind::mouse);
        copy(tester);
        EXPECT_EQ(tester.clipboard().text, c.copied);
    }
}

TEST(HvSelectionLines, AddsNothingOutsideASelectionArea) {
    ui::ViewTester tester;
    tester.pump(card("24"));
    EXPECT_EQ(tester.find(ui::byType<ui::SelectionContainer>()).count(), 0u);
    EXPECT_EQ(dynamic_cast<ui::RenderParagraph&>(tester.find(ui::byKey("age")).renderObject()).selectionRegistrar(),
              nullptr);
}

}  // namespace
}  // namespace hv
