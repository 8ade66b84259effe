#pragma once
// The controller of an editable text: holds the value (text, selection, composing range) and tells its
// listeners whenever it changes. The owner of a field creates it, reads and sets it, and disposes it.
//
//   ui::TextEditingController controller("Point guard");
//   controller.selectAll();
//   auto remove = controller.addListener([&] { draft = controller.text(); });

#include <string>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/views/text_editing_value.h"

namespace ui {

class TextEditingController : public ChangeNotifier {
public:
    // The caret starts after the last character.
    explicit TextEditingController(std::string text = {});
    explicit TextEditingController(TextEditingValue value);

    const TextEditingValue& value() const { return value_; }
    // Clamps the value into its text; notifies when it changed.
    void setValue(TextEditingValue value);

    std::string text() const { return value_.utf8Text(); }
    // New text with the caret after its last character; composing ends.
    void setText(const std::string& text);
    // New text keeping the current selection (clamped into it); composing ends.
    void replaceTextKeepingSelection(const std::string& text);

    const TextSelection& selection() const { return value_.selection; }
    void setSelection(TextSelection selection);
    void selectAll();
    void clearComposing();
    void clear() { setText({}); }

private:
    TextEditingValue value_;
};

// Undo and redo over a controller's values. Each edit that changes the text is one step; the selection
// of a step is the one the text had when it was left, so undo puts the caret back where the user was.
// Values still being composed by an input method are not recorded until committed.
class TextEditingHistory {
public:
    explicit TextEditingHistory(int capacity = 100) : capacity_(capacity) {}

    // Records `value` when its text differs from the current step's (otherwise updates that step's
    // selection).
    void record(const TextEditingValue& value);
    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ + 1 < static_cast<int>(steps_.size()); }
    // The value to go back (or forward) to, or nothing at the end of the history.
    const TextEditingValue* undo();
    const TextEditingValue* redo();
    void clear();

private:
    std::vector<TextEditingValue> steps_;
    int index_ = -1;
    int capacity_;
};

}  // namespace ui
