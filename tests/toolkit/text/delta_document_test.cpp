// The delta document and its controller: inserts, deletions and formats (inline and line attributes)
// as ops tables, the final line break that always stays, embeds taking one position, the JSON form,
// the replace hook refusing or rewriting an edit, read-only, selection clamping, undo and redo.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/views/document_controller.h"

namespace {

using ui::DeltaDocument;
using ui::Json;

DeltaDocument doc(const char* ops) { return DeltaDocument::fromJson(Json::parse(ops)); }

TEST(DeltaDocument, EditsAsOpsTables) {
    struct Case {
        const char* name;
        const char* before;
        std::function<void(DeltaDocument&)> edit;
        const char* after;
    };
    const ui::DeltaAttributes bold{{"bold", Json(true)}};
    const Case cases[] = {
        {"insert into the empty document", R"([{"insert":"\n"}])",
         [](DeltaDocument& d) { d.insert(0, u"Hi"); }, R"([{"insert":"Hi\n"}])"},
        {"insert with attributes splits the run", R"([{"insert":"abcd\n"}])",
         [&](DeltaDocument& d) { d.insert(2, u"X", bold); },
         R"([{"insert":"ab"},{"insert":"X","attributes":{"bold":true}},{"insert":"cd\n"}])"},
        {"insert past the end lands before the final break", R"([{"insert":"ab\n"}])",
         [](DeltaDocument& d) { d.insert(99, u"c"); }, R"([{"insert":"abc\n"}])"},
        {"a break typed in a heading keeps both lines headings",
         R"([{"insert":"Title"},{"insert":"\n","attributes":{"header":1}}])",
         [](DeltaDocument& d) { d.insert(2, u"\n"); },
         R"([{"insert":"Ti"},{"insert":"\n","attributes":{"header":1}},{"insert":"tle"},{"insert":"\n","attributes":{"header":1}}])"},
        {"delete across runs merges what is left", R"([{"insert":"ab"},{"insert":"X","attributes":{"bold":true}},{"insert":"cd\n"}])",
         [](DeltaDocument& d) { d.remove(2, 1); }, R"([{"insert":"abcd\n"}])"},
        {"the final break is never deleted", R"([{"insert":"ab\n"}])",
         [](DeltaDocument& d) { d.remove(0, 10); }, R"([{"insert":"\n"}])"},
        {"joining lines keeps the later line's attributes",
         R"([{"insert":"a"},{"insert":"\n","attributes":{"header":2}},{"insert":"b\n"}])",
         [](DeltaDocument& d) { d.remove(1, 1); }, R"([{"insert":"ab\n"}])"},
        {"deleting never splits a surrogate pair", R"([{"insert":"a\ud83c\udfc0b\n"}])",
         [](DeltaDocument& d) { d.remove(2, 1); }, R"([{"insert":"ab\n"}])"},
        {"a format starting inside a surrogate pair takes the whole pair", R"([{"insert":"x\ud83d\ude00y\n"}])",
         [&](DeltaDocument& d) { d.format(2, 1, bold); },
         R"([{"insert":"x"},{"insert":"\ud83d\ude00","attributes":{"bold":true}},{"insert":"y\n"}])"},
        {"a format ending inside a surrogate pair takes the whole pair", R"([{"insert":"x\ud83d\ude00y\n"}])",
         [&](DeltaDocument& d) { d.format(0, 2, bold); },
         R"([{"insert":"x\ud83d\ude00","attributes":{"bold":true}},{"insert":"y\n"}])"},
        {"inline format skips line breaks", R"([{"insert":"ab\ncd\n"}])",
         [&](DeltaDocument& d) { d.format(1, 3, bold); },
         R"([{"insert":"a"},{"insert":"b","attributes":{"bold":true}},{"insert":"\n"},{"insert":"c","attributes":{"bold":true}},{"insert":"d\n"}])"},
        {"a null value removes an attribute", R"([{"insert":"ab","attributes":{"bold":true,"italic":true}},{"insert":"\n"}])",
         [](DeltaDocument& d) { d.format(0, 2, {{"bold", Json()}}); },
         R"([{"insert":"ab","attributes":{"italic":true}},{"insert":"\n"}])"},
        {"a line format at a caret formats its line only", R"([{"insert":"one\ntwo\nthree\n"}])",
         [](DeltaDocument& d) { d.format(5, 0, {{"blockquote", Json(true)}}); },
         R"([{"insert":"one\ntwo"},{"insert":"\n","attributes":{"blockquote":true}},{"insert":"three\n"}])"},
        {"a line format over a range formats every line it touches", R"([{"insert":"one\ntwo\nthree\n"}])",
         [](DeltaDocument& d) { d.format(2, 4, {{"list", Json("bullet")}}); },
         R"([{"insert":"one"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"two"},{"insert":"\n","attributes":{"list":"bullet"}},{"insert":"three\n"}])"},
        {"an embed takes one position", R"([{"insert":"ab\n"}])",
         [](DeltaDocument& d) { d.insertEmbed(1, {"image", Json("a.png")}); },
         R"([{"insert":"a"},{"insert":{"image":"a.png"}},{"insert":"b\n"}])"},
        {"a missing final break is added", R"([{"insert":"x"}])", [](DeltaDocument&) {},
         R"([{"insert":"x\n"}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeltaDocument d = doc(c.before);
        c.edit(d);
        EXPECT_EQ(d.toJson().dump(), Json::parse(c.after).dump());
        EXPECT_EQ(d.length(), static_cast<int>(d.plainText().size()));
        EXPECT_EQ(d.plainText().back(), u'\n');
    }
}

TEST(DeltaDocument, PlainTextStylesAndMalformedInput) {
    const DeltaDocument d = doc(
        R"([{"insert":"ab","attributes":{"bold":true}},{"insert":{"hvhr":true}},{"insert":"c"},{"insert":"\n","attributes":{"header":3}}])");
    EXPECT_EQ(d.plainText(), u"ab\uFFFCc\n");
    EXPECT_EQ(d.length(), 5);
    ASSERT_NE(d.embedAt(2), nullptr);
    EXPECT_EQ(d.embedAt(2)->type, "hvhr");
    EXPECT_EQ(d.embedAt(1), nullptr);
    EXPECT_EQ(d.styleAt(1), (ui::DeltaAttributes{{"bold", Json(true)}, {"header", Json(3)}}));
    EXPECT_EQ(d.styleAt(0, 2), (ui::DeltaAttributes{{"bold", Json(true)}, {"header", Json(3)}}));
    EXPECT_EQ(d.styleAt(1, 3), (ui::DeltaAttributes{{"header", Json(3)}}));  // mixed: only what all share

    for (const char* bad : {R"({"insert":"x"})", R"([{"text":"x"}])", R"([{"insert":7}])",
                            R"([{"insert":"x","attributes":[1]}])"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(doc(bad), ui::DeltaFormatError);
    }
}

TEST(DocumentController, ReplaceHookRefusesOrRewritesAndReadOnlyRefuses) {
    ui::DocumentController controller;
    std::vector<std::string> changes;
    int notices = 0;
    auto removeChange = controller.addChangeListener(
        [&](const ui::DocumentChange& change) { changes.push_back(ui::toUtf8(change.after.plainText())); });
    auto removeNotice = controller.addListener([&] { ++notices; });

    EXPECT_TRUE(controller.replaceText(0, 0, std::u16string(u"Hello"), std::nullopt));
    EXPECT_EQ(controller.selection(), ui::TextSelection::collapsed(5));

    // The hook refuses digits and turns ":)" into a smiley by making its own edit.
    controller.onReplaceText = [&](int index, int length, const ui::DocumentInsert& insert) {
        const auto* text = std::get_if<std::u16string>(&insert);
        if (text && text->find_first_of(u"0123456789") != std::u16string::npos) return false;
        if (text && *text == u")" && index > 0 && controller.plainText()[index - 1] == u':') {
            controller.replaceText(index - 1, 1 + length, std::u16string(u"\u263A"));
            return false;
        }
        return true;
    };
    EXPECT_FALSE(controller.replaceText(5, 0, std::u16string(u" 42")));
    EXPECT_EQ(controller.plainTextUtf8(), "Hello\n");
    controller.replaceText(5, 0, std::u16string(u" :"));
    controller.replaceText(7, 0, std::u16string(u")"));
    EXPECT_EQ(controller.plainTextUtf8(), "Hello \u263A\n");
    EXPECT_EQ(controller.selection(), ui::TextSelection::collapsed(7));

    // A throwing hook refuses too.
    controller.onReplaceText = [](int, int, const ui::DocumentInsert&) -> bool { throw std::runtime_error("bug"); };
    EXPECT_FALSE(controller.replaceText(0, 0, std::u16string(u"x")));
    controller.onReplaceText = nullptr;

    controller.setReadOnly(true);
    EXPECT_FALSE(controller.replaceText(0, 0, std::u16string(u"x")));
    EXPECT_FALSE(controller.formatText(0, 5, {{"bold", Json(true)}}));
    controller.setReadOnly(false);
    EXPECT_EQ(changes, (std::vector<std::string>{"Hello\n", "Hello :\n", "Hello \u263A\n"}));

    // Selections are clamped into the document, before the final break.
    controller.updateSelection({-3, 99});
    EXPECT_EQ(controller.selection(), (ui::TextSelection{0, 7}));
    EXPECT_GT(notices, 0);
    removeChange();
    removeNotice();
}

TEST(DocumentController, EditsAndSelectionsKeepSurrogatePairsWhole) {
    struct Case {
        const char* name;
        std::function<void(ui::DocumentController&)> edit;
        std::u16string text;
        ui::TextSelection selection;
    };
    const Case cases[] = {
        {"a replacement starting inside the emoji replaces it where it stood",
         [](ui::DocumentController& c) { c.replaceText(2, 1, std::u16string(u"ab")); }, u"xaby\n",
         ui::TextSelection::collapsed(3)},
        {"a replacement ending inside the emoji takes all of it",
         [](ui::DocumentController& c) { c.replaceText(1, 1, std::u16string(u"\U0001F601")); }, u"x\U0001F601y\n",
         ui::TextSelection::collapsed(3)},
        {"text typed inside the emoji goes before it, the caret after the text",
         [](ui::DocumentController& c) { c.replaceText(2, 0, std::u16string(u"!")); }, u"x!\U0001F600y\n",
         ui::TextSelection::collapsed(2)},
        {"a selection never ends between the halves",
         [](ui::DocumentController& c) { c.updateSelection({2, 2}); }, u"x\U0001F600y\n", ui::TextSelection::collapsed(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::DocumentController controller(doc(R"([{"insert":"x\ud83d\ude00y\n"}])"));
        c.edit(controller);
        EXPECT_EQ(controller.plainText(), c.text);
        EXPECT_EQ(controller.selection(), c.selection);
    }
}

TEST(DocumentController, FormattingTypingAndUndoRedo) {
    ui::DocumentController controller(doc(R"([{"insert":"plain\n"}])"));
    controller.updateSelection({0, 5});
    controller.formatSelection({{"bold", Json(true)}});
    EXPECT_EQ(controller.selectionStyle(), (ui::DeltaAttributes{{"bold", Json(true)}}));
    // Typing after bold text continues it.
    controller.replaceText(5, 0, std::u16string(u"!"));
    EXPECT_EQ(controller.document().toJson().dump(),
              Json::parse(R"([{"insert":"plain!","attributes":{"bold":true}},{"insert":"\n"}])").dump());
    controller.replaceText(0, 0, ui::DeltaEmbed{"image", Json("a.png")});
    EXPECT_EQ(controller.length(), 8);

    controller.undo();
    EXPECT_EQ(controller.plainTextUtf8(), "plain!\n");
    EXPECT_EQ(controller.selection(), ui::TextSelection::collapsed(6));
    controller.undo();
    controller.undo();
    EXPECT_EQ(controller.document().toJson().dump(), Json::parse(R"([{"insert":"plain\n"}])").dump());
    EXPECT_FALSE(controller.canUndo());
    controller.redo();
    EXPECT_EQ(controller.selectionStyle(), (ui::DeltaAttributes{{"bold", Json(true)}}));
    controller.replaceText(0, 0, std::u16string(u"x"));
    EXPECT_FALSE(controller.canRedo());
}

}  // namespace
