// The rich-text editor over a document controller: typing reaches the document as replaceText (and
// keeps line formats), a refusing hook leaves document and screen unchanged, formatting keys and the
// document's history, read-only, composition, and the styled runs the document is shown with.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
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
        styles.quoteRule = ui::Color(0xFF3366FF);
        styles.codeBlockBackground = ui::Color(0xFF202020);
        return ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<ui::SizedBox>({.width = 400,
                                              .child = ui::make<ui::RichTextEditor>({.controller = controller,
                                                                                     .focusNode = focus,
                                                                                     .placeholder = "Write a reply",
                                                                                     .styles = styles,
                                                                                     .embedBuilders = embedBuilders,
                                                                                     .identifier = "editor"})})});
    }
    std::string ops() const { return controller->document().toJson().dump(); }
    std::shared_ptr<ui::DocumentController> controller;
    std::shared_ptr<ui::FocusNode> focus = std::make_shared<ui::FocusNode>();
    std::map<std::string, ui::EmbedBuilder> embedBuilders;
};

// Builders for two embed types: a rule 10 px tall across the width, an image sized by its data (embeds
// are laid out loose, up to the width).
std::map<std::string, ui::EmbedBuilder> testEmbeds() {
    return {{"hvhr", [](const ui::DeltaEmbed&) { return ui::make<ui::SizedBox>({.width = ui::kInfinity, .height = 10, .key = ui::ValueKey("rule")}); }},
            {"image", [](const ui::DeltaEmbed& embed) {
                 return ui::make<ui::SizedBox>({.width = embed.data["width"].asDouble(),
                                                .height = embed.data["height"].asDouble(),
                                                .key = ui::ValueKey("image")});
             }}};
}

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

TEST(RichTextEditor, ReplacingAnEmojiByOneSharingASurrogateReplacesItWhole) {
    struct Case {
        const char* name;
        const char* typed;  // over the selected U+1F600 of "x\U0001F600y"
        const char* ops;
    };
    const Case cases[] = {
        {"the same high surrogate (U+1F601)", "\xF0\x9F\x98\x81", R"([{"insert":"x\ud83d\ude01y\n"}])"},
        {"the same low surrogate (U+1F200)", "\xF0\x9F\x88\x80", R"([{"insert":"x\ud83c\ude00y\n"}])"},
        {"typed after it, the first half shared", "\xF0\x9F\x98\x80\xF0\x9F\x98\x81",
         R"([{"insert":"x\ud83d\ude00\ud83d\ude01y\n"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewTester tester;
        Editor editor(R"([{"insert":"x\ud83d\ude00y\n"}])");
        tester.pump(editor.view());
        tester.tapAt({2, 2});
        tester.sendKey(LogicalKey::home);
        tester.sendKey(LogicalKey::arrowRight);
        tester.sendKeyDown(LogicalKey::shiftLeft);
        tester.sendKey(LogicalKey::arrowRight);
        tester.sendKeyUp(LogicalKey::shiftLeft);
        ASSERT_EQ(editor.controller->selection().range(), (ui::TextRange{1, 3}));
        tester.commitText(c.typed);
        EXPECT_EQ(editor.ops(), dump(c.ops));
        EXPECT_EQ(editableBox(tester).options().text, editor.controller->plainText().substr(0, editor.controller->length() - 1));
    }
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

TEST(RichTextEditorBlocks, HeadingsQuotesAndCodeBlocksHaveTheirSpacingAndIndent) {
    ui::ViewTester tester;
    Editor editor(R"([{"insert":"Title"},{"insert":"\n","attributes":{"header":1}},{"insert":"body\nq1"},
                      {"insert":"\n","attributes":{"blockquote":true}},{"insert":"q2"},
                      {"insert":"\n","attributes":{"blockquote":true}},{"insert":"code"},
                      {"insert":"\n","attributes":{"code-block":true}},{"insert":"end\n"}])");
    tester.pump(editor.view());
    const auto& box = editableBox(tester);
    // Title 0-5, body 6-10, q1 q2 11-16 (one block), code 17-21, end 22-25.
    const auto& blocks = box.options().blocks;
    ASSERT_EQ(blocks.size(), 5u);
    EXPECT_EQ(std::make_pair(blocks[2].start, blocks[2].end), std::make_pair(11, 16));
    const ui::Rect title = box.blockRect(0), body = box.blockRect(1), quote = box.blockRect(2),
                   code = box.blockRect(3), end = box.blockRect(4);
    EXPECT_DOUBLE_EQ(title.top, 8);  // heading: 8 above
    EXPECT_DOUBLE_EQ(body.top, title.bottom + 4);
    EXPECT_DOUBLE_EQ(quote.top, body.bottom + 4);
    EXPECT_DOUBLE_EQ(code.top, quote.bottom + 4 + 4);
    EXPECT_DOUBLE_EQ(end.top, code.bottom + 4);
    EXPECT_DOUBLE_EQ(box.size().height, end.bottom);
    // The heading's default style is larger than the body; both quote lines sit in one indented block.
    EXPECT_GT(title.height(), 1.5 * body.height());
    EXPECT_GT(quote.height(), 1.5 * body.height());
    for (const int offset : {11, 14, 17}) EXPECT_DOUBLE_EQ(box.caretRect(offset).left, 12) << offset;
    EXPECT_DOUBLE_EQ(box.caretRect(6).left, 0);
    // The quote's rule at its left edge, the code block's background across the width, nothing beside
    // a paragraph.
    const QImage frame = tester.renderImage();
    auto pixel = [&](double x, double y) { return frame.pixel(static_cast<int>(x), static_cast<int>(y)); };
    EXPECT_EQ(pixel(1, quote.center().dy), 0xFF3366FFu);
    EXPECT_EQ(pixel(3, quote.center().dy), 0u);
    EXPECT_EQ(pixel(390, code.center().dy), 0xFF202020u);
    EXPECT_EQ(pixel(390, body.center().dy), 0u);
    // Measuring at another width leaves what is shown alone.
    auto& measured = editableBox(tester);
    EXPECT_GT(measured.getMinIntrinsicHeight(40), box.size().height);
    EXPECT_EQ(box.blockRect(3), code);
    // Taps land in the block under them, gaps included.
    EXPECT_EQ(box.positionForPoint({200, code.center().dy}), 21);
    EXPECT_EQ(box.positionForPoint({0, body.bottom + 1}), 6);
    EXPECT_EQ(box.positionForPoint({0, quote.top - 1}), 11);
}

TEST(RichTextEditorBlocks, EmbedsShowAsViewsAndUnknownOnesKeepTheirPlace) {
    ui::ViewTester tester;
    Editor editor(R"([{"insert":"above\n"},{"insert":{"image":{"width":50,"height":30}}},{"insert":"\nx"},
                      {"insert":{"mystery":{}}},{"insert":"y\n"},{"insert":{"hvhr":true}},{"insert":"\nbelow\n"}])");
    editor.embedBuilders = testEmbeds();
    tester.pump(editor.view());
    const auto& box = editableBox(tester);
    // above 0-5, image 6, "x?y" 8-11 (the unknown embed is a character of the line), rule 12, below 14-19.
    EXPECT_EQ(box.options().text, u"above\n\uFFFC\nx\uFFFCy\n\uFFFC\nbelow");
    const auto image = tester.find(ui::byKey("image"));
    ASSERT_EQ(image.count(), 1u);
    EXPECT_EQ(image.size(), (ui::Size{50, 30}));
    EXPECT_EQ(image.globalRect().top, box.blockRect(0).bottom);
    EXPECT_EQ(image.globalRect().left, 0);
    const auto rule = tester.find(ui::byKey("rule"));
    ASSERT_EQ(rule.count(), 1u);
    EXPECT_EQ(rule.size(), (ui::Size{400 - 1, 10}));  // the width less the caret's
    EXPECT_EQ(rule.globalRect().top, box.blockRect(2).bottom);
    EXPECT_EQ(box.blockRect(4).top, rule.globalRect().bottom);
    // The unknown embed shows nothing: "x" and "y" are next to each other.
    EXPECT_NEAR(box.caretRect(10).left, box.caretRect(9).left, 0.5);
    // The caret beside an embed is as tall as it; tapping its right half puts the caret after it.
    EXPECT_DOUBLE_EQ(box.caretRect(6).height(), 30);
    EXPECT_DOUBLE_EQ(box.caretRect(7).left, 50);
    EXPECT_EQ(box.positionForPoint({40, image.center().dy}), 7);
    EXPECT_EQ(box.positionForPoint({10, image.center().dy}), 6);
}

TEST(RichTextEditorBlocks, TheCaretMovesAcrossAnEmbedAndBackspaceDeletesIt) {
    ui::ViewTester tester;
    Editor editor(R"([{"insert":"one\n"},{"insert":{"hvhr":true}},{"insert":"\ntwo\n"}])");
    editor.embedBuilders = testEmbeds();
    std::vector<std::pair<int, int>> edits;
    editor.controller->onReplaceText = [&](int index, int length, const ui::DocumentInsert&) {
        edits.emplace_back(index, length);
        return true;
    };
    tester.pump(editor.view());
    tester.tapAt({2, 2});
    tester.pump();
    ASSERT_TRUE(editor.focus->hasFocus());
    auto caret = [&] { return editor.controller->selection().extentOffset; };
    editor.controller->updateSelection(ui::TextSelection::collapsed(1));
    tester.pump();
    // Down from "one" reaches the rule, down again "two"; up walks back the same way.
    tester.sendKey(LogicalKey::arrowDown);
    EXPECT_EQ(caret(), 4);
    tester.sendKey(LogicalKey::arrowDown);
    EXPECT_EQ(caret(), 6);
    tester.sendKey(LogicalKey::arrowUp);
    EXPECT_EQ(caret(), 4);
    tester.sendKey(LogicalKey::arrowUp);
    EXPECT_EQ(caret(), 0);
    // Right steps over the embed in one move.
    editor.controller->updateSelection(ui::TextSelection::collapsed(4));
    tester.pump();
    tester.sendKey(LogicalKey::arrowRight);
    EXPECT_EQ(caret(), 5);
    // Backspace after the embed removes it as one edit; undo brings it back.
    tester.sendKey(LogicalKey::backspace);
    EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{4, 1}}));
    EXPECT_EQ(editor.ops(), dump(R"([{"insert":"one\n\ntwo\n"}])"));
    tester.pump();
    EXPECT_FALSE(tester.find(ui::byKey("rule")).exists());
    EXPECT_EQ(caret(), 4);
    tester.sendKeyDown(LogicalKey::controlLeft);
    tester.sendKey(LogicalKey::keyZ);
    tester.sendKeyUp(LogicalKey::controlLeft);
    tester.pump();
    EXPECT_EQ(editor.ops(), dump(R"([{"insert":"one\n"},{"insert":{"hvhr":true}},{"insert":"\ntwo\n"}])"));
    EXPECT_TRUE(tester.find(ui::byKey("rule")).exists());
    // Typing over a selection that spans the embed replaces it all in one edit.
    editor.controller->updateSelection({2, 7});
    tester.pump();
    edits.clear();
    tester.enterText("X");
    EXPECT_EQ(edits, (std::vector<std::pair<int, int>>{{2, 5}}));
    EXPECT_EQ(editor.controller->plainTextUtf8(), "onXwo\n");
}

TEST(RichTextEditor, RunsUnderTheAppLocaleWhenSupportedElseEnglish) {
    const std::pair<std::optional<std::string>, std::string> cases[] = {
        {"it-IT", "it-IT"}, {"en", "en"}, {"de-DE", "en"}, {"", "en"}, {std::nullopt, "en"}};
    for (const auto& [app, expected] : cases) {
        const auto locale = app ? std::optional(ui::Locale::fromLanguageTag(*app)) : std::nullopt;
        EXPECT_EQ(ui::richTextEditorLocale(locale).toLanguageTag(), expected) << app.value_or("(none)");
    }
}

}  // namespace
