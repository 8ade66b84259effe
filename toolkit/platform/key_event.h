#pragma once
// Keyboard input: logical keys (what the key means under the current layout), key events (down,
// repeat, up) and the hardware keyboard, which knows which keys are held (modifiers by side) and lets
// handlers observe every key event before the focused element sees it.
//
// The host window translates Qt's key events with keyEventFromQt; tests build KeyEvents directly.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "toolkit/core/scheduler.h"
#include "toolkit/rendering/pointer_event.h"

class QKeyEvent;

namespace ui {

// Printable keys carry the Unicode code point of the character they type (letters in lower case);
// the other keys have values above the Unicode range.
enum class LogicalKey : std::uint32_t {
    unidentified = 0,

    space = ' ',
    quote = '\'',
    comma = ',',
    minus = '-',
    period = '.',
    slash = '/',
    digit0 = '0',
    digit1,
    digit2,
    digit3,
    digit4,
    digit5,
    digit6,
    digit7,
    digit8,
    digit9,
    semicolon = ';',
    equal = '=',
    bracketLeft = '[',
    backslash = '\\',
    bracketRight = ']',
    backquote = '`',
    keyA = 'a',
    keyB,
    keyC,
    keyD,
    keyE,
    keyF,
    keyG,
    keyH,
    keyI,
    keyJ,
    keyK,
    keyL,
    keyM,
    keyN,
    keyO,
    keyP,
    keyQ,
    keyR,
    keyS,
    keyT,
    keyU,
    keyV,
    keyW,
    keyX,
    keyY,
    keyZ,

    backspace = 0x0100'0001,
    tab,
    enter,
    escape,
    deleteKey,
    insert,
    arrowDown,
    arrowLeft,
    arrowRight,
    arrowUp,
    end,
    home,
    pageDown,
    pageUp,
    contextMenu,
    printScreen,
    pause,
    numpadEnter,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    f11,
    f12,

    shiftLeft = 0x0200'0001,
    shiftRight,
    controlLeft,
    controlRight,
    altLeft,
    altRight,
    metaLeft,
    metaRight,
    capsLock,
};

// The key typing `codePoint` (letters folded to lower case).
LogicalKey logicalKeyForCharacter(char32_t codePoint);
// A readable name ("Arrow Up", "Key A", "Shift Left", "Character U+00E8").
std::string keyLabel(LogicalKey key);
// The modifier bit a modifier key sets, if it is one.
std::optional<ModifierKey> modifierKeyOf(LogicalKey key);

enum class KeyEventType { down, repeat, up };

struct KeyEvent {
    KeyEventType type = KeyEventType::down;
    LogicalKey logicalKey = LogicalKey::unidentified;
    // The platform's code for the physical key (scan code), 0 when unknown.
    std::uint32_t physicalKey = 0;
    // The text the key types (UTF-8), for down and repeat events of printable keys; empty otherwise.
    std::string character;
    // The modifiers held once this event is applied (filled in by the hardware keyboard).
    ModifierState modifiers;
    Duration timeStamp{0};
    // Made up by the framework (for example key-ups for keys released while the window was inactive).
    bool synthesized = false;

    bool isDown() const { return type == KeyEventType::down; }
    bool isRepeat() const { return type == KeyEventType::repeat; }
    bool isUp() const { return type == KeyEventType::up; }
    // Down or repeat: what shortcuts that repeat (arrows, page keys) react to.
    bool isDownOrRepeat() const { return type != KeyEventType::up; }
    std::string describe() const;
};

// Translates a Qt key press or release. A key Qt cannot name and that types no text gives nullopt.
std::optional<KeyEvent> keyEventFromQt(const QKeyEvent& event, Duration timeStamp);

// The keyboard as the window sees it: the keys held down and the handlers that observe each event.
// One per process (the keyboard is the user's, not a window's).
class HardwareKeyboard {
public:
    // Returns true when it handled the event. Every handler sees every event, in the order they were
    // added, whatever the others answer.
    using Handler = std::function<bool(const KeyEvent& event)>;

    static HardwareKeyboard& instance();

    // Records the event (a down of a held key becomes a repeat; an up of a key not held is dropped)
    // and gives it to the handlers. Returns whether some handler handled it, and nullopt when the
    // event was dropped. `event.modifiers` is set to the state after the event.
    std::optional<bool> handleKeyEvent(KeyEvent& event);

    [[nodiscard]] int addHandler(Handler handler);
    void removeHandler(int id);

    bool isLogicalKeyPressed(LogicalKey key) const { return pressed_.count(key) > 0; }
    const std::set<LogicalKey>& logicalKeysPressed() const { return pressed_; }
    ModifierState modifiers() const;
    bool isShiftPressed() const { return modifiers().shift(); }
    bool isControlPressed() const { return modifiers().control(); }
    bool isAltPressed() const { return modifiers().alt(); }
    bool isMetaPressed() const { return modifiers().meta(); }

    // Brings the held modifiers in line with what the platform reports with another input event (a
    // key released while the window was inactive never sent its up): a side held here that the
    // platform says is up is released; a modifier the platform says is down but nothing here holds is
    // taken as the left key.
    void syncModifiers(bool shift, bool control, bool alt, bool meta);
    // Forgets every held key (the window lost focus).
    void clearState();

private:
    struct Entry {
        int id;
        Handler handler;
    };
    std::set<LogicalKey> pressed_;
    std::vector<std::shared_ptr<Entry>> handlers_;
    int nextId_ = 1;
};

}  // namespace ui
