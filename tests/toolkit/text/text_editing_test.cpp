// The editing logic apart from any view: formatter chains, keyboard editing with shift extension and
// word jumps, deletion that never splits a character, input-method composition under a length limit,
// clipboard copy, cut and paste (plain text, filtered, refused while obscured), undo and redo.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "toolkit/platform/clipboard.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/views/text_editing_session.h"

namespace {

using ui::EditingIntent;
using ui::LogicalKey;
using ui::ModifierKey;
using ui::TextEditingValue;
using ui::TextSelection;

// "ab|cd": caret at 2. "a^bc|d": base 1, extent 3 (the extent may come first).
TextEditingValue parse(const std::string& marked) {
    std::string text;
    int base = -1;
    int extent = -1;
    for (char c : marked) {
        if (c == '^') base = static_cast<int>(ui::toUtf16(text).size());
        else if (c == '|') extent = static_cast<int>(ui::toUtf16(text).size());
        else text += c;
    }
    if (base < 0) base = extent;
    return TextEditingValue::fromUtf8(text, {base, extent});
}

std::string show(const TextEditingValue& value) {
    std::u16string text = value.text;
    const auto& s = value.selection;
    if (!s.isValid()) return value.utf8Text();
    const std::size_t b = static_cast<std::size_t>(s.baseOffset);
    const std::size_t e = static_cast<std::size_t>(s.extentOffset);
    if (b == e) return ui::toUtf8(text.insert(e, u"|"));
    if (b < e) return ui::toUtf8(text.insert(e, u"|").insert(b, u"^"));
    return ui::toUtf8(text.insert(b, u"^").insert(e, u"|"));
}

ui::KeyEvent key(LogicalKey logical, ui::ModifierState modifiers = {}) {
    ui::KeyEvent event;
    event.logicalKey = logical;
    event.modifiers = modifiers;
    return event;
}

const ui::ModifierState kShift{ModifierKey::shiftLeft};
const ui::ModifierState kControl{ModifierKey::controlLeft};
const ui::ModifierState kControlShift{ModifierKey::controlLeft, ModifierKey::shiftLeft};

struct Editor {
    explicit Editor(const std::string& marked, ui::TextEditingConfig config = {})
        : controller(std::make_shared<ui::TextEditingController>(parse(marked))),
          session(controller, std::move(config)) {}
    std::string state() const { return show(controller->value()); }
    std::shared_ptr<ui::TextEditingController> controller;
    ui::TextEditingSession session;
};

TEST(TextInputFormatters, ChainsFilterAndLimitKeepingTheCaretWithTheKeptText) {
    struct Case {
        const char* name;
        ui::TextInputFormatters chain;
        const char* before;
        const char* after;  // the value the user's edit produced
        const char* expected;
    };
    const auto digits = ui::FilteringTextInputFormatter::digitsOnly();
    const auto limit4 = std::make_shared<ui::LengthLimitingTextInputFormatter>(4);
    const auto limit5 = std::make_shared<ui::LengthLimitingTextInputFormatter>(5);
    const Case cases[] = {
        {"pasted text keeps only digits", {digits}, "|", "12a3|", "123|"},
        {"the caret follows removed characters", {digits}, "1|", "1x|9", "1|9"},
        {"deny with a replacement", {ui::FilteringTextInputFormatter::deny("[ \\t]+", "-")}, "|", "a  b|", "a-b|"},
        {"a selection maps onto the kept text", {digits}, "|", "^a1b2|", "^12|"},
        {"the limit cuts a paste", {limit4}, "12|", "12345|", "1234|"},
        {"a full field ignores typing", {limit4}, "12|34", "125|34", "12|34"},
        {"formatters run before the limit", {digits, limit4}, "|", "1a2b3c4d5|", "1234|"},
        {"deleting from an over-long value is allowed", {limit4}, "123456|", "12345|", "12345|"},
        {"the limit never splits a surrogate pair", {limit4}, "|", "abc\xF0\x9F\x8F\x80|", "abc|"},
        {"typing at the start cuts the insertion, not the end", {limit4}, "|123", "ab|123", "a|123"},
        {"a paste in the middle keeps the text after it", {limit4}, "1|23", "1abc|23", "1a|23"},
        {"a value over the limit refuses insertions", {limit4}, "12345|", "123456|", "12345|"},
        {"a value over the limit takes edits that do not lengthen it", {limit4}, "12^34|56", "12x|56", "12x|56"},
        // U+1F601 typed before U+1F600 with no known selection: the texts share a high surrogate.
        {"a cut keeps no half of a shared pair", {limit5}, "a\xF0\x9F\x98\x80" "b",
         "a\xF0\x9F\x98\x81\xF0\x9F\x98\x80" "b|", "a|\xF0\x9F\x98\x80" "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(show(ui::formatEditUpdate(c.chain, parse(c.before), parse(c.after))), c.expected);
    }
    EXPECT_THROW(ui::FilteringTextInputFormatter::allow("[0-"), std::invalid_argument);
}

TEST(TextEditingSession, KeyboardEditingMovesExtendsAndDeletes) {
    struct Case {
        const char* name;
        const char* before;
        ui::KeyEvent event;
        const char* expected;
        bool multiline = false;
    };
    const Case cases[] = {
        {"left", "ab|c", key(LogicalKey::arrowLeft), "a|bc"},
        {"left at the start stays", "|abc", key(LogicalKey::arrowLeft), "|abc"},
        {"left collapses a selection to its start", "a^bc|d", key(LogicalKey::arrowLeft), "a|bcd"},
        {"right collapses a selection to its end", "a|bc^d", key(LogicalKey::arrowRight), "abc|d"},
        {"shift right extends", "a|bc", key(LogicalKey::arrowRight, kShift), "a^b|c"},
        {"shift left from a caret selects backwards", "ab|c", key(LogicalKey::arrowLeft, kShift), "a|b^c"},
        {"control right jumps to the word end", "|one two", key(LogicalKey::arrowRight, kControl), "one| two"},
        {"control right skips white space first", "one| two", key(LogicalKey::arrowRight, kControl),
         "one two|"},
        {"control left jumps to the word start", "one tw|o", key(LogicalKey::arrowLeft, kControl), "one |two"},
        {"punctuation stands alone", "a.|b", key(LogicalKey::arrowLeft, kControl), "a|.b"},
        {"control shift left extends by word", "one two|", key(LogicalKey::arrowLeft, kControlShift),
         "one |two^"},
        {"home on one line", "ab|c", key(LogicalKey::home), "|abc"},
        {"shift end", "a|bc", key(LogicalKey::end, kShift), "a^bc|"},
        {"home stops at the hard line", "ab\ncd|e", key(LogicalKey::home), "ab\n|cde", true},
        {"end stops at the hard line", "a|b\ncd", key(LogicalKey::end), "ab|\ncd", true},
        {"control end goes to the text end", "a|b\ncd", key(LogicalKey::end, kControl), "ab\ncd|", true},
        {"up on one line goes to the start", "ab|c", key(LogicalKey::arrowUp), "|abc"},
        {"page down without a layout goes to the end", "a|b\ncd", key(LogicalKey::pageDown, kShift),
         "a^b\ncd|", true},
        {"backspace", "ab|c", key(LogicalKey::backspace), "a|c"},
        {"backspace removes a selection", "a^bc|d", key(LogicalKey::backspace), "a|d"},
        {"backspace removes a whole emoji", "a\xF0\x9F\x8F\x80|", key(LogicalKey::backspace), "a|"},
        {"backspace removes a combined character", "e\xCC\x81|", key(LogicalKey::backspace), "|"},
        {"delete", "a|bc", key(LogicalKey::deleteKey), "a|c"},
        {"control backspace removes a word", "one two|", key(LogicalKey::backspace, kControl), "one |"},
        {"control delete removes a word", "|one two", key(LogicalKey::deleteKey, kControl), "| two"},
        {"select all", "a|bc", key(LogicalKey::keyA, kControl), "^abc|"},
        {"enter inserts a line break when multiline", "a|b", key(LogicalKey::enter), "a\n|b", true},
        {"enter on one line does not", "a|b", key(LogicalKey::enter), "a|b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Editor editor(c.before, {.multiline = c.multiline});
        EXPECT_TRUE(editor.session.handleKey(c.event));
        EXPECT_EQ(editor.state(), c.expected);
    }
}

// Wrapped lines of four characters, 10 px tall; vertical moves keep the column.
class FourColumnLayout final : public ui::TextCaretLayout {
public:
    explicit FourColumnLayout(int length) : length_(length) {}
    int verticalMove(int offset, ui::TextAffinity, double dy) const override {
        const int lines = static_cast<int>(dy / 10);
        return std::clamp(offset + lines * 4, 0, length_);
    }
    ui::TextRange lineAt(int offset, ui::TextAffinity) const override {
        const int start = std::min(offset, length_) / 4 * 4;
        return {start, std::min(start + 4, length_)};
    }
    double lineHeight() const override { return 10; }
    double pageHeight() const override { return 20; }

private:
    int length_;
};

TEST(TextEditingSession, VerticalMovesAndLineEndsFollowTheLaidOutLines) {
    Editor editor("abcdefgh|ijklmnop", {.multiline = true});
    const FourColumnLayout layout(16);
    editor.session.handleKey(key(LogicalKey::arrowUp), &layout);
    EXPECT_EQ(editor.state(), "abcd|efghijklmnop");
    editor.session.handleKey(key(LogicalKey::pageDown, kShift), &layout);
    EXPECT_EQ(editor.state(), "abcd^efghijkl|mnop");
    editor.session.handleKey(key(LogicalKey::end), &layout);
    EXPECT_EQ(editor.state(), "abcdefghijklmnop|");
    editor.controller->setSelection(TextSelection::collapsed(6));
    editor.session.handleKey(key(LogicalKey::home), &layout);
    EXPECT_EQ(editor.state(), "abcd|efghijklmnop");
}

TEST(TextEditingSession, UndoAndRedoRestoreTextAndCaret) {
    Editor editor("ab|");
    std::vector<std::string> changes;
    editor.session.onChanged = [&](const std::string& text) { changes.push_back(text); };
    editor.session.insertText(u"c");
    editor.controller->setSelection(TextSelection::collapsed(1));
    editor.session.insertText(u"X");
    EXPECT_EQ(editor.state(), "aX|bc");

    editor.session.handleKey(key(LogicalKey::keyZ, kControl));
    EXPECT_EQ(editor.state(), "a|bc");  // the caret where the user was before typing
    editor.session.handleKey(key(LogicalKey::keyZ, kControl));
    EXPECT_EQ(editor.state(), "ab|");
    EXPECT_FALSE(editor.session.canUndo());
    editor.session.handleKey(key(LogicalKey::keyZ, kControl));  // at the start: nothing happens
    EXPECT_EQ(editor.state(), "ab|");
    editor.session.handleKey(key(LogicalKey::keyZ, kControlShift));
    EXPECT_EQ(editor.state(), "a|bc");  // each step keeps the selection it was left with
    editor.session.handleKey(key(LogicalKey::keyY, kControl));
    EXPECT_EQ(editor.state(), "aX|bc");
    EXPECT_EQ(changes, (std::vector<std::string>{"abc", "aXbc", "abc", "ab", "abc", "aXbc"}));

    // A new edit after an undo drops the redo branch.
    editor.session.handleKey(key(LogicalKey::keyZ, kControl));
    editor.session.insertText(u"Y");
    EXPECT_FALSE(editor.session.canRedo());
    EXPECT_EQ(editor.state(), "aY|bc");

    // Text set by the owner through the controller is a step of its own.
    editor.controller->setText("fresh");
    editor.session.insertText(u"!");
    editor.session.handleKey(key(LogicalKey::keyZ, kControl));
    EXPECT_EQ(editor.state(), "fresh|");
}

TEST(TextEditingSession, CompositionIsLeftWholeByTheLimitAndCutWhenCommitted) {
    Editor editor("ab|", {.maxLength = 4});
    editor.session.setComposingText(u"xyz", 3);
    EXPECT_EQ(editor.state(), "abxyz|");  // over the limit while composing
    EXPECT_EQ(editor.controller->value().composing, (ui::TextRange{2, 5}));
    editor.session.setComposingText(u"x\u00e9", 1);  // the preedit changes in place
    EXPECT_EQ(editor.state(), "abx|\u00e9");
    EXPECT_EQ(editor.controller->value().composing, (ui::TextRange{2, 4}));
    editor.session.commitText(u"xyz");
    EXPECT_EQ(editor.state(), "abxy|");
    EXPECT_FALSE(editor.controller->value().composing.isValid());
    // Undo skips the composing states: back to before the composition.
    editor.session.perform({EditingIntent::undo});
    EXPECT_EQ(editor.state(), "ab|");

    // An empty preedit removes what was being composed; a commit may also replace text before it.
    Editor other("hello wor|");
    other.session.setComposingText(u"l", 1);
    other.session.setComposingText(u"", 0);
    EXPECT_EQ(other.state(), "hello wor|");
    other.session.setComposingText(u"q", 1);
    other.session.commitText(u"world", -3, 3);
    EXPECT_EQ(other.state(), "hello world|");
}

TEST(TextEditingSession, ClipboardCopyCutAndPasteArePlainFilteredAndRefusedWhenObscured) {
    ui::ensureTestApplication();
    auto clipboard = std::make_shared<ui::FakeClipboard>();
    auto previous = ui::Clipboard::install(clipboard);

    Editor editor("a^bc|d");
    EXPECT_TRUE(editor.session.handleKey(key(LogicalKey::keyX, kControl)));
    EXPECT_EQ(clipboard->text, "bc");
    EXPECT_EQ(editor.state(), "a|d");
    editor.session.handleKey(key(LogicalKey::keyV, kControl));
    editor.session.handleKey(key(LogicalKey::insert, kShift));
    EXPECT_EQ(editor.state(), "abcbc|d");

    Editor digits("1|", {.formatters = {ui::FilteringTextInputFormatter::digitsOnly()}});
    clipboard->text = "12a3";
    digits.session.handleKey(key(LogicalKey::keyV, kControl));
    EXPECT_EQ(digits.state(), "1123|");

    Editor single("|");
    clipboard->text = "two\nlines";
    single.session.handleKey(key(LogicalKey::keyV, kControl));
    EXPECT_EQ(single.state(), "two lines|");

    Editor secret("^hunter2|", {.obscure = true});
    clipboard->text = "kept";
    EXPECT_FALSE(secret.session.handleKey(key(LogicalKey::keyC, kControl)));
    EXPECT_FALSE(secret.session.handleKey(key(LogicalKey::keyX, kControl)));
    EXPECT_EQ(clipboard->text, "kept");
    EXPECT_EQ(secret.state(), "^hunter2|");

    // A refused clipboard cuts nothing; read-only text copies but never changes.
    clipboard->refuse = true;
    Editor refused("^ab|");
    refused.session.handleKey(key(LogicalKey::keyX, kControl));
    EXPECT_EQ(refused.state(), "^ab|");
    clipboard->refuse = false;
    Editor readOnly("^ab|", {.readOnly = true});
    EXPECT_TRUE(readOnly.session.handleKey(key(LogicalKey::keyC, kControl)));
    EXPECT_EQ(clipboard->text, "ab");
    readOnly.session.handleKey(key(LogicalKey::keyX, kControl));
    readOnly.session.handleKey(key(LogicalKey::backspace));
    readOnly.session.insertText(u"z");
    EXPECT_EQ(readOnly.state(), "^ab|");

    ui::Clipboard::install(previous);
}

TEST(TextEditingSession, WordAndLineSelectionAndSelectionCauses) {
    Editor editor("|one two.three\nfour five", {.multiline = true});
    std::vector<ui::SelectionChangedCause> causes;
    editor.session.onSelectionChanged = [&](TextSelection, ui::SelectionChangedCause cause) {
        causes.push_back(cause);
    };
    editor.session.selectWordAt(5, ui::SelectionChangedCause::doubleTap);
    EXPECT_EQ(editor.state(), "one ^two|.three\nfour five");
    editor.session.selectWordAt(7, ui::SelectionChangedCause::doubleTap);
    EXPECT_EQ(editor.state(), "one two^.|three\nfour five");
    editor.session.selectLineAt(17, ui::SelectionChangedCause::tap);
    EXPECT_EQ(editor.state(), "one two.three\n^four five|");
    editor.session.selectLineAt(17, ui::SelectionChangedCause::tap);  // unchanged: no notice
    editor.session.handleKey(key(LogicalKey::arrowLeft));
    EXPECT_EQ(causes, (std::vector<ui::SelectionChangedCause>{ui::SelectionChangedCause::doubleTap,
                                                              ui::SelectionChangedCause::doubleTap,
                                                              ui::SelectionChangedCause::tap,
                                                              ui::SelectionChangedCause::keyboard}));
    Editor secret("ab|c d", {.obscure = true});
    secret.session.selectWordAt(1, ui::SelectionChangedCause::doubleTap);
    EXPECT_EQ(secret.state(), "^abc d|");
}

TEST(TextEditingController, SetTextSelectAllAndKeepingTheSelection) {
    ui::TextEditingController controller("Point guard");
    EXPECT_EQ(controller.selection(), TextSelection::collapsed(11));
    int notices = 0;
    auto remove = controller.addListener([&] { ++notices; });
    controller.selectAll();
    EXPECT_EQ(controller.selection(), (TextSelection{0, 11}));
    controller.replaceTextKeepingSelection("Guard");
    EXPECT_EQ(controller.selection(), (TextSelection{0, 5}));
    controller.setValue(controller.value());  // unchanged: no notice
    controller.setSelection({2, 40});         // clamped into the text
    EXPECT_EQ(controller.selection(), (TextSelection{2, 5}));
    EXPECT_EQ(notices, 3);
    remove();
}

}  // namespace
