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
                               old.selectionExtent != options.selectionExtent;  // single-line scroll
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

Size RenderEditable::sizeFor(const BoxConstraints& constraints) {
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
    setSize(sizeFor(constraints()));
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
    layoutPainters(constraints().maxWidth);
    return painter_.computeDistanceToActualBaseline(baseline);
}

int RenderEditable::positionForPoint(Offset local) const {
    const TextPosition position = painter_.getPositionForOffset({local.dx + scrollX_, local.dy});
    return std::clamp(position.offset, 0, static_cast<int>(options_.text.size()));
}

Rect RenderEditable::caretRect(int offset) const {
    const Offset at = painter_.getOffsetForCaret({offset, options_.affinity});
    double height = painter_.getFullHeightForCaret({offset, options_.affinity});
    if (height <= 0) height = const_cast<TextPainter&>(painter_).preferredLineHeight();
    return Rect::fromLTWH(at.dx - scrollX_, at.dy, options_.cursorWidth, height);
}

TextRange RenderEditable::lineAt(int offset, TextAffinity affinity) const {
    return painter_.getLineBoundary({offset, affinity});
}

double RenderEditable::lineHeight() const { return const_cast<TextPainter&>(painter_).preferredLineHeight(); }

int RenderEditable::verticalMove(int offset, TextAffinity affinity, double dy) const {
    const Offset at = painter_.getOffsetForCaret({offset, affinity});
    const double line = lineHeight();
    const double y = at.dy + line / 2 + dy;
    if (y < 0) return 0;
    if (y > painter_.height()) return static_cast<int>(options_.text.size());
    return std::clamp(painter_.getPositionForOffset({at.dx, y}).offset, 0, static_cast<int>(options_.text.size()));
}

void RenderEditable::paint(PaintingContext& context, Offset offset) {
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
