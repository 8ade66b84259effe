#include "toolkit/platform/key_event.h"

#include <QKeyEvent>
#include <QString>
#include <algorithm>
#include <cstdio>

#include "toolkit/core/guard.h"

namespace ui {

namespace {

constexpr std::uint32_t kSpecialBase = 0x0100'0001;
constexpr std::uint32_t kModifierBase = 0x0200'0001;

const char* const kSpecialNames[] = {
    "Backspace",   "Tab",          "Enter", "Escape", "Delete",    "Insert",  "Arrow Down",   "Arrow Left",
    "Arrow Right", "Arrow Up",     "End",   "Home",   "Page Down", "Page Up", "Context Menu", "Print Screen",
    "Pause",       "Numpad Enter", "F1",    "F2",     "F3",        "F4",      "F5",           "F6",
    "F7",          "F8",           "F9",    "F10",    "F11",       "F12",
};
const char* const kModifierNames[] = {
    "Shift Left", "Shift Right", "Control Left", "Control Right", "Alt Left",
    "Alt Right",  "Meta Left",   "Meta Right",   "Caps Lock",
};

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

LogicalKey logicalKeyForCharacter(char32_t codePoint) {
    if (codePoint == 0 || codePoint > 0x10FFFF) return LogicalKey::unidentified;
    const char32_t lower = static_cast<char32_t>(QChar::toLower(static_cast<uint>(codePoint)));
    return static_cast<LogicalKey>(lower);
}

std::string keyLabel(LogicalKey key) {
    const auto v = static_cast<std::uint32_t>(key);
    if (key == LogicalKey::unidentified) return "Unidentified";
    if (key == LogicalKey::space) return "Space";
    if (v >= 'a' && v <= 'z') return std::string("Key ") + static_cast<char>(v - 'a' + 'A');
    if (v >= '0' && v <= '9') return std::string("Digit ") + static_cast<char>(v);
    if (v >= kModifierBase && v < kModifierBase + std::size(kModifierNames))
        return kModifierNames[v - kModifierBase];
    if (v >= kSpecialBase && v < kSpecialBase + std::size(kSpecialNames))
        return kSpecialNames[v - kSpecialBase];
    if (v <= 0x10FFFF) {
        if (v > 0x20 && v < 0x7F) return std::string("Character ") + static_cast<char>(v);
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "Character U+%04X", v);
        return buffer;
    }
    return "Unknown";
}

std::optional<ModifierKey> modifierKeyOf(LogicalKey key) {
    switch (key) {
        case LogicalKey::shiftLeft:
            return ModifierKey::shiftLeft;
        case LogicalKey::shiftRight:
            return ModifierKey::shiftRight;
        case LogicalKey::controlLeft:
            return ModifierKey::controlLeft;
        case LogicalKey::controlRight:
            return ModifierKey::controlRight;
        case LogicalKey::altLeft:
            return ModifierKey::altLeft;
        case LogicalKey::altRight:
            return ModifierKey::altRight;
        case LogicalKey::metaLeft:
            return ModifierKey::metaLeft;
        case LogicalKey::metaRight:
            return ModifierKey::metaRight;
        case LogicalKey::capsLock:
            return ModifierKey::capsLock;
        default:
            return std::nullopt;
    }
}

std::string KeyEvent::describe() const {
    const char* kind = type == KeyEventType::down ? "down" : type == KeyEventType::repeat ? "repeat" : "up";
    std::string out = std::string("Key ") + kind + "(" + keyLabel(logicalKey);
    if (!character.empty()) out += ", \"" + character + "\"";
    if (modifiers.any()) out += ", " + modifiers.describe();
    return out + ")";
}

// ---------------------------------------------------------------------------------------------------

namespace {

// Which side a modifier key is on, from the platform's native key code: X11 key symbols, or Windows
// virtual keys. Unknown codes count as the left key.
bool isRightSide(quint32 nativeVirtualKey) {
    switch (nativeVirtualKey) {
        case 0xffe2:  // XK_Shift_R
        case 0xffe4:  // XK_Control_R
        case 0xffe8:  // XK_Meta_R
        case 0xffea:  // XK_Alt_R
        case 0xffec:  // XK_Super_R
        case 0xfe03:  // XK_ISO_Level3_Shift (AltGr)
        case 0xA1:    // VK_RSHIFT
        case 0xA3:    // VK_RCONTROL
        case 0xA5:    // VK_RMENU
        case 0x5C:    // VK_RWIN
            return true;
        default:
            return false;
    }
}

LogicalKey sided(LogicalKey left, LogicalKey right, quint32 nativeVirtualKey) {
    return isRightSide(nativeVirtualKey) ? right : left;
}

LogicalKey logicalKeyFromQt(int key, quint32 nativeVirtualKey, const QString& text) {
    switch (key) {
        case Qt::Key_Backspace:
            return LogicalKey::backspace;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return LogicalKey::tab;
        case Qt::Key_Return:
            return LogicalKey::enter;
        case Qt::Key_Enter:
            return LogicalKey::numpadEnter;
        case Qt::Key_Escape:
            return LogicalKey::escape;
        case Qt::Key_Delete:
            return LogicalKey::deleteKey;
        case Qt::Key_Insert:
            return LogicalKey::insert;
        case Qt::Key_Down:
            return LogicalKey::arrowDown;
        case Qt::Key_Left:
            return LogicalKey::arrowLeft;
        case Qt::Key_Right:
            return LogicalKey::arrowRight;
        case Qt::Key_Up:
            return LogicalKey::arrowUp;
        case Qt::Key_End:
            return LogicalKey::end;
        case Qt::Key_Home:
            return LogicalKey::home;
        case Qt::Key_PageDown:
            return LogicalKey::pageDown;
        case Qt::Key_PageUp:
            return LogicalKey::pageUp;
        case Qt::Key_Menu:
            return LogicalKey::contextMenu;
        case Qt::Key_Print:
            return LogicalKey::printScreen;
        case Qt::Key_Pause:
            return LogicalKey::pause;
        case Qt::Key_Shift:
            return sided(LogicalKey::shiftLeft, LogicalKey::shiftRight, nativeVirtualKey);
        case Qt::Key_Control:
            return sided(LogicalKey::controlLeft, LogicalKey::controlRight, nativeVirtualKey);
        case Qt::Key_Alt:
            return sided(LogicalKey::altLeft, LogicalKey::altRight, nativeVirtualKey);
        case Qt::Key_AltGr:
            return LogicalKey::altRight;
        case Qt::Key_Meta:
            return sided(LogicalKey::metaLeft, LogicalKey::metaRight, nativeVirtualKey);
        case Qt::Key_Super_L:
            return LogicalKey::metaLeft;
        case Qt::Key_Super_R:
            return LogicalKey::metaRight;
        case Qt::Key_CapsLock:
            return LogicalKey::capsLock;
        case Qt::Key_Space:
            return LogicalKey::space;
        default:
            break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) {
        return static_cast<LogicalKey>(static_cast<std::uint32_t>(LogicalKey::f1) + (key - Qt::Key_F1));
    }
    // Keys below Qt's special range are Unicode code points (letters in upper case).
    if (key > 0 && key < 0x0100'0000) return logicalKeyForCharacter(static_cast<char32_t>(key));
    if (!text.isEmpty()) {
        const auto codePoints = text.toUcs4();
        if (!codePoints.isEmpty()) return logicalKeyForCharacter(codePoints.front());
    }
    return LogicalKey::unidentified;
}

std::string printableText(const QString& text) {
    std::string out;
    for (char32_t cp : text.toUcs4()) {
        if (cp < 0x20 || cp == 0x7F) continue;  // control characters (Enter, Tab, Backspace...) type nothing
        appendUtf8(out, cp);
    }
    return out;
}

}  // namespace

std::optional<KeyEvent> keyEventFromQt(const QKeyEvent& event, Duration timeStamp) {
    KeyEvent out;
    out.logicalKey = logicalKeyFromQt(event.key(), event.nativeVirtualKey(), event.text());
    if (out.logicalKey == LogicalKey::unidentified) return std::nullopt;
    if (event.type() == QEvent::KeyRelease) {
        out.type = KeyEventType::up;
    } else {
        out.type = event.isAutoRepeat() ? KeyEventType::repeat : KeyEventType::down;
        out.character = printableText(event.text());
    }
    out.physicalKey = event.nativeScanCode();
    out.timeStamp = timeStamp;
    return out;
}

// ---------------------------------------------------------------------------------------------------

HardwareKeyboard& HardwareKeyboard::instance() {
    static HardwareKeyboard keyboard;
    return keyboard;
}

std::optional<bool> HardwareKeyboard::handleKeyEvent(KeyEvent& event) {
    const bool held = pressed_.count(event.logicalKey) > 0;
    switch (event.type) {
        case KeyEventType::down:
            if (held) event.type = KeyEventType::repeat;
            break;
        case KeyEventType::repeat:
            // A key that was already held when the window became active: its first event is its down.
            if (!held) event.type = KeyEventType::down;
            break;
        case KeyEventType::up:
            if (!held) return std::nullopt;
            break;
    }
    if (event.type == KeyEventType::up) {
        pressed_.erase(event.logicalKey);
    } else {
        pressed_.insert(event.logicalKey);
    }
    event.modifiers = modifiers();

    bool handled = false;
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) {
        if (!entry->handler) continue;
        Handler handler = entry->handler;
        runGuarded("while handling a key event", [&] { handled = handler(event) || handled; });
    }
    return handled;
}

int HardwareKeyboard::addHandler(Handler handler) {
    const int id = nextId_++;
    handlers_.push_back(std::make_shared<Entry>(Entry{id, std::move(handler)}));
    return id;
}

void HardwareKeyboard::removeHandler(int id) {
    auto it = std::find_if(handlers_.begin(), handlers_.end(), [id](const auto& e) { return e->id == id; });
    if (it == handlers_.end()) return;
    (*it)->handler = nullptr;
    handlers_.erase(it);
}

ModifierState HardwareKeyboard::modifiers() const {
    ModifierState state;
    for (LogicalKey key : pressed_) {
        if (auto m = modifierKeyOf(key)) state = state.with(*m);
    }
    return state;
}

void HardwareKeyboard::syncModifiers(bool shift, bool control, bool alt, bool meta) {
    auto sync = [this](bool down, LogicalKey left, LogicalKey right) {
        const bool held = pressed_.count(left) > 0 || pressed_.count(right) > 0;
        if (!down) {
            pressed_.erase(left);
            pressed_.erase(right);
        } else if (!held) {
            pressed_.insert(left);
        }
    };
    sync(shift, LogicalKey::shiftLeft, LogicalKey::shiftRight);
    sync(control, LogicalKey::controlLeft, LogicalKey::controlRight);
    sync(alt, LogicalKey::altLeft, LogicalKey::altRight);
    sync(meta, LogicalKey::metaLeft, LogicalKey::metaRight);
}

void HardwareKeyboard::clearState() {
    pressed_.clear();
}

}  // namespace ui
