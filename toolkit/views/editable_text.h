#pragma once
// EditableText: a field the user types into. The caller owns the controller (text, selection,
// composing range) and the focus node; the view lays the text out (one line that scrolls sideways, or
// several lines that grow), shows a placeholder while empty, obscures passwords, paints the selection
// and a blinking 1 px caret while focused, and edits:
// - keys (through the focus node): arrows, word jumps, Home and End, page keys, shift extension,
//   deletion, select all, clipboard copy, cut and paste (plain text only), undo and redo, Enter;
// - typed characters arrive as key events; input-method composition arrives through the window's input
//   method events (TextInput), shown underlined and committed when the input method commits;
// - the caret is kept in view of the nearest vertical scrollable after keys and typing;
// - pointer: a tap places the caret, shift+tap extends, a double tap or a long press selects a word, a
//   triple tap the line, a drag selects from where it started; a secondary click asks the caller for a
//   context menu (onContextMenu).
// Every edit passes the formatter chain, then the length limit.
//
//   ui::make<ui::EditableText>({.controller = nameController, .focusNode = nameFocus,
//                               .placeholder = translate("shared.name"), .maxLength = 40,
//                               .onSubmitted = [](const std::string& name) { save(name); }})

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/text_block.h"
#include "toolkit/painting/text_span.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/painting/text_types.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/text_editing_controller.h"
#include "toolkit/views/text_editing_session.h"
#include "toolkit/views/text_input_formatter.h"
#include "toolkit/views/view.h"

namespace ui {

// What a context menu for a field may offer (built by the caller, shown in an overlay). `perform` runs
// one of the editing commands as its key would; it does nothing once the field is gone.
struct TextContextMenuRequest {
    Offset globalPosition;
    bool canCopy = false;
    bool canCut = false;
    bool canPaste = false;
    bool canSelectAll = false;
    std::function<void(EditingIntent)> perform;
};

// A multi-line text shown as a column of blocks: the blocks (covering the text in order) and the
// views shown by its embed blocks, one for each, in order.
struct TextBlockLayout {
    std::vector<EditableTextBlock> blocks;
    std::vector<ViewPtr> embeds;
};

struct EditableTextProps {
    std::shared_ptr<TextEditingController> controller = nullptr;
    std::shared_ptr<FocusNode> focusNode = nullptr;
    TextStyle style = {};
    std::string placeholder = {};
    // Merged onto `style` for the placeholder.
    TextStyle placeholderStyle = {};
    bool multiline = false;
    // For multi-line fields: the box is at least minLines tall and grows up to maxLines (absent: no limit).
    int minLines = 1;
    std::optional<int> maxLines = std::nullopt;
    bool obscureText = false;
    bool readOnly = false;
    bool autofocus = false;
    // UTF-16 units; absent means no limit. Text being composed may pass it until committed.
    std::optional<int> maxLength = std::nullopt;
    TextInputFormatters inputFormatters = {};
    TextAlign textAlign = TextAlign::start;
    // Styled runs for the current text (their plain text must equal it); absent: the text in `style`.
    std::function<InlineSpanPtr(const std::u16string& text)> textSpanBuilder = nullptr;
    // Multi-line fields: the text as blocks (used instead of textSpanBuilder); nullopt: one layout.
    std::function<std::optional<TextBlockLayout>(const std::u16string& text)> blockBuilder = nullptr;
    Color cursorColor = Color(0xFF000000);
    // Absent: 35 % of the cursor colour.
    std::optional<Color> selectionColor = std::nullopt;
    // The caret blinks (500 ms on, 500 ms off) unless this is off.
    bool cursorBlinks = true;
    std::function<void(const std::string&)> onChanged = nullptr;
    std::function<void(const std::string&)> onSubmitted = nullptr;
    // Editing is complete (submitted or focus lost): composing has ended.
    std::function<void()> onEditingComplete = nullptr;
    std::function<void(TextSelection, SelectionChangedCause)> onSelectionChanged = nullptr;
    // A secondary click asks the caller for a context menu.
    std::function<void(const TextContextMenuRequest&)> onContextMenu = nullptr;
    // Sees every key before the field edits with it; a handled key goes no further.
    std::function<KeyEventResult(const KeyEvent&)> onKeyEvent = nullptr;
    // The semantics identifier (the element's stable key).
    std::string identifier = {};
    Key key = {};
};

class EditableText final : public StatefulView {
public:
    using Props = EditableTextProps;
    explicit EditableText(Props props);
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(EditableText);

// The state of a mounted EditableText, for callers that need to move the caret the way the keys do
// (the rich-text editor's page keys) or ask where a position is drawn.
class EditableTextState : public State<EditableText> {
public:
    // Runs an editing command as if its key had been pressed.
    virtual bool perform(EditingCommand command) = 0;
    // The offset reached by moving the caret at `offset` by `dy` pixels; nullopt before layout.
    virtual std::optional<int> verticalMove(int offset, double dy) const = 0;
    // Whether the caret is drawn at this instant (blinking, focused).
    virtual bool cursorVisible() const = 0;
    // Scrolls the nearest vertical scrollable around the field, after the next layout, just enough for
    // the position to show (keys and typing do this for the caret).
    virtual void showPosition(int offset) = 0;
};

}  // namespace ui
