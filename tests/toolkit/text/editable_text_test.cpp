// The editable text view driven like a user would: focus by tap, typing under formatters and a length
// limit, composition shown and committed, obscured text, the clipboard through the tester, caret blink
// on fake time, taps, double and triple taps and drags selecting, one and several lines; and once with
// real Qt key and input-method events through the host window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/host/host_window.h"
#include "toolkit/platform/text_input.h"
#include "toolkit/rendering/editable_box.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_view.h"

namespace {

using ui::LogicalKey;
using ui::TextSelection;

ui::ViewPtr field(ui::EditableTextProps props) {
    props.identifier = "field";
    return ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(),
                                .child = ui::make<ui::SizedBox>({.width = 300, .child = ui::make<ui::EditableText>(std::move(props))})});
}

ui::RenderEditable& editableBox(ui::ViewTester& tester) {
    for (ui::RenderObject* object : tester.hitTestAt({2, 2})) {
        if (auto* box = dynamic_cast<ui::RenderEditable*>(object)) return *box;
    }
    throw std::runtime_error("no editable box at the top-left corner");
}

// The window position of the caret before `offset`, mid-line.
ui::Offset pointAt(ui::ViewTester& tester, int offset) {
    const ui::Rect caret = editableBox(tester).caretRect(offset);
    return editableBox(tester).localToGlobal({caret.left + 0.5, caret.top + caret.height() / 2});
}

struct Field {
    explicit Field(std::string text = {}) : controller(std::make_shared<ui::TextEditingController>(std::move(text))) {}
    std::shared_ptr<ui::TextEditingController> controller;
    std::shared_ptr<ui::FocusNode> focus = std::make_shared<ui::FocusNode>();
    std::vector<std::string> changes;
    std::vector<std::string> submitted;
    ui::EditableTextProps props() {
        return {.controller = controller,
                .focusNode = focus,
                .onChanged = [this](const std::string& t) { changes.push_back(t); },
                .onSubmitted = [this](const std::string& t) { submitted.push_back(t); }};
    }
};

TEST(EditableText, TypingGoesThroughFormattersAndTheLimitAndEnterSubmitsOneLine) {
    ui::ViewTester tester;
    Field f;
    auto props = f.props();
    props.maxLength = 8;
    props.inputFormatters = {ui::FilteringTextInputFormatter::deny("[0-9]")};
    tester.pump(field(props));
    tester.tapAt({5, 5});
    ASSERT_TRUE(f.focus->hasFocus());
    tester.enterText("Rook1ie guard");
    EXPECT_EQ(f.controller->text(), "Rookie g");
    EXPECT_EQ(f.controller->selection(), TextSelection::collapsed(8));
    tester.sendKey(LogicalKey::backspace);
    tester.sendKey(LogicalKey::arrowLeft);
    tester.enterText("X");
    EXPECT_EQ(f.controller->text(), "RookieX ");
    EXPECT_EQ(f.changes.front(), "R");
    EXPECT_EQ(f.changes.back(), "RookieX ");
    tester.sendKey(LogicalKey::enter);
    EXPECT_EQ(f.submitted, (std::vector<std::string>{"RookieX "}));
    EXPECT_EQ(f.controller->text(), "RookieX ");
    const std::string semantics = tester.semanticsSnapshot();
    EXPECT_NE(semantics.find("RookieX"), std::string::npos) << semantics;
}

TEST(EditableText, CompositionIsShownUnderlinedAndCommitted) {
    ui::ViewTester tester;
    Field f("ab");
    auto props = f.props();
    props.maxLength = 3;
    tester.pump(field(props));
    tester.tapAt(pointAt(tester, 2));
    tester.composeText("ni hao");
    EXPECT_EQ(f.controller->text(), "abni hao");  // left whole by the limit while composing
    EXPECT_EQ(f.controller->value().composing, (ui::TextRange{2, 8}));
    EXPECT_EQ(editableBox(tester).options().composing, (ui::TextRange{2, 8}));
    tester.commitText("\u4f60\u597d");
    EXPECT_EQ(f.controller->text(), "ab\u4f60");
    EXPECT_FALSE(f.controller->value().composing.isValid());

    // Losing focus keeps what was being composed.
    f.controller->setText("");
    tester.composeText("x");
    f.focus->unfocus();
    tester.pump();
    EXPECT_EQ(f.controller->text(), "x");
    EXPECT_FALSE(f.controller->value().composing.isValid());
    EXPECT_THROW(tester.composeText("y"), std::logic_error);  // nobody to compose into
}

TEST(EditableText, TheLimitCutsOnlyWhatAnEditInserts) {
    auto paste = [](const char* text) {
        return [text](ui::ViewTester& tester) {
            tester.clipboard().text = text;
            tester.sendKeyDown(LogicalKey::controlLeft);
            tester.sendKey(LogicalKey::keyV);
            tester.sendKeyUp(LogicalKey::controlLeft);
        };
    };
    struct Case {
        const char* name;
        const char* text;  // in a field limited to 5
        LogicalKey place;  // where the caret goes first
        std::function<void(ui::ViewTester&)> edit;
        const char* expected;
        int caret;
    };
    const Case cases[] = {
        {"a paste at the start keeps the end of the text", "1234", LogicalKey::home, paste("xyz"), "x1234", 1},
        {"a paste whose cut would end inside an emoji leaves it out", "123", LogicalKey::home,
         paste("a\xF0\x9F\x98\x80"), "a123", 1},
        {"typing into a text over the limit changes nothing", "1234567", LogicalKey::home,
         [](ui::ViewTester& t) { t.enterText("x"); }, "1234567", 0},
        {"a text over the limit shortens key by key", "1234567", LogicalKey::end,
         [](ui::ViewTester& t) { t.sendKey(LogicalKey::backspace); }, "123456", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewTester tester;
        Field f(c.text);
        auto props = f.props();
        props.maxLength = 5;
        tester.pump(field(props));
        tester.tapAt({5, 5});
        tester.sendKey(c.place);
        c.edit(tester);
        EXPECT_EQ(f.controller->text(), c.expected);
        EXPECT_EQ(f.controller->selection(), TextSelection::collapsed(c.caret));
    }
}

TEST(EditableText, WordMovesDeletesAndDoubleTapsKeepEmojiWhole) {
    // A family joined by U+200D (8 UTF-16 units) and a heart with its variation selector (2 units).
    const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7";
    const std::string heart = "\xE2\x9D\xA4\xEF\xB8\x8F";
    struct Case {
        const char* name;
        std::string text;
        LogicalKey place;  // where the caret goes first
        LogicalKey key;    // pressed with Ctrl
        std::string expected;
        int caret;
    };
    const Case cases[] = {
        {"ctrl right passes the whole family", family + " go", LogicalKey::home, LogicalKey::arrowRight,
         family + " go", 8},
        {"ctrl left stops before the family", "go " + family, LogicalKey::end, LogicalKey::arrowLeft,
         "go " + family, 3},
        {"ctrl left stops before the heart, not at its selector", "go " + heart, LogicalKey::end,
         LogicalKey::arrowLeft, "go " + heart, 3},
        {"ctrl backspace deletes the family", "go " + family, LogicalKey::end, LogicalKey::backspace, "go ", 3},
        {"ctrl backspace deletes the heart with its selector", "go " + heart, LogicalKey::end, LogicalKey::backspace,
         "go ", 3},
        {"ctrl delete deletes the family", family + " go", LogicalKey::home, LogicalKey::deleteKey, " go", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewTester tester;
        Field f(c.text);
        tester.pump(field(f.props()));
        tester.tapAt({5, 5});
        tester.sendKey(c.place);
        tester.sendKeyDown(LogicalKey::controlLeft);
        tester.sendKey(c.key);
        tester.sendKeyUp(LogicalKey::controlLeft);
        EXPECT_EQ(f.controller->text(), c.expected);
        EXPECT_EQ(f.controller->selection().range(), ui::TextRange::collapsed(c.caret));
    }

    // A double tap on the family (its left half, which places the caret before it) selects all of it.
    ui::ViewTester tester;
    Field f("go " + family + " on");
    tester.pump(field(f.props()));
    const ui::Offset start = pointAt(tester, 3);
    const ui::Offset end = pointAt(tester, 11);
    tester.doubleTapAt({start.dx + (end.dx - start.dx) / 4, start.dy});
    EXPECT_EQ(f.controller->selection().range(), (ui::TextRange{3, 11}));
}

TEST(EditableText, ObscuredTextShowsBulletsAndIsNeverCopiedOrRead) {
    ui::ViewTester tester;
    Field f("s\xF0\x9F\x8F\x80" "cret");
    auto props = f.props();
    props.obscureText = true;
    tester.pump(field(props));
    tester.clipboard();
    tester.tapAt({5, 5});
    const std::u16string shown = editableBox(tester).displayedText();
    EXPECT_EQ(std::count(shown.begin(), shown.end(), u'\u2022'), 6);  // one bullet per character
    tester.sendKeyDown(LogicalKey::controlLeft);
    tester.sendKey(LogicalKey::keyA);
    tester.sendKey(LogicalKey::keyC);
    tester.sendKeyUp(LogicalKey::controlLeft);
    EXPECT_FALSE(tester.clipboard().text.has_value());
    EXPECT_EQ(ui::TextInput::instance().client()->textInputState().text, u"");
    EXPECT_EQ(tester.semanticsSnapshot().find("cret"), std::string::npos);
}

TEST(EditableText, ClipboardRoundTripAndUndo) {
    ui::ViewTester tester;
    Field f("draft");
    tester.pump(field(f.props()));
    tester.clipboard();
    tester.tapAt(pointAt(tester, 5));
    tester.sendKeyDown(LogicalKey::controlLeft);
    tester.sendKey(LogicalKey::keyA);
    tester.sendKey(LogicalKey::keyC);
    tester.sendKeyUp(LogicalKey::controlLeft);
    EXPECT_EQ(tester.clipboard().text, "draft");
    tester.sendKey(LogicalKey::end);
    tester.sendKeyDown(LogicalKey::controlLeft);
    tester.sendKey(LogicalKey::keyV);
    EXPECT_EQ(f.controller->text(), "draftdraft");
    tester.sendKey(LogicalKey::keyZ);
    EXPECT_EQ(f.controller->text(), "draft");
    tester.sendKeyUp(LogicalKey::controlLeft);

    tester.clipboard().text = "<b>bold</b>\nline";  // pasted as the plain text it is, on one line
    tester.sendKeyDown(LogicalKey::shiftLeft);
    tester.sendKey(LogicalKey::insert);
    tester.sendKeyUp(LogicalKey::shiftLeft);
    EXPECT_EQ(f.controller->text(), "draft<b>bold</b> line");
}

TEST(EditableText, CaretBlinksWhileFocusedAndShowsAgainOnEveryEdit) {
    ui::ViewTester tester;
    Field f;
    tester.pump(field(f.props()));
    tester.tapAt({5, 5});
    tester.pump();
    auto& state = tester.find(ui::byType<ui::EditableText>()).state<ui::EditableTextState>();
    EXPECT_TRUE(state.cursorVisible());
    EXPECT_TRUE(editableBox(tester).options().showCursor);
    tester.pump(ui::milliseconds(500));
    EXPECT_FALSE(state.cursorVisible());
    EXPECT_FALSE(editableBox(tester).options().showCursor);
    tester.pump(ui::milliseconds(400));
    tester.enterText("a");  // typing shows the caret and restarts the period
    tester.pump(ui::milliseconds(400));
    EXPECT_TRUE(state.cursorVisible());
    tester.pump(ui::milliseconds(100));
    EXPECT_FALSE(state.cursorVisible());
    f.focus->unfocus();
    tester.pump();
    EXPECT_FALSE(state.cursorVisible());
    EXPECT_FALSE(tester.hasScheduledFrame());  // no blinking without focus
    tester.pump(ui::milliseconds(2000));
    EXPECT_FALSE(tester.hasScheduledFrame());
}

TEST(EditableText, TapsAndDragsPlaceAndExtendTheSelection) {
    ui::ViewTester tester;
    Field f("one two three");
    tester.pump(field(f.props()));
    tester.tapAt(pointAt(tester, 4));
    EXPECT_EQ(f.controller->selection(), TextSelection::collapsed(4));
    tester.pump(ui::milliseconds(500));
    tester.doubleTapAt(pointAt(tester, 9));
    EXPECT_EQ(f.controller->selection(), (TextSelection{8, 13}));
    tester.pump(ui::milliseconds(500));
    tester.tapAt(pointAt(tester, 1));
    tester.pump(ui::milliseconds(100));
    tester.tapAt(pointAt(tester, 1));
    tester.pump(ui::milliseconds(100));
    tester.tapAt(pointAt(tester, 1));
    EXPECT_EQ(f.controller->selection(), (TextSelection{0, 13}));  // a triple tap: the line
    tester.pump(ui::milliseconds(500));
    tester.dragFrom(pointAt(tester, 4), pointAt(tester, 13) - pointAt(tester, 4), ui::PointerDeviceKind::mouse);
    EXPECT_EQ(f.controller->selection().start(), 4);
    EXPECT_EQ(f.controller->selection().end(), 13);
}

TEST(EditableText, ASecondaryClickAsksForAContextMenuAndALongPressSelectsAWord) {
    ui::ViewTester tester;
    tester.clipboard();
    Field f("one two");
    std::vector<ui::TextContextMenuRequest> menus;
    auto props = f.props();
    props.onContextMenu = [&](const ui::TextContextMenuRequest& request) { menus.push_back(request); };
    tester.pump(field(props));
    tester.longPressAt(pointAt(tester, 5));
    EXPECT_EQ(f.controller->selection(), (TextSelection{4, 7}));
    tester.pump(ui::milliseconds(500));
    tester.tapAt(pointAt(tester, 5), ui::PointerDeviceKind::mouse, ui::kSecondaryButton);  // inside: kept
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_TRUE(menus[0].canCopy && menus[0].canCut && menus[0].canPaste && menus[0].canSelectAll);
    menus[0].perform(ui::EditingIntent::cut);
    EXPECT_EQ(tester.clipboard().text, "two");
    EXPECT_EQ(f.controller->text(), "one ");
    tester.tapAt(pointAt(tester, 1), ui::PointerDeviceKind::mouse, ui::kSecondaryButton);  // moves the caret
    EXPECT_EQ(f.controller->selection(), TextSelection::collapsed(1));
    ASSERT_EQ(menus.size(), 2u);
    EXPECT_FALSE(menus[1].canCopy);
    const auto stale = menus[1].perform;
    tester.pump(ui::make<ui::SizedBox>({}));
    stale(ui::EditingIntent::paste);  // the field is gone: nothing happens
    EXPECT_EQ(f.controller->text(), "one ");
}

TEST(EditableText, SeveralLinesGrowAndMoveByLine) {
    ui::ViewTester tester;
    Field f;
    auto props = f.props();
    props.multiline = true;
    props.minLines = 2;
    props.placeholder = "Write something";
    tester.pump(field(props));
    const double line = editableBox(tester).lineHeight();
    EXPECT_DOUBLE_EQ(editableBox(tester).size().height, 2 * line);
    tester.tapAt({5, 5});
    tester.enterText("ab\ncd\nef");
    EXPECT_EQ(f.controller->text(), "ab\ncd\nef");
    EXPECT_TRUE(f.submitted.empty());
    EXPECT_DOUBLE_EQ(editableBox(tester).size().height, 3 * line);
    tester.sendKey(LogicalKey::arrowUp);
    EXPECT_EQ(f.controller->selection(), TextSelection::collapsed(5));
    tester.sendKeyDown(LogicalKey::shiftLeft);
    tester.sendKey(LogicalKey::home);
    tester.sendKeyUp(LogicalKey::shiftLeft);
    EXPECT_EQ(f.controller->selection(), (TextSelection{5, 3, ui::TextAffinity::downstream, true}));
}

TEST(EditableText, TheCaretIsKeptInViewOfTheScrollView) {
    ui::ViewTester tester;
    Field f;
    auto props = f.props();
    props.multiline = true;
    auto scroll = std::make_shared<ui::ScrollController>();
    tester.pump(ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<ui::SizedBox>(
             {.width = 300,
              .height = 60,
              .child = ui::make<ui::SingleChildScrollView>(
                  {.controller = scroll, .child = ui::make<ui::EditableText>(std::move(props))})})}));
    tester.tapAt({5, 5});
    tester.enterText("1\n2\n3\n4\n5\n6\n7\n8");
    tester.pump();
    const double line = editableBox(tester).lineHeight();
    EXPECT_NEAR(scroll->offset(), 8 * line - 60, 0.5);  // the last line just shows at the bottom
    tester.sendKeyDown(LogicalKey::controlLeft);
    tester.sendKey(LogicalKey::home);
    tester.sendKeyUp(LogicalKey::controlLeft);
    tester.pump();
    EXPECT_DOUBLE_EQ(scroll->offset(), 0);
}

// Real Qt events through the window: typed keys, a preedit answered by the input-method queries, a
// commit.
TEST(EditableTextInHostWindow, QtKeyAndInputMethodEventsEditTheFocusedField) {
    ui::ensureTestApplication();
    ui::HardwareKeyboard::instance().clearState();
    auto clock = std::make_unique<ui::FakeClock>();
    auto window = std::make_unique<ui::HostWindow>(
        ui::HostWindowOptions{.title = "test", .initialSize = {400, 200}, .minimumSize = {50, 50}});
    Field f;
    auto props = f.props();
    props.autofocus = true;
    window->setRootView(field(props));
    auto frame = [&] {
        clock->advance(ui::milliseconds(20));
        (void)window->grab();
    };
    auto query = [&](Qt::InputMethodQuery q) {
        QInputMethodQueryEvent event(q);
        QApplication::sendEvent(window.get(), &event);
        return event.value(q);
    };
    frame();
    frame();
    ASSERT_TRUE(f.focus->hasFocus());
    EXPECT_TRUE(window->testAttribute(Qt::WA_InputMethodEnabled));

    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(window.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(window.get(), &release);
    EXPECT_EQ(f.controller->text(), "a");

    QInputMethodEvent preedit("ka", {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 1, 1)});
    QApplication::sendEvent(window.get(), &preedit);
    EXPECT_EQ(f.controller->text(), "aka");
    EXPECT_EQ(f.controller->value().composing, (ui::TextRange{1, 3}));
    EXPECT_EQ(query(Qt::ImSurroundingText).toString(), "aka");
    EXPECT_EQ(query(Qt::ImCursorPosition).toInt(), 2);
    frame();
    EXPECT_GT(query(Qt::ImCursorRectangle).toRectF().height(), 0);

    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("\xe3\x81\x8b"));
    QApplication::sendEvent(window.get(), &commit);
    EXPECT_EQ(f.controller->text(), "a\xe3\x81\x8b");
    EXPECT_FALSE(f.controller->value().composing.isValid());

    window.reset();
    clock.reset();
    ui::HardwareKeyboard::instance().clearState();
}

}  // namespace
