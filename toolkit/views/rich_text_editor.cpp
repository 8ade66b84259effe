#include "toolkit/views/rich_text_editor.h"

#include <algorithm>

#include "toolkit/painting/text_span.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/key.h"

namespace ui {

namespace {

TextStyle lineStyle(const DeltaAttributes& line, const RichTextStyles& styles) {
    if (const auto it = line.find("header"); it != line.end() && it->second.isInt()) {
        const auto level = it->second.asInt();
        if (level >= 1 && level <= 6) return styles.headings[static_cast<std::size_t>(level - 1)];
    }
    if (line.count("blockquote")) return styles.quote;
    if (line.count("code-block")) return styles.codeBlock;
    return styles.paragraph;
}

TextStyle inlineStyle(const DeltaAttributes& attributes, const RichTextStyles& styles) {
    TextStyle style;
    auto on = [&](const char* name) {
        const auto it = attributes.find(name);
        return it != attributes.end() && !it->second.isNull() && !(it->second.isBool() && !it->second.asBool());
    };
    if (on("code")) style = style.merge(styles.inlineCode);
    if (on("link")) style = style.merge(styles.link);
    if (on("bold")) style.fontWeight = FontWeight::bold;
    if (on("italic")) style.fontStyle = FontStyle::italic;
    std::vector<TextDecoration> decorations;
    if (style.decoration) decorations.push_back(*style.decoration);
    if (on("underline")) decorations.push_back(TextDecoration::underline());
    if (on("strike")) decorations.push_back(TextDecoration::lineThrough());
    if (!decorations.empty()) style.decoration = TextDecoration::combine(decorations);
    return style;
}

}  // namespace

bool richTextEditorSupportsLocale(const Locale& locale) {
    return locale.languageCode == "en" || locale.languageCode == "it";
}

Locale richTextEditorLocale(const std::optional<Locale>& appLocale) {
    if (appLocale && richTextEditorSupportsLocale(*appLocale)) return *appLocale;
    return Locale{"en"};
}

InlineSpanPtr richTextSpan(const DeltaDocument& document, const RichTextStyles& styles) {
    // The line attributes of each line sit on its break: find them first, in order.
    std::vector<DeltaAttributes> lines;
    for (const DeltaOperation& op : document.operations()) {
        const auto* text = std::get_if<std::u16string>(&op.insert);
        if (!text) continue;
        for (char16_t c : *text) {
            if (c == u'\n') lines.push_back(op.attributes);
        }
    }
    std::vector<InlineSpanPtr> children;
    std::size_t line = 0;
    int remaining = document.length() - 1;  // the final break is not shown
    for (const DeltaOperation& op : document.operations()) {
        if (remaining <= 0) break;
        std::u16string text;
        if (const auto* t = std::get_if<std::u16string>(&op.insert)) text = *t;
        else text = u"\uFFFC";
        text = text.substr(0, static_cast<std::size_t>(std::min<int>(remaining, static_cast<int>(text.size()))));
        remaining -= static_cast<int>(text.size());
        const TextStyle own = inlineStyle(op.attributes, styles);
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t br = text.find(u'\n', start);
            const std::size_t stop = br == std::u16string::npos ? text.size() : br + 1;
            const DeltaAttributes& lineAttributes = line < lines.size() ? lines[line] : lines.back();
            children.push_back(TextSpan::make({.text = toUtf8(std::u16string_view(text).substr(start, stop - start)),
                                               .style = lineStyle(lineAttributes, styles).merge(own)}));
            if (br != std::u16string::npos) ++line;
            start = stop;
        }
    }
    return TextSpan::make({.children = std::move(children)});
}

namespace {

enum class BlockKind { paragraph, heading, quote, codeBlock };

BlockKind blockKind(const DeltaAttributes& line) {
    if (const auto it = line.find("header"); it != line.end() && it->second.isInt()) {
        const auto level = it->second.asInt();
        if (level >= 1 && level <= 6) return BlockKind::heading;
    }
    if (line.count("blockquote")) return BlockKind::quote;
    if (line.count("code-block")) return BlockKind::codeBlock;
    return BlockKind::paragraph;
}

// The document's operations with their positions, and its lines (where each ends, its attributes).
struct DocumentIndex {
    struct Run {
        int start;
        const DeltaOperation* op;
    };
    struct Line {
        int end;  // the position of its line break
        DeltaAttributes attributes;
    };
    std::vector<Run> runs;
    std::vector<Line> lines;

    explicit DocumentIndex(const DeltaDocument& document) {
        int at = 0;
        for (const DeltaOperation& op : document.operations()) {
            runs.push_back({at, &op});
            if (const auto* text = std::get_if<std::u16string>(&op.insert)) {
                for (std::size_t i = 0; i < text->size(); ++i) {
                    if ((*text)[i] == u'\n') lines.push_back({at + static_cast<int>(i), op.attributes});
                }
            }
            at += op.length();
        }
    }
    const DeltaAttributes& lineAttributes(int position) const {
        const auto it = std::lower_bound(lines.begin(), lines.end(), position,
                                         [](const Line& line, int p) { return line.end < p; });
        return it == lines.end() ? lines.back().attributes : it->attributes;
    }
};

// The styled runs of [from, to): each character in its line's style with its own attributes merged on;
// an embed (one the blocks do not show) is a zero-width space, which shows nothing.
InlineSpanPtr spanOf(const DocumentIndex& index, int from, int to, const RichTextStyles& styles) {
    std::vector<InlineSpanPtr> children;
    // From the first run that reaches past `from`.
    auto run = std::upper_bound(index.runs.begin(), index.runs.end(), from,
                                [](int position, const DocumentIndex::Run& r) { return position < r.start + r.op->length(); });
    for (; run != index.runs.end() && run->start < to; ++run) {
        const int start = std::max(from, run->start);
        const int end = std::min(to, run->start + run->op->length());
        if (start >= end) continue;
        std::u16string text;
        if (const auto* t = std::get_if<std::u16string>(&run->op->insert)) {
            text = t->substr(static_cast<std::size_t>(start - run->start), static_cast<std::size_t>(end - start));
        } else {
            text = u"\u200B";
        }
        const TextStyle own = inlineStyle(run->op->attributes, styles);
        std::size_t piece = 0;
        while (piece < text.size()) {
            const std::size_t br = text.find(u'\n', piece);
            const std::size_t stop = br == std::u16string::npos ? text.size() : br + 1;
            const int position = start + static_cast<int>(piece);
            children.push_back(
                TextSpan::make({.text = toUtf8(std::u16string_view(text).substr(piece, stop - piece)),
                                .style = lineStyle(index.lineAttributes(position), styles).merge(own)}));
            piece = stop;
        }
    }
    return TextSpan::make({.children = std::move(children)});
}

EditableTextBlock blockOf(BlockKind kind, const RichTextStyles& styles) {
    EditableTextBlock block;
    switch (kind) {
        case BlockKind::heading:
            block.spaceAbove = styles.headingSpaceAbove;
            block.spaceBelow = styles.headingSpaceBelow;
            break;
        case BlockKind::quote:
            block.indent = styles.quoteIndent;
            block.spaceAbove = block.spaceBelow = styles.quoteSpace;
            block.rule = styles.quoteRule;
            block.ruleWidth = styles.quoteRuleWidth;
            break;
        case BlockKind::codeBlock:
            block.indent = styles.codeBlockIndent;
            block.spaceAbove = block.spaceBelow = styles.codeBlockSpace;
            block.background = styles.codeBlockBackground;
            break;
        case BlockKind::paragraph: break;
    }
    return block;
}

}  // namespace

TextBlockLayout richTextBlocks(const DeltaDocument& document, const RichTextStyles& styles,
                               const std::map<std::string, EmbedBuilder>& embedBuilders) {
    const DocumentIndex index(document);
    TextBlockLayout layout;
    // Text blocks are given their runs once their ranges are final.
    std::vector<std::size_t> textBlocks;
    std::optional<BlockKind> groupKind;  // the kind of the last block when it may take the next line
    auto addText = [&](int start, int end, BlockKind kind) {
        EditableTextBlock block = blockOf(kind, styles);
        block.start = start;
        block.end = end;
        textBlocks.push_back(layout.blocks.size());
        layout.blocks.push_back(std::move(block));
    };
    int lineStart = 0;
    std::size_t nextRun = 0;
    for (const DocumentIndex::Line& line : index.lines) {
        const BlockKind kind = blockKind(line.attributes);
        // The embeds of this line that show as views.
        std::vector<std::pair<int, ViewPtr>> embeds;
        for (; nextRun < index.runs.size() && index.runs[nextRun].start < line.end; ++nextRun) {
            const DocumentIndex::Run& run = index.runs[nextRun];
            const auto* embed = std::get_if<DeltaEmbed>(&run.op->insert);
            if (!embed) continue;
            const auto builder = embedBuilders.find(embed->type);
            if (builder == embedBuilders.end() || !builder->second) continue;
            if (ViewPtr view = builder->second(*embed)) embeds.emplace_back(run.start, std::move(view));
        }
        if (embeds.empty()) {
            // Consecutive quote lines (and code-block lines) share one block.
            const bool joins = groupKind && *groupKind == kind && (kind == BlockKind::quote || kind == BlockKind::codeBlock);
            if (joins) {
                layout.blocks.back().end = line.end;
            } else {
                addText(lineStart, line.end, kind);
            }
            groupKind = kind;
        } else {
            int at = lineStart;
            for (auto& [position, view] : embeds) {
                if (position > at) addText(at, position, kind);
                EditableTextBlock block;
                block.start = position;
                block.end = position + 1;
                block.embed = true;
                layout.blocks.push_back(std::move(block));
                layout.embeds.push_back(std::move(view));
                at = position + 1;
            }
            if (at < line.end) addText(at, line.end, kind);
            groupKind.reset();
        }
        lineStart = line.end + 1;
    }
    for (std::size_t i : textBlocks) {
        EditableTextBlock& block = layout.blocks[i];
        block.text = spanOf(index, block.start, block.end, styles);
    }
    return layout;
}

namespace {

class RichTextEditorStateImpl final : public RichTextEditorState {
public:
    void initState() override {
        focusNode_ = view().props().focusNode ? view().props().focusNode
                                              : std::make_shared<FocusNode>(FocusNodeOptions{.debugLabel = "RichTextEditor"});
        listen();
        syncFromDocument();
        removeMirrorListener_ = mirror_->addListener([this] { mirrorChanged(); });
    }

    void didUpdateView(const RichTextEditor& oldView) override {
        if (oldView.props().controller != view().props().controller) {
            listen();
            syncFromDocument();
        }
    }

    void dispose() override {
        if (removeDocumentListener_) removeDocumentListener_();
        if (removeMirrorListener_) removeMirrorListener_();
    }

    ViewPtr build(BuildContext&) override {
        const auto& p = view().props();
        const RichTextStyles styles = p.styles;
        const std::shared_ptr<DocumentController> controller = p.controller;
        ViewPtr editable = make<EditableText>({
            .controller = mirror_,
            .focusNode = focusNode_,
            .style = styles.base,
            .placeholder = p.placeholder,
            .placeholderStyle = styles.placeholder,
            .multiline = true,
            .readOnly = controller->readOnly(),
            .autofocus = p.autofocus,
            .textSpanBuilder = [controller, styles](const std::u16string& text) -> InlineSpanPtr {
                // Only while the shown text is the document's (not mid-way through a refused edit).
                const std::u16string plain = controller->plainText();
                if (plain.substr(0, plain.size() - 1) != text) return nullptr;
                return richTextSpan(controller->document(), styles);
            },
            .blockBuilder = [controller, styles, builders = p.embedBuilders](
                                const std::u16string& text) -> std::optional<TextBlockLayout> {
                const std::u16string plain = controller->plainText();
                if (plain.substr(0, plain.size() - 1) != text) return std::nullopt;
                return richTextBlocks(controller->document(), styles, builders);
            },
            .cursorColor = p.cursorColor,
            .selectionColor = p.selectionColor,
            // Formatting and history keys come before the editable's own (its undo knows only the text).
            .onKeyEvent = [this](const KeyEvent& event) { return keyEvent(event); },
            .identifier = p.identifier,
            .key = editableKey_,
        });
        return editable;
    }

    bool perform(EditingCommand command) override {
        if (auto* state = editable()) return state->perform(command);
        return false;
    }
    std::optional<int> verticalMove(int offset, double dy) const override {
        if (auto* state = editable()) return state->verticalMove(offset, dy);
        return std::nullopt;
    }
    void showPosition(int offset) override {
        if (auto* state = editable()) state->showPosition(offset);
    }

private:
    DocumentController& controller() const { return *view().props().controller; }

    EditableTextState* editable() const { return editableKey_.currentState(); }

    void listen() {
        if (removeDocumentListener_) removeDocumentListener_();
        removeDocumentListener_ = view().props().controller->addListener([this] {
            syncFromDocument();
            setState();
        });
    }

    // The document (and its selection) into the editable's value, keeping a composition going on.
    void syncFromDocument() {
        const std::u16string plain = controller().plainText();
        TextEditingValue value;
        value.text = plain.substr(0, plain.size() - 1);
        value.selection = controller().selection();
        const TextEditingValue& current = mirror_->value();
        if (current.text == value.text) value.composing = current.composing;
        syncing_ = true;
        mirror_->setValue(std::move(value));
        syncing_ = false;
    }

    // An edit of the editable becomes one replaceText of the changed middle part.
    void mirrorChanged() {
        if (syncing_) return;
        const TextEditingValue value = mirror_->value();
        const std::u16string plain = controller().plainText();
        const std::u16string current = plain.substr(0, plain.size() - 1);
        if (value.text == current) {
            if (value.selection.isValid()) controller().updateSelection(value.selection);
            return;
        }
        const std::u16string& next = value.text;
        std::size_t prefix = 0;
        while (prefix < current.size() && prefix < next.size() && current[prefix] == next[prefix]) ++prefix;
        std::size_t endCurrent = current.size();
        std::size_t endNext = next.size();
        while (endCurrent > prefix && endNext > prefix && current[endCurrent - 1] == next[endNext - 1]) {
            --endCurrent;
            --endNext;
        }
        // The changed part is made of whole code points: "x😀y" to "x😁y" shares the high surrogate,
        // yet the whole emoji is what was replaced.
        auto isHigh = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
        auto isLow = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
        if (prefix > 0 && isHigh(current[prefix - 1])) --prefix;
        if (endCurrent < current.size() && isLow(current[endCurrent])) {
            ++endCurrent;
            ++endNext;
        }
        const bool accepted = controller().replaceText(
            static_cast<int>(prefix), static_cast<int>(endCurrent - prefix), next.substr(prefix, endNext - prefix),
            value.selection.isValid() ? std::optional<TextSelection>(value.selection) : std::nullopt);
        // Refused (or rewritten by the hook): show what the document holds.
        if (!accepted || controller().plainText().substr(0, controller().length() - 1) != next) syncFromDocument();
    }

    KeyEventResult keyEvent(const KeyEvent& event) {
        if (!event.isDownOrRepeat() || !event.modifiers.control() || event.modifiers.alt()) return KeyEventResult::ignored;
        auto toggle = [&](const char* name) {
            const DeltaAttributes style = controller().selectionStyle();
            const bool on = style.count(name) > 0;
            controller().formatSelection({{name, on ? Json() : Json(true)}});
            return KeyEventResult::handled;
        };
        switch (event.logicalKey) {
            case LogicalKey::keyB: return toggle("bold");
            case LogicalKey::keyI: return toggle("italic");
            case LogicalKey::keyU: return toggle("underline");
            case LogicalKey::keyZ:
                event.modifiers.shift() ? controller().redo() : controller().undo();
                return KeyEventResult::handled;
            case LogicalKey::keyY: controller().redo(); return KeyEventResult::handled;
            default: return KeyEventResult::ignored;
        }
    }

    std::shared_ptr<TextEditingController> mirror_ = std::make_shared<TextEditingController>();
    std::shared_ptr<FocusNode> focusNode_;
    GlobalKey<EditableTextState> editableKey_{"rich-text-editable"};
    Remover removeDocumentListener_;
    Remover removeMirrorListener_;
    bool syncing_ = false;
};

}  // namespace

std::unique_ptr<StateBase> RichTextEditor::createState() const { return std::make_unique<RichTextEditorStateImpl>(); }

UI_INSTANTIATE_MAKE(RichTextEditor);

}  // namespace ui
