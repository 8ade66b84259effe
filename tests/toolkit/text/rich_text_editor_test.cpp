// The rich-text editor over a document controller: typing reaches the document as replaceText (and
// keeps line formats), a refusing hook leaves document and screen unchanged, formatting keys and the
// document's history, read-only, composition, and the styled runs the document is shown with.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/rendering/editable_box.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/rich_text_editor.h"

namespace {

using ui::Json;
using ui::LogicalKey;

ui::RenderEditable& editableBox(ui::ViewTester& tester) {
    for (ui::RenderObject* object : tester.hitTestAt({2, 2})) {
        if (auto* box = dynamic_cast<ui::RenderEditable*>(object)) return *box;
    }
    throw std::runtime_error("no editable box at the top-left corner");
}

struct Editor {
    Editor(const char* ops)
        : controller(std::make_shared<ui::DocumentController>(ui::DeltaDocument::fromJson(Json::parse(ops)))) {}
    ui::ViewPtr view() {
        ui::RichTextStyles styles;
        styles.base.fontSize = 14;
        styles.headings[0].fontSize = 32;
        styles.headings[0].fontWeight = ui::FontWeight::bold;
        return ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<ui::SizedBox>({.width = 400,
                                              .child = ui::make<ui::RichTextEditor>({.controller = controller,
                                                                                     .focusNode = focus,
                                                                                     .placeholder = "Write a reply",
                                                                                     .styles = styles,
                                                                                     .identifier = "editor"})})});
    }
    std::string ops() const { return controller->document().toJson().dump(); }
    std::shared_ptr<ui::DocumentController> controller;
    std::shared_ptr<ui::FocusNode> focus = std::make_shared<ui::FocusNode>();
};

std::string dump(const char* ops) { return Json::parse(ops).dump(); }

TEST(RichTextEditor, TypingEditsTheDocumentThroughItsHook) {
    ui::ViewTester tester;
    Editor editor(R"([{"insert":"Title"},{"insert":"\n","attributes":{"header":1}},{"insert":"body\n"}])");
    editor.controller->onReplaceText = [](int, int, const ui::DocumentInsert& insert) {
        const auto* text = std::get_if<std::u16string>(&insert);
        return !(text && text->find(u'7') != std::u16string::npos);
    };
    tester.pump(editor.view());
    tester.tapAt({2, 2});
    tester.pump();
    ASSERT_TRUE(editor.focus->hasFocus());
    editor.controller->updateSelection(ui::TextSelection::collapsed(5));
    tester.pump();
    tester.enterText("s!");
    EXPECT_EQ(editor.ops(), dump(R"([{"insert":"Titles!"},{"insert":"\n","attributes":{"header":1}},{"insert":"body\n"}])"));
    EXPECT_EQ(editor.controller->selection(), ui::TextSelection::collapsed(7));

    tester.enterText("7");  // refused by the hook: nothing changes anywhere
    EXPECT_EQ(editor.controller->plainTextUtf8(), "Titles!\nbody\n");
    EXPECT_EQ(editableBox(tester).options().text, u"Titles!\nbody");

    tester.sendKey(LogicalKey::backspace);
    EXPECT_EQ(editor.controller->plainTextUtf8(), "Titles\nbody\n");
    // The vertical caret movement the page keys use: one line down from the heading lands in the body.
    auto& state = tester.find(ui::byType<ui::RichTextEditor>()).state<ui::RichTextEditorState>();
    const auto below = state.verticalMove(2, editableBox(tester).caretRect(2).height());
    ASSERT_TRUE(below.has_value());
    EXPECT_GE(*below, 7);
    // A heading is shown larger than the body.
    const auto& box = editableBox(tester);
    EXPECT_GT(box.caretRect(2).height(), box.caretRect(9).height());

    // Composition reaches the document as it goes, and the commit settles it.
    editor.controller->updateSelection(ui::TextSelection::collapsed(11));
    tester.pump();
    tester.composeText("ka");
    EXPECT_EQ(editor.controller->plainTextUtf8(), "Titles\nbodyka\n");
    tester.commitText("\xe3\x81\x8b");
    EXPECT_EQ(editor.controller->plainTextUtf8(), "Titles\nbody\xe3\x81\x8b\n");
}

TEST(RichTextEditor, FormattingKeysHistoryAndReadOnly) {
    ui::ViewTester tester;
    Editor editor(R"([{"insert":"make bold\n"}])");
    tester.pump(editor.view());
    tester.tapAt({2, 2});
    tester.pump();
    editor.controller->updateSelection({5, 9});
    tester.pump();
    tester.sendKeyDown(LogicalKey::controlLeft);
    tester.sendKey(LogicalKey::keyB);
    EXPECT_EQ(editor.ops(), dump(R"([{"insert":"make "},{"insert":"bold","attributes":{"bold":true}},{"insert":"\n"}])"));
    tester.sendKey(LogicalKey::keyB);  // toggles off
    EXPECT_EQ(editor.ops(), dump(R"([{"insert":"make bold\n"}])"));
    tester.sendKey(LogicalKey::keyZ);  // the document's history: the bold comes back
    EXPECT_EQ(editor.ops(), dump(R"([{"insert":"make "},{"insert":"bold","attributes":{"bold":true}},{"insert":"\n"}])"));
    tester.sendKeyUp(LogicalKey::controlLeft);

    editor.controller->setReadOnly(true);
    tester.pump();
    tester.enterText("x");
    tester.sendKey(LogicalKey::backspace);
    EXPECT_EQ(editor.controller->plainTextUtf8(), "make bold\n");

    // The placeholder shows while the document is empty.
    editor.controller->setReadOnly(false);
    editor.controller->setDocument(ui::DeltaDocument());
    tester.pump();
    EXPECT_EQ(editableBox(tester).options().text, u"");
    EXPECT_EQ(editableBox(tester).options().placeholder, "Write a reply");
}

}  // namespace
