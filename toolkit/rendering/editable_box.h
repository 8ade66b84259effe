#pragma once
// RenderEditable: the box of an editable text. It lays out the text (or its placeholder while empty),
// paints the selection behind the text, the composing range underlined and the caret, and answers the
// questions keyboard editing and gestures ask of the laid-out text (positions, lines, vertical moves).
//
// Obscured text shows one bullet per character (offsets still match the real text). A single-line box
// never wraps; it scrolls horizontally so that the caret stays in view.
//
// Block layout (the rich-text editor): given `blocks`, the text is laid out as a column of blocks, each
// its own range of the text with its own styled runs, spacing above and below, a left indent, and an
// optional background and left rule; an embed block shows the next child box in its place (its one
// character of text). Caret, selection, lines and vertical moves work across the blocks.

#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/color.h"
#include "toolkit/painting/text_block.h"
#include "toolkit/painting/text_painter.h"
#include "toolkit/rendering/box.h"

namespace ui {

struct RenderEditableOptions {
    std::u16string text;
    TextStyle style;
    // Styled runs to show instead of `text` in `style` (their plain text must be `text`).
    InlineSpanPtr richText;
    std::string placeholder;
    TextStyle placeholderStyle;
    // The selection (base, extent) in UTF-16 units; -1 when none.
    int selectionBase = -1;
    int selectionExtent = -1;
    TextAffinity affinity = TextAffinity::downstream;
    TextRange composing;
    bool multiline = false;
    // Multi-line boxes are at least this many lines tall; absent grows without limit.
    int minLines = 1;
    std::optional<int> maxLines;
    bool obscure = false;
    TextAlign textAlign = TextAlign::start;
    TextScaler textScaler;
    bool showCursor = false;
    // Selection painting (only while focused, like the caret).
    bool showSelection = false;
    Color cursorColor = Color(0xFF000000);
    Color selectionColor = Color(0x663390FF);
    double cursorWidth = 1;
    // Block layout (multi-line, not obscured) when not empty: the blocks, in order, cover the text.
    std::vector<EditableTextBlock> blocks;
};

class RenderEditable : public RenderBoxContainer<ContainerBoxParentData> {
public:
    explicit RenderEditable(RenderEditableOptions options = {});
    ~RenderEditable() override;

    const RenderEditableOptions& options() const { return options_; }
    // Marks layout or paint dirty according to what changed.
    void setOptions(RenderEditableOptions options);

    // --- after layout (local coordinates of this box)
    int positionForPoint(Offset local) const;
    Rect caretRect(int offset) const;
    TextRange lineAt(int offset, TextAffinity affinity) const;
    int verticalMove(int offset, TextAffinity affinity, double dy) const;
    double lineHeight() const;
    // The horizontal scroll of a single-line box.
    double scrollOffset() const { return scrollX_; }
    // What is drawn as text (bullets while obscured).
    std::u16string displayedText() const;

    // Where block `index` (block layout) shows its content; empty before layout or without blocks.
    Rect blockRect(std::size_t index) const;

    bool hitTestSelf(Offset) override { return true; }
    bool hitTestChildren(BoxHitTestResult& result, Offset position) override {
        return defaultHitTestChildren(result, position);
    }
    void paint(PaintingContext& context, Offset offset) override;

protected:
    void performLayout() override;
    Size computeDryLayout(const BoxConstraints& constraints) override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;

private:
    struct Block;
    bool blockLayout() const { return !blocks_.empty(); }
    void rebuildPainters();
    Size sizeFor(const BoxConstraints& constraints, bool dry = true);
    void layoutPainters(double maxWidth);
    // Lays the blocks out at `width` (children too unless `dry`); returns the total height.
    double layoutBlocks(double width, bool dry);
    // The block showing `offset` (the first whose range, ends included, holds it).
    std::size_t blockFor(int offset) const;
    // The block nearest to `y`.
    std::size_t blockAtY(double y) const;
    int positionInBlock(std::size_t index, Offset local) const;
    Rect caretInBlock(std::size_t index, int offset) const;
    std::vector<Rect> selectionRects(TextRange range, bool embeds) const;
    void paintBlocks(PaintingContext& context, Offset offset);

    RenderEditableOptions options_;
    TextPainter painter_;
    TextPainter placeholder_;
    double scrollX_ = 0;
    std::vector<Block> blocks_;
    // The width the blocks were last really laid out at.
    std::optional<double> laidOutWidth_;
};

}  // namespace ui
