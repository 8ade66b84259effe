#pragma once
// The connection between the platform's input methods and the one editable text that takes typed text
// (the focused one). The window answers the input method's questions (surrounding text, cursor, where
// to show the candidate window) from the attached client and gives it the input method's preedit and
// commit strings; ordinary typed characters come as key events.
//
//   auto connection = ui::TextInput::instance().attach(client);   // detached when `connection` goes
//   ui::TextInput::instance().notifyStateChanged();                // after the client's text moved

#include <functional>
#include <memory>
#include <string>

#include "toolkit/core/listenable.h"
#include "toolkit/painting/geometry.h"

namespace ui {

// What the input method may ask of the client. Offsets are UTF-16 units of `text`.
struct TextInputState {
    std::u16string text;
    int cursor = 0;
    int anchor = 0;
    // The caret in window coordinates (logical pixels), for the candidate window.
    Rect cursorRect;
    bool multiline = false;
    bool obscured = false;
    bool readOnly = false;
};

class TextInputClient {
public:
    virtual ~TextInputClient() = default;
    virtual TextInputState textInputState() const = 0;
    // The text being composed (shown underlined), with the caret `cursor` units into it. An empty
    // preedit ends the composition without text.
    virtual void inputMethodPreedit(const std::u16string& preedit, int cursor) = 0;
    // Final text in place of what was composed, after removing `replaceLength` units at `replaceStart`
    // relative to the composition (or the caret).
    virtual void inputMethodCommit(const std::u16string& text, int replaceStart, int replaceLength) = 0;
};

// One per process, like the keyboard.
class TextInput : public ChangeNotifier {
public:
    static TextInput& instance();

    class Connection {
        struct Key {};

    public:
        Connection(Key, TextInputClient* client) : client_(client) {}
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection();
        bool attached() const;

    private:
        friend class TextInput;
        TextInputClient* client_ = nullptr;
    };

    // Makes `client` the target of input methods until the connection is dropped. Listeners hear it.
    [[nodiscard]] std::unique_ptr<Connection> attach(TextInputClient& client);
    TextInputClient* client() const { return client_; }
    // The client's state changed (text, selection, caret position): listeners (the window) update the
    // input method.
    void notifyStateChanged() { notifyListeners(); }

private:
    void detach(TextInputClient* client);
    TextInputClient* client_ = nullptr;
};

}  // namespace ui
