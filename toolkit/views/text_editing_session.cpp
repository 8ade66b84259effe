#include "toolkit/views/text_editing_session.h"

#include <algorithm>
#include <utility>

#include "toolkit/core/debug_log.h"
#include "toolkit/platform/clipboard.h"
#include "toolkit/platform/key_event.h"

namespace ui {

std::optional<EditingCommand> editingCommandForKey(const KeyEvent& event) {
    if (!event.isDownOrRepeat()) return std::nullopt;
    const ModifierState m = event.modifiers;
    const bool shift = m.shift();
    const bool control = m.control();
    const bool word = control || m.alt();  // Alt+arrows jump by word too
    using I = EditingIntent;
    switch (event.logicalKey) {
        case LogicalKey::arrowLeft: return EditingCommand{word ? I::moveWordLeft : I::moveLeft, shift};
        case LogicalKey::arrowRight: return EditingCommand{word ? I::moveWordRight : I::moveRight, shift};
        case LogicalKey::arrowUp: return EditingCommand{I::moveUp, shift};
        case LogicalKey::arrowDown: return EditingCommand{I::moveDown, shift};
        case LogicalKey::home: return EditingCommand{control ? I::moveDocumentStart : I::moveLineStart, shift};
        case LogicalKey::end: return EditingCommand{control ? I::moveDocumentEnd : I::moveLineEnd, shift};
        case LogicalKey::pageUp: return EditingCommand{I::pageUp, shift};
        case LogicalKey::pageDown: return EditingCommand{I::pageDown, shift};
        case LogicalKey::backspace: return EditingCommand{word ? I::deleteWordBackward : I::deleteBackward};
        case LogicalKey::deleteKey:
            if (shift && !control) return EditingCommand{I::cut};
            return EditingCommand{word ? I::deleteWordForward : I::deleteForward};
        case LogicalKey::insert:
            if (control && !shift) return EditingCommand{I::copy};
            if (shift && !control) return EditingCommand{I::paste};
            return std::nullopt;
        case LogicalKey::enter:
        case LogicalKey::numpadEnter:
            if (control || m.meta() || m.alt()) return std::nullopt;  // left to shortcuts (send)
            return EditingCommand{I::newline};
        default: break;
    }
    if (!control || m.alt()) return std::nullopt;
    switch (event.logicalKey) {
        case LogicalKey::keyA: return EditingCommand{I::selectAll};
        case LogicalKey::keyC: return EditingCommand{I::copy};
        case LogicalKey::keyX: return EditingCommand{I::cut};
        case LogicalKey::keyV: return EditingCommand{I::paste};
        case LogicalKey::keyZ: return EditingCommand{shift ? I::redo : I::undo};
        case LogicalKey::keyY: return EditingCommand{I::redo};
        default: return std::nullopt;
    }
}

TextEditingSession::TextEditingSession(std::shared_ptr<TextEditingController> controller, TextEditingConfig config)
    : controller_(std::move(controller)), config_(std::move(config)) {
    history_.record(controller_->value());
}

bool TextEditingSession::handleKey(const KeyEvent& event, const TextCaretLayout* layout) {
    const auto command = editingCommandForKey(event);
    if (!command) return false;
    return perform(*command, layout);
}

bool TextEditingSession::perform(EditingCommand command, const TextCaretLayout* layout) {
    using I = EditingIntent;
    switch (command.intent) {
        case I::moveLeft:
        case I::moveRight:
        case I::moveWordLeft:
        case I::moveWordRight:
        case I::moveLineStart:
        case I::moveLineEnd:
        case I::moveUp:
        case I::moveDown:
        case I::pageUp:
        case I::pageDown:
        case I::moveDocumentStart:
        case I::moveDocumentEnd: return move(command.intent, command.extend, layout);
        case I::deleteBackward:
        case I::deleteForward:
        case I::deleteWordBackward:
        case I::deleteWordForward: return deleteRange(command.intent);
        case I::selectAll:
            setSelection({0, controller_->value().length()}, SelectionChangedCause::keyboard);
            return true;
        case I::copy: return copySelection(false);
        case I::cut: return copySelection(true);
        case I::paste: return paste();
        case I::undo:
            if (config_.readOnly) return false;
            history_.record(controller_->value());
            setValueFromHistory(history_.undo());
            return true;
        case I::redo:
            if (config_.readOnly) return false;
            setValueFromHistory(history_.redo());
            return true;
        case I::newline:
            if (!config_.multiline) {
                finishComposing();
                if (onSubmitted) onSubmitted(controller_->text());
                return true;
            }
            if (config_.readOnly) return false;
            insertText(u"\n");
            return true;
        case I::submit:
            finishComposing();
            if (onSubmitted) onSubmitted(controller_->text());
            return true;
    }
    return false;
}

bool TextEditingSession::move(EditingIntent intent, bool extend, const TextCaretLayout* layout) {
    const TextEditingValue& value = controller_->value();
    const std::u16string& text = value.text;
    const int length = value.length();
    TextSelection selection = value.selection.isValid() ? value.selection : TextSelection::collapsed(length);
    const int extent = selection.extentOffset;
    const bool single = !config_.multiline;
    auto hardOrVisualLine = [&](int offset) {
        return layout ? layout->lineAt(offset, selection.affinity) : lineAt(text, offset);
    };
    auto vertical = [&](double dy) {
        if (layout) return layout->verticalMove(extent, selection.affinity, dy);
        return dy < 0 ? 0 : length;
    };
    int target = extent;
    using I = EditingIntent;
    switch (intent) {
        case I::moveLeft:
            // A collapsing move from a selection lands on its near end.
            if (!extend && !selection.isCollapsed()) target = selection.start();
            else target = previousCharacterBoundary(text, extent);
            break;
        case I::moveRight:
            if (!extend && !selection.isCollapsed()) target = selection.end();
            else target = nextCharacterBoundary(text, extent);
            break;
        case I::moveWordLeft: target = config_.obscure ? 0 : previousWordStart(text, extent); break;
        case I::moveWordRight: target = config_.obscure ? length : nextWordEnd(text, extent); break;
        case I::moveLineStart: target = single ? 0 : hardOrVisualLine(extent).start; break;
        case I::moveLineEnd: target = single ? length : hardOrVisualLine(extent).end; break;
        case I::moveUp:
            target = single ? 0 : vertical(-(layout ? layout->lineHeight() : 1));
            break;
        case I::moveDown:
            target = single ? length : vertical(layout ? layout->lineHeight() : 1);
            break;
        case I::pageUp: target = single ? 0 : vertical(-(layout ? layout->pageHeight() : 1)); break;
        case I::pageDown: target = single ? length : vertical(layout ? layout->pageHeight() : 1); break;
        case I::moveDocumentStart: target = 0; break;
        case I::moveDocumentEnd: target = length; break;
        default: return false;
    }
    target = std::clamp(target, 0, length);
    const TextSelection next = extend ? selection.extendedTo(target) : TextSelection::collapsed(target);
    setSelection(next, SelectionChangedCause::keyboard);
    return true;
}

bool TextEditingSession::deleteRange(EditingIntent intent) {
    if (config_.readOnly) return false;
    const TextEditingValue& value = controller_->value();
    if (!value.selection.isValid()) return true;
    TextRange range = value.selection.range();
    if (range.isCollapsed()) {
        const int at = range.start;
        using I = EditingIntent;
        switch (intent) {
            case I::deleteBackward: range = {previousCharacterBoundary(value.text, at), at}; break;
            case I::deleteForward: range = {at, nextCharacterBoundary(value.text, at)}; break;
            case I::deleteWordBackward: range = {config_.obscure ? 0 : previousWordStart(value.text, at), at}; break;
            case I::deleteWordForward:
                range = {at, config_.obscure ? value.length() : nextWordEnd(value.text, at)};
                break;
            default: return false;
        }
    }
    if (range.isCollapsed()) return true;
    TextEditingValue next = value.replaced(range, u"");
    applyEdit(std::move(next));
    return true;
}

bool TextEditingSession::copySelection(bool cut) {
    const TextEditingValue& value = controller_->value();
    if (config_.obscure || !value.selection.isValid() || value.selection.isCollapsed()) return false;
    if (cut && config_.readOnly) return false;
    try {
        Clipboard::instance().setText(value.utf8Range(value.selection.range()));
    } catch (const ClipboardError& error) {
        debugLog(std::string("[text] copy failed: ") + error.what());
        return true;  // nothing is cut when the copy did not happen
    }
    if (cut) applyEdit(value.replaced(value.selection.range(), u""));
    return true;
}

bool TextEditingSession::paste() {
    if (config_.readOnly) return false;
    std::optional<std::string> text;
    try {
        text = Clipboard::instance().readText();
    } catch (const ClipboardError& error) {
        debugLog(std::string("[text] paste failed: ") + error.what());
        return true;
    }
    if (!text || text->empty()) return true;
    insertText(toUtf16(*text));
    return true;
}

void TextEditingSession::insertText(std::u16string_view text) {
    if (config_.readOnly) return;
    const TextEditingValue& value = controller_->value();
    const TextRange range = value.selection.isValid() ? value.selection.range() : TextRange::collapsed(value.length());
    std::u16string typed(text);
    if (!config_.multiline) std::replace(typed.begin(), typed.end(), u'\n', u' ');
    applyEdit(value.replaced(range, typed));
}

void TextEditingSession::setComposingText(std::u16string_view preedit, int cursor) {
    if (config_.readOnly) return;
    const TextEditingValue& value = controller_->value();
    TextRange range = value.composing.isValid() ? value.composing
                      : value.selection.isValid()  ? value.selection.range()
                                                   : TextRange::collapsed(value.length());
    TextEditingValue next = value.replaced(range, preedit);
    const int start = std::min(range.start, range.end);
    if (!preedit.empty()) {
        next.composing = {start, start + static_cast<int>(preedit.size())};
        next.selection = TextSelection::collapsed(start + std::clamp(cursor, 0, static_cast<int>(preedit.size())));
    }
    applyEdit(std::move(next));
}

void TextEditingSession::commitText(std::u16string_view text, int replaceStart, int replaceLength) {
    if (config_.readOnly) return;
    const TextEditingValue& value = controller_->value();
    TextRange range = value.composing.isValid() ? value.composing
                      : value.selection.isValid()  ? value.selection.range()
                                                   : TextRange::collapsed(value.length());
    if (replaceLength > 0 || replaceStart != 0) {
        const int from = std::clamp(std::min(range.start, range.end) + replaceStart, 0, value.length());
        const int to = std::clamp(from + std::max(replaceLength, 0), 0, value.length());
        range = {std::min(from, std::min(range.start, range.end)), std::max(to, std::max(range.start, range.end))};
    }
    applyEdit(value.replaced(range, text));
}

void TextEditingSession::finishComposing() {
    if (!controller_->value().composing.isValid()) return;
    TextEditingValue value = controller_->value();
    value.composing = {};
    applyEdit(std::move(value));
}

void TextEditingSession::selectWordAt(int offset, SelectionChangedCause cause) {
    const TextEditingValue& value = controller_->value();
    const TextRange word = config_.obscure ? TextRange{0, value.length()} : wordAt(value.text, offset);
    setSelection({word.start, word.end}, cause);
}

void TextEditingSession::selectLineAt(int offset, SelectionChangedCause cause) {
    const TextEditingValue& value = controller_->value();
    const TextRange line = config_.multiline ? lineAt(value.text, offset) : TextRange{0, value.length()};
    setSelection({line.start, line.end}, cause);
}

void TextEditingSession::setSelection(TextSelection selection, SelectionChangedCause cause) {
    TextEditingValue value = controller_->value();
    value.selection = selection;
    updateController(std::move(value), cause);
}

bool TextEditingSession::applyEdit(TextEditingValue value, SelectionChangedCause cause) {
    if (config_.readOnly) return false;
    const TextEditingValue old = controller_->value();
    history_.record(old);  // takes in changes made through the controller, and where the caret was
    TextInputFormatters chain = config_.formatters;
    if (!config_.multiline) chain.insert(chain.begin(), FilteringTextInputFormatter::singleLine());
    if (config_.maxLength) chain.push_back(std::make_shared<LengthLimitingTextInputFormatter>(*config_.maxLength));
    // Formatters only judge text changes; a pure selection or composing change passes as it is.
    if (value.text != old.text) value = formatEditUpdate(chain, old, value);
    updateController(std::move(value), cause);
    const bool changed = controller_->value() != old;
    history_.record(controller_->value());
    if (controller_->value().text != old.text && onChanged) onChanged(controller_->text());
    return changed;
}

void TextEditingSession::setValueFromHistory(const TextEditingValue* value) {
    if (value == nullptr) return;
    const std::u16string before = controller_->value().text;
    updateController(*value, SelectionChangedCause::keyboard);
    if (controller_->value().text != before && onChanged) onChanged(controller_->text());
}

void TextEditingSession::updateController(TextEditingValue value, std::optional<SelectionChangedCause> cause) {
    const TextSelection before = controller_->value().selection;
    controller_->setValue(std::move(value));
    if (cause && controller_->value().selection != before && onSelectionChanged) {
        onSelectionChanged(controller_->value().selection, *cause);
    }
}

}  // namespace ui
