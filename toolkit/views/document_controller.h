#pragma once
// The controller of a rich-text document: the document, the selection, a read-only flag, undo and
// redo, and change notifications. Every text change goes through replaceText, which first asks the
// replace hook (a hook may refuse an edit, or make its own edit instead and refuse the original).
//
//   ui::DocumentController controller;
//   controller.onReplaceText = [](int index, int length, const ui::DocumentInsert& insert) { return true; };
//   controller.replaceText(0, 0, u"Hello", ui::TextSelection::collapsed(5));
//   controller.formatSelection({{"bold", true}});

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/views/delta_document.h"
#include "toolkit/views/text_editing_value.h"

namespace ui {

// What replaceText puts in: text (possibly empty, a pure deletion) or one embed.
using DocumentInsert = std::variant<std::u16string, DeltaEmbed>;

enum class ChangeSource { local, remote, undo };

struct DocumentChange {
    DeltaDocument before;
    DeltaDocument after;
    ChangeSource source = ChangeSource::local;
};

class DocumentController : public ChangeNotifier {
public:
    explicit DocumentController(DeltaDocument document = {});

    const DeltaDocument& document() const { return document_; }
    // Replaces the whole document (a loaded draft): selection at its end, history cleared.
    void setDocument(DeltaDocument document);
    std::u16string plainText() const { return document_.plainText(); }
    std::string plainTextUtf8() const { return toUtf8(document_.plainText()); }
    int length() const { return document_.length(); }

    const TextSelection& selection() const { return selection_; }
    // Clamped into [0, length - 1], never between the halves of a surrogate pair; listeners hear it
    // when `notify`.
    void updateSelection(TextSelection selection, bool notify = true);

    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly);

    // Replaces `length` units at `index` by `insert` and sets `selection` (absent: the caret after
    // the insert). Refused (returns false, nothing changes) while read-only or when the hook says so.
    bool replaceText(int index, int length, const DocumentInsert& insert,
                     std::optional<TextSelection> selection = std::nullopt);
    // Formats a range (see DeltaDocument::format). Refused while read-only.
    bool formatText(int index, int length, const DeltaAttributes& attributes);
    bool formatSelection(const DeltaAttributes& attributes);
    // The style of the selection (inline attributes shared by it, line attributes of its line).
    DeltaAttributes selectionStyle() const { return document_.styleAt(selection_.start(), selection_.end() - selection_.start()); }

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    void undo();
    void redo();

    // Asked before every replaceText; returning false refuses the edit. A replaceText the hook makes
    // itself (its own version of the edit) does not pass the hook again. A throwing hook refuses.
    std::function<bool(int index, int length, const DocumentInsert& insert)> onReplaceText;

    // Told every document change with the documents before and after (selection-only changes are not).
    [[nodiscard]] Remover addChangeListener(std::function<void(const DocumentChange&)> listener);

private:
    struct Step {
        DeltaDocument document;
        TextSelection selection;
    };
    TextSelection clampedSelection(TextSelection selection) const;
    void commit(DeltaDocument before, TextSelection selectionBefore, std::optional<TextSelection> selection,
                ChangeSource source);

    DeltaDocument document_;
    TextSelection selection_ = TextSelection::collapsed(0);
    bool readOnly_ = false;
    bool inHook_ = false;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    std::vector<std::pair<int, std::function<void(const DocumentChange&)>>> changeListeners_;
    int nextListener_ = 1;
};

}  // namespace ui
