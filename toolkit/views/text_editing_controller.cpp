#include "toolkit/views/text_editing_controller.h"

#include <utility>

namespace ui {

TextEditingController::TextEditingController(std::string text)
    : value_(TextEditingValue::fromUtf8(text)) {
    value_.selection = TextSelection::collapsed(value_.length());
}

TextEditingController::TextEditingController(TextEditingValue value) : value_(std::move(value).clamped()) {}

void TextEditingController::setValue(TextEditingValue value) {
    value = value.clamped();
    if (value == value_) return;
    value_ = std::move(value);
    notifyListeners();
}

void TextEditingController::setText(const std::string& text) {
    TextEditingValue value = TextEditingValue::fromUtf8(text);
    value.selection = TextSelection::collapsed(value.length());
    setValue(std::move(value));
}

void TextEditingController::replaceTextKeepingSelection(const std::string& text) {
    TextEditingValue value = TextEditingValue::fromUtf8(text, value_.selection);
    setValue(std::move(value));
}

void TextEditingController::setSelection(TextSelection selection) {
    TextEditingValue value = value_;
    value.selection = selection;
    setValue(std::move(value));
}

void TextEditingController::selectAll() { setSelection({0, value_.length()}); }

void TextEditingController::clearComposing() {
    TextEditingValue value = value_;
    value.composing = {};
    setValue(std::move(value));
}

void TextEditingHistory::record(const TextEditingValue& value) {
    if (value.isComposing()) return;
    if (index_ >= 0 && steps_[index_].text == value.text) {
        steps_[index_].selection = value.selection;
        return;
    }
    steps_.resize(index_ + 1);  // a new edit drops what could have been redone
    steps_.push_back(value);
    steps_.back().composing = {};
    if (capacity_ > 0 && static_cast<int>(steps_.size()) > capacity_) steps_.erase(steps_.begin());
    index_ = static_cast<int>(steps_.size()) - 1;
}

const TextEditingValue* TextEditingHistory::undo() {
    if (!canUndo()) return nullptr;
    return &steps_[--index_];
}

const TextEditingValue* TextEditingHistory::redo() {
    if (!canRedo()) return nullptr;
    return &steps_[++index_];
}

void TextEditingHistory::clear() {
    steps_.clear();
    index_ = -1;
}

}  // namespace ui
