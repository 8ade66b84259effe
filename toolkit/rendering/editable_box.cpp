#include "toolkit/rendering/editable_box.h"

#include <algorithm>
#include <cmath>

#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/painting_context.h"

namespace ui {

namespace {

std::u16string obscured(const std::u16string& text) {
    std::u16string shown(text.size(), u'\u2022');
    // The second half of a surrogate pair shows nothing, so each character is one bullet.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0xDC00 && text[i] <= 0xDFFF) shown[i] = u'\u200B';
    }
    return shown;
}

}  // namespace

// A laid-out block: its painter (text blocks) or child (embed blocks), and where its content sits.
struct RenderEditable::Block {
    EditableTextBlock source;
    TextPainter painter;
    RenderBox* child = nullptr;
    Rect content;  // in this box's coordinates

    double lineHeight() { return painter.preferredLineHeight(); }
};

RenderEditable::RenderEditable(RenderEditableOptions options) : options_(std::move(options)) { rebuildPainters(); }

RenderEditable::~RenderEditable() = default;

std::u16string RenderEditable::displayedText() const {
    return options_.obscure ? obscured(options_.text) : options_.text;
}

void RenderEditable::rebuildPainters() {
    const std::u16string shown = displayedText();
    const QString text =
        QString::fromRawData(reinterpret_cast<const QChar*>(shown.data()), static_cast<qsizetype>(shown.size()));
    if (options_.richText && !options_.obscure) {
        painter_.setText(TextSpan::make({.children = {options_.richText}, .style = options_.style}));
    } else {
        painter_.setText(TextSpan::make({.text = text.toStdString(), .style = options_.style}));
    }
    painter_.setTextAlign(options_.textAlign);
    painter_.setTextScaler(options_.textScaler);
    painter_.setMaxLines(std::nullopt);
    placeholder_.setText(options_.placeholder.empty()
                             ? nullptr
                             : TextSpan::make({.text = options_.placeholder,
                                               .style = options_.style.merge(options_.placeholderStyle)}));
    placeholder_.setTextAlign(options_.textAlign);
    placeholder_.setTextScaler(options_.textScaler);
    placeholder_.setMaxLines(options_.multiline ? std::nullopt : std::optional<int>(1));
    blocks_.clear();
    laidOutWidth_.reset();
    if (!options_.multiline || options_.obscure || options_.blocks.empty()) return;
    // Blocks that do not cover the text in order (a caller's mistake) fall back to one layout.
    int at = 0;
    for (const EditableTextBlock& source : options_.blocks) {
        if (source.start < at || source.end < source.start || (source.embed && source.end != source.start + 1)) return;
        at = source.end;
    }
    if (options_.blocks.front().start != 0 || at != static_cast<int>(options_.text.size())) return;
    blocks_.reserve(options_.blocks.size());
    for (const EditableTextBlock& source : options_.blocks) {
        Block& block = blocks_.emplace_back();
        block.source = source;
        if (!source.embed) {
            // An empty block still has its style's line height.
            block.painter.setText(TextSpan::make(
                {.children = source.text ? std::vector<InlineSpanPtr>{source.text} : std::vector<InlineSpanPtr>{},
                 .style = options_.style}));
            block.painter.setTextAlign(options_.textAlign);
            block.painter.setTextScaler(options_.textScaler);
        }
    }
}

void RenderEditable::setOptions(RenderEditableOptions options) {
    const RenderEditableOptions& old = options_;
    const bool layoutChanged = old.text != options.text || !(old.style == options.style) ||
                               old.richText != options.richText ||
                               old.placeholder != options.placeholder ||
                               !(old.placeholderStyle == options.placeholderStyle) ||
                               old.multiline != options.multiline || old.minLines != options.minLines ||
                               old.maxLines != options.maxLines || old.obscure != options.obscure ||
                               old.textAlign != options.textAlign || !(old.textScaler == options.textScaler) ||
                               old.selectionExtent != options.selectionExtent ||  // single-line scroll
                               old.blocks != options.blocks;
    options_ = std::move(options);
    if (layoutChanged) {
        rebuildPainters();
        markNeedsLayout();
    } else {
        markNeedsPaint();
    }
}

void RenderEditable::layoutPainters(double maxWidth) {
    const double width = options_.multiline && std::isfinite(maxWidth) ? std::max(0.0, maxWidth - options_.cursorWidth)
                                                                      : kInfinity;
    painter_.layout(0, width);
    if (placeholder_.text()) placeholder_.layout(0, std::isfinite(maxWidth) ? maxWidth : kInfinity);
}

double RenderEditable::layoutBlocks(double maxWidth, bool dry) {
    if (dry && laidOutWidth_) {
        // Measuring must not disturb what is shown: lay the painters out again at the real width after.
        std::vector<Rect> contents;
        for (const Block& block : blocks_) contents.push_back(block.content);
        const double real = *laidOutWidth_;
        laidOutWidth_.reset();
        const double height = layoutBlocks(maxWidth, true);
        layoutBlocks(real, true);
        laidOutWidth_ = real;
        for (std::size_t i = 0; i < blocks_.size(); ++i) blocks_[i].content = contents[i];
        return height;
    }
    if (!dry) laidOutWidth_ = maxWidth;
    const double width = std::isfinite(maxWidth) ? std::max(0.0, maxWidth - options_.cursorWidth) : kInfinity;
    RenderBox* child = firstChild();
    double y = 0;
    for (Block& block : blocks_) {
        y += block.source.spaceAbove;
        const double inner = std::isfinite(width) ? std::max(0.0, width - block.source.indent) : kInfinity;
        Size size;
        if (block.source.embed) {
            block.child = child;
            if (child) {
                const BoxConstraints constraints{0, inner, 0, kInfinity};
                if (dry) {
                    size = child->getDryLayout(constraints);
                } else {
                    child->layout(constraints, true);
                    size = child->size();
                    static_cast<BoxParentData*>(child->parentData())->offset = {block.source.indent, y};
                }
                child = childAfter(*child);
            }
        } else {
            block.painter.layout(0, inner);
            size = {block.painter.width(), std::max(block.painter.height(), block.lineHeight())};
        }
        block.content = Rect::fromLTWH(block.source.indent, y, size.width, size.height);
        y += size.height + block.source.spaceBelow;
    }
    // Children beyond the embed blocks show nothing.
    for (; child != nullptr && !dry; child = childAfter(*child)) child->layout(BoxConstraints::tight(Size{0, 0}));
    return y;
}

Size RenderEditable::sizeFor(const BoxConstraints& constraints, bool dry) {
    if (blockLayout()) {
        layoutPainters(constraints.maxWidth);
        const double height = std::max(layoutBlocks(constraints.maxWidth, dry), painter_.preferredLineHeight());
        double width = constraints.maxWidth;
        if (!std::isfinite(width)) {
            width = 0;
            for (const Block& block : blocks_) width = std::max(width, block.content.right);
            width += options_.cursorWidth;
        }
        return constraints.constrain(Size{width, std::max(height, options_.text.empty() && placeholder_.text()
                                                                      ? placeholder_.height()
                                                                      : 0.0)});
    }
    layoutPainters(constraints.maxWidth);
    const double line = painter_.preferredLineHeight();
    double height = std::max(painter_.height(), line);
    if (options_.multiline) {
        height = std::max(height, line * std::max(options_.minLines, 1));
        if (options_.maxLines) height = std::min(height, line * std::max(*options_.maxLines, 1));
    } else {
        height = line;
    }
    if (options_.text.empty() && placeholder_.text()) height = std::max(height, placeholder_.height());
    const double width = std::isfinite(constraints.maxWidth)
                             ? constraints.maxWidth
                             : std::max(painter_.width(), placeholder_.text() ? placeholder_.width() : 0.0) +
                                   options_.cursorWidth;
    return constraints.constrain(Size{width, height});
}

Size RenderEditable::computeDryLayout(const BoxConstraints& constraints) { return sizeFor(constraints); }

void RenderEditable::performLayout() {
    setSize(sizeFor(constraints(), false));
    scrollX_ = 0;
    if (!options_.multiline && options_.selectionExtent >= 0) {
        const double caretX = painter_.getOffsetForCaret({options_.selectionExtent, options_.affinity}).dx;
        const double visible = size().width - options_.cursorWidth;
        if (caretX > visible) scrollX_ = caretX - visible;
    }
}

double RenderEditable::computeMinIntrinsicWidth(double) {
    layoutPainters(kInfinity);
    return options_.multiline ? std::min(painter_.minIntrinsicWidth(), painter_.maxIntrinsicWidth()) : 0.0;
}

double RenderEditable::computeMaxIntrinsicWidth(double) {
    layoutPainters(kInfinity);
    return painter_.maxIntrinsicWidth() + options_.cursorWidth;
}

double RenderEditable::computeMinIntrinsicHeight(double width) {
    return sizeFor(BoxConstraints{0, width, 0, kInfinity}).height;
}

double RenderEditable::computeMaxIntrinsicHeight(double width) { return computeMinIntrinsicHeight(width); }

std::optional<double> RenderEditable::computeDistanceToActualBaseline(TextBaseline baseline) {
    if (blockLayout() && !blocks_.front().source.embed) {
        return blocks_.front().content.top + blocks_.front().painter.computeDistanceToActualBaseline(baseline);
    }
    layoutPainters(constraints().maxWidth);
    return painter_.computeDistanceToActualBaseline(baseline);
}

std::size_t RenderEditable::blockFor(int offset) const {
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        if (offset <= blocks_[i].source.end) return i;
    }
    return blocks_.size() - 1;
}

std::size_t RenderEditable::blockAtY(double y) const {
    // The gap between two blocks goes to the nearer one.
    for (std::size_t i = 0; i < blocks_.size(); ++i) {
        if (y < blocks_[i].content.bottom) return i;
        if (i + 1 < blocks_.size() && y < blocks_[i + 1].content.top) {
            return y - blocks_[i].content.bottom < blocks_[i + 1].content.top - y ? i : i + 1;
        }
    }
    return blocks_.size() - 1;
}

int RenderEditable::positionInBlock(std::size_t index, Offset local) const {
    const Block& block = blocks_[index];
    if (block.source.embed) return local.dx < block.content.center().dx ? block.source.start : block.source.end;
    const TextPosition position =
        block.painter.getPositionForOffset({local.dx - block.content.left, local.dy - block.content.top});
    return std::clamp(block.source.start + position.offset, block.source.start, block.source.end);
}

Rect RenderEditable::caretInBlock(std::size_t index, int offset) const {
    const Block& block = blocks_[index];
    if (block.source.embed) {
        const double x = offset <= block.source.start ? block.content.left : block.content.right;
        const double height = block.content.height() > 0 ? block.content.height() : lineHeight();
        return Rect::fromLTWH(x, block.content.top, options_.cursorWidth, height);
    }
    const TextPosition local{offset - block.source.start, options_.affinity};
    const Offset at = block.painter.getOffsetForCaret(local);
    double height = block.painter.getFullHeightForCaret(local);
    if (height <= 0) height = const_cast<Block&>(block).lineHeight();
    return Rect::fromLTWH(block.content.left + at.dx, block.content.top + at.dy, options_.cursorWidth, height);
}

Rect RenderEditable::blockRect(std::size_t index) const {
    return index < blocks_.size() ? blocks_[index].content : Rect{};
}

std::vector<Rect> RenderEditable::selectionRects(TextRange range, bool embeds) const {
    std::vector<Rect> rects;
    for (const Block& block : blocks_) {
        const int from = std::max(range.start, block.source.start);
        const int to = std::min(range.end, block.source.end);
        if (from >= to) continue;
        if (block.source.embed) {
            if (embeds) rects.push_back(block.content);
            continue;
        }
        for (const TextBox& box : block.painter.getBoxesForSelection({from - block.source.start, to - block.source.start})) {
            rects.push_back(box.toRect().shift({block.content.left, block.content.top}));
        }
    }
    return rects;
}

int RenderEditable::positionForPoint(Offset local) const {
    if (blockLayout()) return positionInBlock(blockAtY(local.dy), local);
    const TextPosition position = painter_.getPositionForOffset({local.dx + scrollX_, local.dy});
    return std::clamp(position.offset, 0, static_cast<int>(options_.text.size()));
}

Rect RenderEditable::caretRect(int offset) const {
    if (blockLayout()) return caretInBlock(blockFor(offset), offset);
    const Offset at = painter_.getOffsetForCaret({offset, options_.affinity});
    double height = painter_.getFullHeightForCaret({offset, options_.affinity});
    if (height <= 0) height = const_cast<TextPainter&>(painter_).preferredLineHeight();
    return Rect::fromLTWH(at.dx - scrollX_, at.dy, options_.cursorWidth, height);
}

TextRange RenderEditable::lineAt(int offset, TextAffinity affinity) const {
    if (blockLayout()) {
        const Block& block = blocks_[blockFor(offset)];
        if (block.source.embed) return {block.source.start, block.source.end};
        const TextRange line = block.painter.getLineBoundary({offset - block.source.start, affinity});
        return {line.start + block.source.start, line.end + block.source.start};
    }
    return painter_.getLineBoundary({offset, affinity});
}

double RenderEditable::lineHeight() const { return const_cast<TextPainter&>(painter_).preferredLineHeight(); }

int RenderEditable::verticalMove(int offset, TextAffinity affinity, double dy) const {
    if (blockLayout()) {
        const int length = static_cast<int>(options_.text.size());
        const std::size_t index = blockFor(offset);
        const Rect caret = caretInBlock(index, offset);
        double y = caret.center().dy + dy;
        // Lines differ in height from block to block: a move always reaches at least the next line.
        const Block& block = blocks_[index];
        if (dy > 0) {
            const double next = caret.bottom < block.content.bottom - 0.5 ? caret.bottom + 0.5
                                : index + 1 < blocks_.size()            ? blocks_[index + 1].content.top + 0.5
                                                                        : kInfinity;
            y = std::max(y, next);
            if (y > size().height || !std::isfinite(y)) return length;
        } else if (dy < 0) {
            const double previous = caret.top > block.content.top + 0.5 ? caret.top - 0.5
                                    : index > 0                         ? blocks_[index - 1].content.bottom - 0.5
                                                                        : -kInfinity;
            y = std::min(y, previous);
            if (y < 0 || !std::isfinite(y)) return 0;
        }
        return std::clamp(positionInBlock(blockAtY(y), {caret.left, y}), 0, length);
    }
    const Offset at = painter_.getOffsetForCaret({offset, affinity});
    const double line = lineHeight();
    const double y = at.dy + line / 2 + dy;
    if (y < 0) return 0;
    if (y > painter_.height()) return static_cast<int>(options_.text.size());
    return std::clamp(painter_.getPositionForOffset({at.dx, y}).offset, 0, static_cast<int>(options_.text.size()));
}

void RenderEditable::paint(PaintingContext& context, Offset offset) {
    if (blockLayout()) {
        paintBlocks(context, offset);
        return;
    }
    Canvas& canvas = context.canvas();
    canvas.save();
    canvas.clipRect(Rect::fromOffsetSize(offset, size()));
    const Offset origin{offset.dx - scrollX_, offset.dy};
    const int base = options_.selectionBase;
    const int extent = options_.selectionExtent;
    if (options_.showSelection && base >= 0 && extent >= 0 && base != extent) {
        Paint fill;
        fill.color = options_.selectionColor;
        for (const TextBox& box : painter_.getBoxesForSelection({std::min(base, extent), std::max(base, extent)})) {
            canvas.drawRect(box.toRect().shift(origin), fill);
        }
    }
    if (options_.text.empty() && placeholder_.text()) {
        placeholder_.paint(canvas, offset);
    } else {
        painter_.paint(canvas, origin);
    }
    if (options_.composing.isValid() && !options_.composing.isCollapsed()) {
        Paint line;
        line.color = options_.style.color.value_or(Color(0xFF000000));
        line.style = PaintingStyle::stroke;
        line.strokeWidth = 1;
        for (const TextBox& box : painter_.getBoxesForSelection(options_.composing)) {
            const Rect r = box.toRect().shift(origin);
            canvas.drawLine({r.left, r.bottom - 0.5}, {r.right, r.bottom - 0.5}, line);
        }
    }
    if (options_.showCursor && extent >= 0) {
        Paint caret;
        caret.color = options_.cursorColor;
        canvas.drawRect(caretRect(extent).shift(offset), caret);
    }
    canvas.restore();
}

}  // namespace ui

namespace ui {

void RenderEditable::paintBlocks(PaintingContext& context, Offset offset) {
    const int base = options_.selectionBase;
    const int extent = options_.selectionExtent;
    const bool selecting = options_.showSelection && base >= 0 && extent >= 0 && base != extent;
    const TextRange selection{std::min(base, extent), std::max(base, extent)};
    {
        Canvas& canvas = context.canvas();
        canvas.save();
        canvas.clipRect(Rect::fromOffsetSize(offset, size()));
        for (const Block& block : blocks_) {
            const Rect row = Rect::fromLTRB(0, block.content.top, size().width, block.content.bottom).shift(offset);
            if (block.source.background) {
                Paint fill;
                fill.color = *block.source.background;
                canvas.drawRect(row, fill);
            }
            if (block.source.rule) {
                Paint rule;
                rule.color = *block.source.rule;
                canvas.drawRect(Rect::fromLTWH(row.left, row.top, block.source.ruleWidth, row.height()), rule);
            }
        }
        if (selecting) {
            Paint fill;
            fill.color = options_.selectionColor;
            for (const Rect& rect : selectionRects(selection, false)) canvas.drawRect(rect.shift(offset), fill);
        }
        if (options_.text.empty() && placeholder_.text()) {
            placeholder_.paint(canvas, offset + Offset{blocks_.front().content.left, blocks_.front().content.top});
        } else {
            for (const Block& block : blocks_) {
                if (!block.source.embed) block.painter.paint(canvas, offset + Offset{block.content.left, block.content.top});
            }
        }
        canvas.restore();
    }
    for (const Block& block : blocks_) {
        if (block.child && block.child->hasSize()) {
            context.paintChild(*block.child, offset + static_cast<BoxParentData*>(block.child->parentData())->offset);
        }
    }
    // Over the embeds: a selected embed is covered by the selection colour, and the caret shows beside it.
    Canvas& canvas = context.canvas();
    canvas.save();
    canvas.clipRect(Rect::fromOffsetSize(offset, size()));
    if (selecting) {
        Paint fill;
        fill.color = options_.selectionColor;
        for (const Block& block : blocks_) {
            if (block.source.embed && selection.start <= block.source.start && selection.end >= block.source.end) {
                canvas.drawRect(block.content.shift(offset), fill);
            }
        }
    }
    if (options_.composing.isValid() && !options_.composing.isCollapsed()) {
        Paint line;
        line.color = options_.style.color.value_or(Color(0xFF000000));
        line.style = PaintingStyle::stroke;
        line.strokeWidth = 1;
        for (const Rect& rect : selectionRects(options_.composing, false)) {
            const Rect r = rect.shift(offset);
            canvas.drawLine({r.left, r.bottom - 0.5}, {r.right, r.bottom - 0.5}, line);
        }
    }
    if (options_.showCursor && extent >= 0) {
        Paint caret;
        caret.color = options_.cursorColor;
        canvas.drawRect(caretRect(extent).shift(offset), caret);
    }
    canvas.restore();
}

}  // namespace ui
