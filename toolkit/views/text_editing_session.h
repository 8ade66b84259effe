#pragma once
// The editing behaviour of an editable text, apart from its view: typed text, input-method composition,
// keyboard editing (arrows, word jumps, Home and End, page keys, shift extension, deletion), clipboard
// copy, cut and paste, and undo and redo, all applied to a TextEditingController through the formatter
// chain.
//
// The view that shows the text lends its layout (TextCaretLayout) for moves that depend on where lines
// wrap; without one, lines are the text's hard lines and vertical moves go to the text's ends.
//
//   ui::TextEditingSession session(controller, {.multiline = true, .maxLength = 500});
//   session.handleKey(event, &layout);     // true when the key edited or moved something

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/views/text_editing_controller.h"
#include "toolkit/views/text_input_formatter.h"

namespace ui {

struct KeyEvent;

// Why the selection changed, for onSelectionChanged.
enum class SelectionChangedCause { tap, doubleTap, longPress, drag, keyboard, forcePress };

enum class EditingIntent {
    moveLeft,
    moveRight,
    moveWordLeft,
    moveWordRight,
    moveLineStart,
    moveLineEnd,
    moveUp,
    moveDown,
    pageUp,
    pageDown,
    moveDocumentStart,
    moveDocumentEnd,
    deleteBackward,
    deleteForward,
    deleteWordBackward,
    deleteWordForward,
    selectAll,
    copy,
    cut,
    paste,
    undo,
    redo,
    newline,
    submit,
};

struct EditingCommand {
    EditingIntent intent;
    // Moves extend the selection instead of collapsing it (shift held).
    bool extend = false;
    bool operator==(const EditingCommand&) const = default;
};

// The editing command a key press or repeat stands for (Ctrl+C, Shift+Arrow Left, ...), if any.
std::optional<EditingCommand> editingCommandForKey(const KeyEvent& event);

// What the view knows of its laid-out text.
class TextCaretLayout {
public:
    virtual ~TextCaretLayout() = default;
    // The offset reached by moving the caret at `offset` by `dy` pixels (negative: up), keeping its
    // horizontal position.
    virtual int verticalMove(int offset, TextAffinity affinity, double dy) const = 0;
    // The visual line (as wrapped) holding `offset`.
    virtual TextRange lineAt(int offset, TextAffinity affinity) const = 0;
    virtual double lineHeight() const = 0;
    // The height a page key moves by.
    virtual double pageHeight() const = 0;
};

struct TextEditingConfig {
    bool multiline = false;
    bool readOnly = false;
    // Obscured text is never copied or cut, and word moves treat it as one word.
    bool obscure = false;
    // UTF-16 units; absent means no limit.
    std::optional<int> maxLength;
    // Run before the length limit.
    TextInputFormatters formatters;
};

class TextEditingSession {
public:
    TextEditingSession(std::shared_ptr<TextEditingController> controller, TextEditingConfig config = {});

    TextEditingController& controller() const { return *controller_; }
    const TextEditingConfig& config() const { return config_; }
    void setConfig(TextEditingConfig config) { config_ = std::move(config); }

    // The key as an editing command, performed. Returns whether it was one this editor acts on.
    bool handleKey(const KeyEvent& event, const TextCaretLayout* layout = nullptr);
    bool perform(EditingCommand command, const TextCaretLayout* layout = nullptr);

    // Typed (or pasted) text in place of the selection, through the formatters.
    void insertText(std::u16string_view text);
    // The input method's preedit: `preedit` in place of the composing range (or of the selection when
    // nothing is composed yet), with the caret `cursor` units into it. An empty preedit removes it.
    void setComposingText(std::u16string_view preedit, int cursor);
    // The input method's commit: `text` in place of the composing range (or the selection), after
    // replacing `replaceLength` units at `replaceStart` relative to it; composing ends.
    void commitText(std::u16string_view text, int replaceStart = 0, int replaceLength = 0);
    // Ends composing and keeps what was composed (focus lost, editing complete).
    void finishComposing();

    void selectWordAt(int offset, SelectionChangedCause cause);
    void selectLineAt(int offset, SelectionChangedCause cause);
    void setSelection(TextSelection selection, SelectionChangedCause cause);

    // An edit as the user made it: formatters, length limit, controller, history. Refused while read
    // only. Returns whether the controller's value changed.
    bool applyEdit(TextEditingValue value, SelectionChangedCause cause = SelectionChangedCause::keyboard);

    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }

    std::function<void(const std::string& text)> onChanged;
    std::function<void(const std::string& text)> onSubmitted;
    std::function<void(TextSelection selection, SelectionChangedCause cause)> onSelectionChanged;

private:
    bool move(EditingIntent intent, bool extend, const TextCaretLayout* layout);
    bool deleteRange(EditingIntent intent);
    bool copySelection(bool cut);
    bool paste();
    void setValueFromHistory(const TextEditingValue* value);
    void updateController(TextEditingValue value, std::optional<SelectionChangedCause> cause);

    std::shared_ptr<TextEditingController> controller_;
    TextEditingConfig config_;
    TextEditingHistory history_;
};

}  // namespace ui
