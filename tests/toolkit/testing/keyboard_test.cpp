// Key events through the host's path: the hardware keyboard's record of held keys and modifiers, its
// observers, and the key handler that gets what they left.
#include <gtest/gtest.h>

#include <QKeyEvent>

#include "toolkit/platform/host/view_host.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace {

using ui::KeyEventType;
using ui::LogicalKey;

TEST(Keyboard, HeldKeysTurnRepeatedDownsIntoRepeatsAndDropStrayUps) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::SizedBox>({}));
    std::vector<std::string> seen;
    tester.host().setKeyEventHandler([&](const ui::KeyEvent& e) {
        seen.push_back(e.describe());
        return e.logicalKey == LogicalKey::arrowDown;
    });

    EXPECT_TRUE(tester.sendKeyDown(LogicalKey::arrowDown));
    EXPECT_TRUE(tester.sendKeyDown(LogicalKey::arrowDown));  // still held: a repeat
    EXPECT_TRUE(tester.sendKeyUp(LogicalKey::arrowDown));
    EXPECT_FALSE(tester.sendKeyUp(LogicalKey::arrowDown));  // not held: dropped
    EXPECT_FALSE(tester.sendKey(LogicalKey::keyA));

    EXPECT_EQ(seen,
              (std::vector<std::string>{"Key down(Arrow Down)", "Key repeat(Arrow Down)",
                                        "Key up(Arrow Down)", "Key down(Key A, \"a\")", "Key up(Key A)"}));
}

TEST(Keyboard, ModifiersAreTrackedBySide) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::SizedBox>({}));
    ui::ModifierState seen;
    std::string typed;
    tester.host().setKeyEventHandler([&](const ui::KeyEvent& e) {
        seen = e.modifiers;
        typed += e.character;
        return false;
    });
    auto& keyboard = ui::HardwareKeyboard::instance();

    tester.sendKeyDown(LogicalKey::controlRight);
    tester.sendKeyDown(LogicalKey::shiftLeft);
    tester.sendKeyDown(LogicalKey::keyS);
    EXPECT_TRUE(seen.has(ui::ModifierKey::controlRight));
    EXPECT_FALSE(seen.has(ui::ModifierKey::controlLeft));
    EXPECT_TRUE(seen.shift() && seen.control() && !seen.alt() && !seen.meta());
    EXPECT_EQ(typed, "S");
    tester.sendKeyUp(LogicalKey::controlRight);
    EXPECT_FALSE(keyboard.isControlPressed());
    EXPECT_TRUE(keyboard.isShiftPressed());

    // Another input event says no modifier is held (Shift was released while the window was inactive).
    keyboard.syncModifiers(false, true, false, false);
    EXPECT_FALSE(keyboard.isShiftPressed());
    EXPECT_TRUE(keyboard.isLogicalKeyPressed(LogicalKey::controlLeft));
}

TEST(Keyboard, ObserversSeeEveryEventAndAHandledOneStopsBeforeTheKeyHandler) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::SizedBox>({}));
    auto& keyboard = ui::HardwareKeyboard::instance();
    std::vector<std::string> log;
    const int observer = keyboard.addHandler([&](const ui::KeyEvent& e) {
        log.push_back("observer " + ui::keyLabel(e.logicalKey));
        return false;
    });
    const int escape = keyboard.addHandler(
        [&](const ui::KeyEvent& e) { return e.logicalKey == LogicalKey::escape && e.isDownOrRepeat(); });
    tester.host().setKeyEventHandler([&](const ui::KeyEvent& e) {
        log.push_back("focus " + ui::keyLabel(e.logicalKey));
        return false;
    });

    EXPECT_TRUE(tester.sendKeyDown(LogicalKey::escape));
    EXPECT_FALSE(tester.sendKeyDown(LogicalKey::pageUp));
    keyboard.removeHandler(observer);
    keyboard.removeHandler(escape);
    EXPECT_FALSE(tester.sendKeyDown(LogicalKey::escape));

    EXPECT_EQ(log, (std::vector<std::string>{"observer Escape", "observer Page Up", "focus Page Up",
                                             "focus Escape"}));
}

TEST(Keyboard, QtKeyEventsTranslate) {
    struct Case {
        QEvent::Type type;
        int key;
        quint32 nativeVirtualKey;
        QString text;
        bool autoRepeat;
        LogicalKey logical;
        KeyEventType kind;
        std::string character;
    };
    const Case cases[] = {
        {QEvent::KeyPress, Qt::Key_A, 0, "a", false, LogicalKey::keyA, KeyEventType::down, "a"},
        {QEvent::KeyPress, Qt::Key_A, 0, "A", true, LogicalKey::keyA, KeyEventType::repeat, "A"},
        {QEvent::KeyRelease, Qt::Key_A, 0, "a", false, LogicalKey::keyA, KeyEventType::up, ""},
        {QEvent::KeyPress, Qt::Key_PageDown, 0, "", false, LogicalKey::pageDown, KeyEventType::down, ""},
        {QEvent::KeyPress, Qt::Key_Home, 0, "", false, LogicalKey::home, KeyEventType::down, ""},
        {QEvent::KeyPress, Qt::Key_Space, 0, " ", false, LogicalKey::space, KeyEventType::down, " "},
        {QEvent::KeyPress, Qt::Key_Return, 0, "\r", false, LogicalKey::enter, KeyEventType::down, ""},
        {QEvent::KeyPress, Qt::Key_Up, 0, "", false, LogicalKey::arrowUp, KeyEventType::down, ""},
        {QEvent::KeyPress, Qt::Key_F5, 0, "", false, LogicalKey::f5, KeyEventType::down, ""},
        {QEvent::KeyPress, Qt::Key_Shift, 0xffe1, "", false, LogicalKey::shiftLeft, KeyEventType::down, ""},
        {QEvent::KeyPress, Qt::Key_Shift, 0xffe2, "", false, LogicalKey::shiftRight, KeyEventType::down, ""},
        {QEvent::KeyPress, Qt::Key_Control, 0xffe4, "", false, LogicalKey::controlRight, KeyEventType::down,
         ""},
        {QEvent::KeyPress, Qt::Key_Alt, 0, "", false, LogicalKey::altLeft, KeyEventType::down, ""},
        {QEvent::KeyPress, Qt::Key_Egrave, 0, QString::fromUtf8("è"), false, static_cast<LogicalKey>(0xE8),
         KeyEventType::down, "è"},
        {QEvent::KeyPress, Qt::Key_unknown, 0, QString::fromUtf8("ж"), false, static_cast<LogicalKey>(0x436),
         KeyEventType::down, "ж"},
    };
    for (const Case& c : cases) {
        QKeyEvent qt(c.type, c.key, Qt::NoModifier, 0, c.nativeVirtualKey, 0, c.text, c.autoRepeat);
        const auto event = ui::keyEventFromQt(qt, ui::Duration(0));
        ASSERT_TRUE(event.has_value()) << c.key;
        EXPECT_EQ(event->logicalKey, c.logical) << ui::keyLabel(c.logical);
        EXPECT_EQ(event->type, c.kind) << ui::keyLabel(c.logical);
        EXPECT_EQ(event->character, c.character) << ui::keyLabel(c.logical);
    }
    QKeyEvent unknown(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString());
    EXPECT_FALSE(ui::keyEventFromQt(unknown, ui::Duration(0)).has_value());
}

}  // namespace
