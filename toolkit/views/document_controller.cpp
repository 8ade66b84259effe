#include "toolkit/views/document_controller.h"

#include <algorithm>

#include "toolkit/core/guard.h"

namespace ui {

namespace {
constexpr std::size_t kHistoryLimit = 100;
}

DocumentController::DocumentController(DeltaDocument document) : document_(std::move(document)) {
    selection_ = TextSelection::collapsed(document_.length() - 1);
}

void DocumentController::setDocument(DeltaDocument document) {
    DeltaDocument before = std::move(document_);
    document_ = std::move(document);
    undo_.clear();
    redo_.clear();
    selection_ = TextSelection::collapsed(document_.length() - 1);
    const DocumentChange change{std::move(before), document_, ChangeSource::remote};
    for (const auto& listener : std::vector(changeListeners_)) {
        runGuarded("document change listener", [&] { listener.second(change); });
    }
    notifyListeners();
}

TextSelection DocumentController::clampedSelection(TextSelection selection) const {
    selection.baseOffset = document_.codePointBoundary(selection.baseOffset);
    selection.extentOffset = document_.codePointBoundary(selection.extentOffset);
    return selection;
}

void DocumentController::updateSelection(TextSelection selection, bool notify) {
    selection = clampedSelection(selection);
    if (selection == selection_) return;
    selection_ = selection;
    if (notify) notifyListeners();
}

void DocumentController::setReadOnly(bool readOnly) {
    if (readOnly_ == readOnly) return;
    readOnly_ = readOnly;
    notifyListeners();
}

bool DocumentController::replaceText(int index, int length, const DocumentInsert& insert,
                                     std::optional<TextSelection> selection) {
    if (readOnly_) return false;
    const auto* text = std::get_if<std::u16string>(&insert);
    if (length <= 0 && text && text->empty()) {
        if (selection) updateSelection(*selection);
        return true;
    }
    if (onReplaceText && !inHook_) {
        inHook_ = true;
        bool accepted = false;
        const bool ran = runGuarded("document replace hook", [&] { accepted = onReplaceText(index, length, insert); });
        inHook_ = false;
        if (!ran || !accepted) return false;
    }
    DeltaDocument before = document_;
    const TextSelection selectionBefore = selection_;
    // Whole code points: the insert goes where the removed range starts once it is widened.
    const int first = std::clamp(index, 0, document_.length() - 1);
    int end = first + std::clamp(length, 0, document_.length() - 1 - first);
    const int start = document_.codePointBoundary(first);
    if (end == first) end = start;
    else if (document_.codePointBoundary(end) != end) ++end;
    document_.remove(start, end - start);
    int inserted = 0;
    if (text) {
        document_.insert(start, *text, document_.styleAt(start));
        inserted = static_cast<int>(text->size());
    } else {
        document_.insertEmbed(start, std::get<DeltaEmbed>(insert));
        inserted = 1;
    }
    commit(std::move(before), selectionBefore, selection.value_or(TextSelection::collapsed(start + inserted)),
           ChangeSource::local);
    return true;
}

bool DocumentController::formatText(int index, int length, const DeltaAttributes& attributes) {
    if (readOnly_) return false;
    DeltaDocument before = document_;
    document_.format(index, length, attributes);
    if (document_ == before) return true;
    commit(std::move(before), selection_, selection_, ChangeSource::local);
    return true;
}

bool DocumentController::formatSelection(const DeltaAttributes& attributes) {
    return formatText(selection_.start(), selection_.end() - selection_.start(), attributes);
}

void DocumentController::commit(DeltaDocument before, TextSelection selectionBefore,
                                std::optional<TextSelection> selection, ChangeSource source) {
    if (source == ChangeSource::local) {
        undo_.push_back({before, selectionBefore});
        if (undo_.size() > kHistoryLimit) undo_.erase(undo_.begin());
        redo_.clear();
    }
    if (selection) selection_ = clampedSelection(*selection);
    const DocumentChange change{std::move(before), document_, source};
    for (const auto& listener : std::vector(changeListeners_)) {
        runGuarded("document change listener", [&] { listener.second(change); });
    }
    notifyListeners();
}

void DocumentController::undo() {
    if (undo_.empty() || readOnly_) return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back({document_, selection_});
    DeltaDocument before = std::exchange(document_, std::move(step.document));
    commit(std::move(before), selection_, step.selection, ChangeSource::undo);
}

void DocumentController::redo() {
    if (redo_.empty() || readOnly_) return;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back({document_, selection_});
    DeltaDocument before = std::exchange(document_, std::move(step.document));
    commit(std::move(before), selection_, step.selection, ChangeSource::undo);
}

Remover DocumentController::addChangeListener(std::function<void(const DocumentChange&)> listener) {
    const int id = nextListener_++;
    changeListeners_.emplace_back(id, std::move(listener));
    // The remover may outlive the controller: it checks a liveness token first.
    std::weak_ptr<int> alive = alive_;
    return [this, id, alive] {
        if (alive.expired()) return;
        std::erase_if(changeListeners_, [id](const auto& entry) { return entry.first == id; });
    };
}

}  // namespace ui
