#include "toolkit/painting/text_painter.h"

#include <cmath>

#include "toolkit/core/future.h"

namespace ui {

TextPainter::TextPainter(TextPainterProps props) : props_(std::move(props)) {}
TextPainter::~TextPainter() = default;
TextPainter::TextPainter(TextPainter&&) noexcept = default;
TextPainter& TextPainter::operator=(TextPainter&&) noexcept = default;

void TextPainter::invalidate() {
    paragraph_.reset();
    needsLayout_ = true;
    preferredLineHeight_.reset();
}

void TextPainter::setText(InlineSpanPtr text) {
    if (text == props_.text) return;
    if (text && props_.text) {
        const RenderComparison c = text->compareTo(*props_.text);
        props_.text = std::move(text);
        // Metadata (recognisers, cursors, labels) does not change what is drawn.
        if (c == RenderComparison::identical || c == RenderComparison::metadata) return;
    } else {
        props_.text = std::move(text);
    }
    invalidate();
}

void TextPainter::setTextAlign(TextAlign value) {
    if (value == props_.textAlign) return;
    props_.textAlign = value;
    invalidate();
}

void TextPainter::setTextDirection(TextDirection value) {
    if (value == props_.textDirection) return;
    props_.textDirection = value;
    invalidate();
}

void TextPainter::setTextScaler(TextScaler value) {
    if (value == props_.textScaler) return;
    props_.textScaler = std::move(value);
    invalidate();
}

void TextPainter::setMaxLines(std::optional<int> value) {
    if (value == props_.maxLines) return;
    props_.maxLines = value;
    invalidate();
}

void TextPainter::setEllipsis(std::optional<std::string> value) {
    if (value == props_.ellipsis) return;
    props_.ellipsis = std::move(value);
    invalidate();
}

void TextPainter::setLocale(std::optional<std::string> value) {
    if (value == props_.locale) return;
    props_.locale = std::move(value);
    invalidate();
}

void TextPainter::setTextWidthBasis(TextWidthBasis value) {
    if (value == props_.textWidthBasis) return;
    props_.textWidthBasis = value;
    needsLayout_ = true;
}

void TextPainter::setTextHeightBehavior(TextHeightBehavior value) {
    if (value == props_.textHeightBehavior) return;
    props_.textHeightBehavior = value;
    invalidate();
}

void TextPainter::setPlaceholderDimensions(std::vector<PlaceholderDimensions> value) {
    if (value == placeholders_) return;
    placeholders_ = std::move(value);
    invalidate();
}

void TextPainter::markNeedsLayout() {
    invalidate();
}

void TextPainter::ensureParagraph() {
    if (disposed_) throw StateError("TextPainter used after dispose");
    if (paragraph_) return;
    ParagraphStyle style;
    style.textAlign = props_.textAlign;
    style.textDirection = props_.textDirection;
    style.maxLines = props_.maxLines;
    style.ellipsis = props_.ellipsis;
    style.locale = props_.locale;
    style.textHeightBehavior = props_.textHeightBehavior;
    style.textScaler = props_.textScaler;
    if (props_.text) style.textStyle = props_.text->style();
    ParagraphBuilder builder(style);
    if (props_.text) props_.text->build(builder, placeholders_);
    paragraph_ = builder.build();
    needsLayout_ = true;
}

double TextPainter::alignmentFraction() const {
    const bool ltr = props_.textDirection == TextDirection::ltr;
    switch (props_.textAlign) {
        case TextAlign::left:
            return 0.0;
        case TextAlign::right:
            return 1.0;
        case TextAlign::center:
            return 0.5;
        case TextAlign::start:
        case TextAlign::justify:
            return ltr ? 0.0 : 1.0;
        case TextAlign::end:
            return ltr ? 1.0 : 0.0;
    }
    return 0.0;
}

void TextPainter::layout(double minWidth, double maxWidth) {
    ensureParagraph();
    if (!needsLayout_ && minWidth == minWidth_ && maxWidth == maxWidth_) return;
    if (std::isnan(maxWidth)) maxWidth = kInfinity;
    if (!(minWidth >= 0)) minWidth = 0;
    const double fraction = alignmentFraction();
    // Aligned text is never laid out at an infinite width: it would have no edge to align to.
    const bool fitToText = !std::isfinite(maxWidth) && fraction != 0.0;
    paragraph_->layout(fitToText ? std::ceil(paragraph_->maxIntrinsicWidth()) : maxWidth);
    if (props_.textWidthBasis == TextWidthBasis::longestLine) {
        contentWidth_ = clampDouble(paragraph_->longestLine(), minWidth, maxWidth);
    } else {
        // A text that had to wrap is wider than the width it got, so the width is the maximum.
        const double oneLine =
            paragraph_->didSoftWrap() ? kInfinity : std::ceil(paragraph_->maxIntrinsicWidth());
        contentWidth_ = clampDouble(oneLine, minWidth, maxWidth);
    }
    paintOffsetX_ = fraction == 0.0 ? 0.0 : (contentWidth_ - paragraph_->width()) * fraction;
    if (!std::isfinite(paintOffsetX_)) paintOffsetX_ = 0.0;
    minWidth_ = minWidth;
    maxWidth_ = maxWidth;
    needsLayout_ = false;
}

const Paragraph& TextPainter::laidOut(const char* what) const {
    if (disposed_) throw StateError(std::string("TextPainter.") + what + " called after dispose");
    if (!paragraph_ || needsLayout_)
        throw StateError(std::string("TextPainter.") + what + " called before layout");
    return *paragraph_;
}

double TextPainter::width() const {
    laidOut("width");
    return contentWidth_;
}

double TextPainter::height() const {
    return laidOut("height").height();
}

double TextPainter::minIntrinsicWidth() const {
    return std::ceil(laidOut("minIntrinsicWidth").minIntrinsicWidth());
}

double TextPainter::maxIntrinsicWidth() const {
    return std::ceil(laidOut("maxIntrinsicWidth").maxIntrinsicWidth());
}

bool TextPainter::didExceedMaxLines() const {
    return laidOut("didExceedMaxLines").didExceedMaxLines();
}

double TextPainter::computeDistanceToActualBaseline(TextBaseline baseline) const {
    const Paragraph& p = laidOut("computeDistanceToActualBaseline");
    return baseline == TextBaseline::alphabetic ? p.alphabeticBaseline() : p.ideographicBaseline();
}

std::vector<LineMetrics> TextPainter::computeLineMetrics() const {
    auto metrics = laidOut("computeLineMetrics").computeLineMetrics();
    for (auto& m : metrics) m.left += paintOffsetX_;
    return metrics;
}

double TextPainter::longestWordWidth() const {
    return laidOut("longestWordWidth").longestWordWidth();
}

std::vector<TextBox> TextPainter::inlinePlaceholderBoxes() const {
    auto boxes = laidOut("inlinePlaceholderBoxes").getBoxesForPlaceholders();
    for (auto& b : boxes) {
        b.left += paintOffsetX_;
        b.right += paintOffsetX_;
    }
    return boxes;
}

std::vector<TextBox> TextPainter::getBoxesForSelection(TextRange selection) const {
    const Paragraph& p = laidOut("getBoxesForSelection");
    if (!selection.isValid()) return {};
    auto boxes = p.getBoxesForRange(std::min(selection.start, selection.end),
                                    std::max(selection.start, selection.end));
    for (auto& b : boxes) {
        b.left += paintOffsetX_;
        b.right += paintOffsetX_;
    }
    return boxes;
}

TextPosition TextPainter::getPositionForOffset(Offset offset) const {
    return laidOut("getPositionForOffset").getPositionForOffset({offset.dx - paintOffsetX_, offset.dy});
}

Offset TextPainter::getOffsetForCaret(TextPosition position) const {
    const Offset o = laidOut("getOffsetForCaret").getOffsetForCaret(position);
    return {o.dx + paintOffsetX_, o.dy};
}

double TextPainter::getFullHeightForCaret(TextPosition position) const {
    return laidOut("getFullHeightForCaret").getCaretHeight(position);
}

TextRange TextPainter::getWordBoundary(TextPosition position) const {
    return laidOut("getWordBoundary").getWordBoundary(position);
}

TextRange TextPainter::getLineBoundary(TextPosition position) const {
    return laidOut("getLineBoundary").getLineBoundary(position);
}

double TextPainter::preferredLineHeight() {
    if (disposed_) throw StateError("TextPainter.preferredLineHeight called after dispose");
    if (!preferredLineHeight_) {
        ParagraphStyle style;
        style.textDirection = props_.textDirection;
        style.textHeightBehavior = props_.textHeightBehavior;
        style.textScaler = props_.textScaler;
        if (props_.text) style.textStyle = props_.text->style();
        ParagraphBuilder builder(style);
        builder.addText(QStringLiteral(" "));
        auto p = builder.build();
        p->layout(kInfinity);
        preferredLineHeight_ = p->height();
    }
    return *preferredLineHeight_;
}

std::string TextPainter::plainText() const {
    if (disposed_) throw StateError("TextPainter.plainText called after dispose");
    return props_.text ? props_.text->toPlainText(false, true) : std::string();
}

void TextPainter::paint(QPainter& painter, Offset offset) const {
    laidOut("paint").paint(painter, {offset.dx + paintOffsetX_, offset.dy});
}

void TextPainter::paint(Canvas& canvas, Offset offset) const {
    laidOut("paint").paint(canvas, {offset.dx + paintOffsetX_, offset.dy});
}

void TextPainter::paintAnchored(Canvas& canvas, Offset point, TextAnchor anchor) const {
    paint(canvas, anchoredOrigin(point, anchor));
}

Offset TextPainter::anchoredOrigin(Offset point, TextAnchor anchor) const {
    const double w = width();
    const double dx = anchor == TextAnchor::left ? 0.0 : anchor == TextAnchor::center ? w / 2 : w;
    return {point.dx - dx, point.dy - computeDistanceToActualBaseline(TextBaseline::alphabetic)};
}

void TextPainter::paintAnchored(QPainter& painter, Offset point, TextAnchor anchor) const {
    paint(painter, anchoredOrigin(point, anchor));
}

void TextPainter::dispose() {
    paragraph_.reset();
    disposed_ = true;
}

}  // namespace ui
