#pragma once
// RichTextEditor: edits a DocumentController's delta document. The text is shown with the document's
// styles (headings, quotes, code blocks, inline code, links, bold, italic, underline, strike) and
// edited like any editable text (keys, input methods, clipboard as plain text, pointer selection);
// every edit reaches the document as one replaceText (so the controller's replace hook can refuse or
// rewrite it), and the selection is kept in step both ways. Ctrl+B, Ctrl+I and Ctrl+U toggle bold,
// italic and underline on the selection; Ctrl+Z and Ctrl+Shift+Z (Ctrl+Y) use the document's history.
//
// The document is laid out by blocks: each line is a block (consecutive quote lines, and consecutive
// code-block lines, make one), with the spacing, indent and decoration of its kind. An embed whose type
// has a builder stands as a block of its own, showing the builder's view; an embed of any other type
// shows nothing but keeps its one character (the caret steps over it).
//
//   ui::make<ui::RichTextEditor>({.controller = draft, .focusNode = editorFocus,
//                                 .placeholder = translate("shared.forumWriteReply"), .autofocus = true})

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/painting/color.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/views/document_controller.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/focus_manager.h"
#include "toolkit/views/locale.h"
#include "toolkit/views/text_editing_session.h"
#include "toolkit/views/view.h"

namespace ui {

struct RichTextStyles {
    TextStyle base = {};
    // Headings 1 to 6, merged onto the base.
    std::array<TextStyle, 6> headings = {
        TextStyle{.fontSize = 32, .fontWeight = FontWeight::w700}, TextStyle{.fontSize = 26, .fontWeight = FontWeight::w700},
        TextStyle{.fontSize = 22, .fontWeight = FontWeight::w700}, TextStyle{.fontSize = 20, .fontWeight = FontWeight::w700},
        TextStyle{.fontSize = 18, .fontWeight = FontWeight::w700}, TextStyle{.fontSize = 16, .fontWeight = FontWeight::w700}};
    double headingSpaceAbove = 8;
    double headingSpaceBelow = 4;
    TextStyle paragraph = {};
    TextStyle quote = {};
    double quoteIndent = 12;
    double quoteSpace = 4;  // above and below
    // The rule at a quote's left edge (none when absent).
    std::optional<Color> quoteRule = std::nullopt;
    double quoteRuleWidth = 2;
    TextStyle codeBlock = {};
    double codeBlockIndent = 12;
    double codeBlockSpace = 4;  // above and below
    std::optional<Color> codeBlockBackground = std::nullopt;
    TextStyle inlineCode = {};
    TextStyle link = {};
    // Merged onto the base for the placeholder.
    TextStyle placeholder = {};
};

// Builds the view of an embed ("hvquote", "hvref", "hvattachment", "image", "hvtable", "hvhr", ...).
using EmbedBuilder = std::function<ViewPtr(const DeltaEmbed& embed)>;

struct RichTextEditorProps {
    std::shared_ptr<DocumentController> controller = nullptr;
    std::shared_ptr<FocusNode> focusNode = nullptr;
    // Shown while the document is empty; also its semantics label.
    std::string placeholder = {};
    bool autofocus = false;
    RichTextStyles styles = {};
    // Keyed by embed type; a type without a builder (or whose builder gives no view) shows nothing.
    std::map<std::string, EmbedBuilder> embedBuilders = {};
    Color cursorColor = Color(0xFF000000);
    std::optional<Color> selectionColor = std::nullopt;
    std::string identifier = {};
    Key key = {};
};

class RichTextEditor final : public StatefulView {
public:
    using Props = RichTextEditorProps;
    explicit RichTextEditor(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<StateBase> createState() const override;

private:
    Props props_;
};

UI_EXTERN_MAKE(RichTextEditor);

class RichTextEditorState : public State<RichTextEditor> {
public:
    // Runs an editing command as its key would (page keys move by the shown height).
    virtual bool perform(EditingCommand command) = 0;
    // The offset reached by moving the caret at `offset` by `dy` pixels; nullopt before layout.
    virtual std::optional<int> verticalMove(int offset, double dy) const = 0;
    // Brings a text position into view of the nearest vertical scrollable (after the next layout).
    virtual void showPosition(int offset) = 0;
};

// The locales the editor has its own texts for (by language: "en", "it"); a caller runs the editor under
// the app's locale when it is one of them, else under English.
bool richTextEditorSupportsLocale(const Locale& locale);
Locale richTextEditorLocale(const std::optional<Locale>& appLocale);

// The document's text in `styles`: the plain text without its final line break, as styled runs.
InlineSpanPtr richTextSpan(const DeltaDocument& document, const RichTextStyles& styles);

// The document as blocks (see above) in `styles`, with the views of its embed blocks.
TextBlockLayout richTextBlocks(const DeltaDocument& document, const RichTextStyles& styles,
                               const std::map<std::string, EmbedBuilder>& embedBuilders);

}  // namespace ui
