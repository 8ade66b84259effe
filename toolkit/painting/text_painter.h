#pragma once
// TextPainter: lays out and paints a span tree. It keeps a Paragraph, rebuilds it when the text or an
// option changes and lays it out again only when the width constraints change. The render layer's text
// view and custom painters both use it.
//
// Widths: layout(minWidth, maxWidth) gives a painter whose width is
//   parent basis:       the text's one-line width (its maximum intrinsic width) clamped to [min, max];
//   longest-line basis: the longest laid-out line clamped to [min, max];
// and the text is aligned within that width. Intrinsic widths are rounded up to whole pixels, so that laying
// the text out at its own intrinsic width never wraps it.
//
// Coordinates are the painter's own: (0, 0) is the top-left corner of the box width × height.
//
// Soft wrapping off is a layout choice of the caller: lay out with an infinite maximum width (unless the
// overflow is an ellipsis, which needs the real width to know where to cut).

#include <QPainter>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/painting/text_paragraph.h"
#include "toolkit/painting/text_span.h"

namespace ui {

struct TextPainterProps {
    InlineSpanPtr text;
    TextAlign textAlign = TextAlign::start;
    TextDirection textDirection = TextDirection::ltr;
    TextScaler textScaler;
    std::optional<int> maxLines;
    std::optional<std::string> ellipsis;
    std::optional<std::string> locale;
    TextWidthBasis textWidthBasis = TextWidthBasis::parent;
    TextHeightBehavior textHeightBehavior;
};

// Where a point anchors text drawn with paintAnchored: the alphabetic baseline is always on the point;
// horizontally the point is the text's left edge, its middle or its right edge.
enum class TextAnchor { left, center, right };

class TextPainter {
public:
    explicit TextPainter(TextPainterProps props = {});
    ~TextPainter();
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;
    TextPainter(TextPainter&&) noexcept;
    TextPainter& operator=(TextPainter&&) noexcept;

    // Setters mark the painter for a new layout when the value changes.
    const InlineSpanPtr& text() const { return props_.text; }
    void setText(InlineSpanPtr text);
    TextAlign textAlign() const { return props_.textAlign; }
    void setTextAlign(TextAlign value);
    TextDirection textDirection() const { return props_.textDirection; }
    void setTextDirection(TextDirection value);
    const TextScaler& textScaler() const { return props_.textScaler; }
    void setTextScaler(TextScaler value);
    const std::optional<int>& maxLines() const { return props_.maxLines; }
    void setMaxLines(std::optional<int> value);
    const std::optional<std::string>& ellipsis() const { return props_.ellipsis; }
    void setEllipsis(std::optional<std::string> value);
    const std::optional<std::string>& locale() const { return props_.locale; }
    void setLocale(std::optional<std::string> value);
    TextWidthBasis textWidthBasis() const { return props_.textWidthBasis; }
    void setTextWidthBasis(TextWidthBasis value);
    const TextHeightBehavior& textHeightBehavior() const { return props_.textHeightBehavior; }
    void setTextHeightBehavior(TextHeightBehavior value);
    // Sizes of the placeholders of the text, in order (set before layout when the text has any).
    const std::vector<PlaceholderDimensions>& placeholderDimensions() const { return placeholders_; }
    void setPlaceholderDimensions(std::vector<PlaceholderDimensions> value);

    // Forgets the layout (for example after the fonts changed).
    void markNeedsLayout();

    void layout(double minWidth = 0.0, double maxWidth = kInfinity);

    // After layout:
    double width() const;
    double height() const;
    Size size() const { return {width(), height()}; }
    double minIntrinsicWidth() const;
    double maxIntrinsicWidth() const;
    bool didExceedMaxLines() const;
    double computeDistanceToActualBaseline(TextBaseline baseline) const;
    std::vector<LineMetrics> computeLineMetrics() const;
    // The widest white-space-separated word (not rounded).
    double longestWordWidth() const;
    // Boxes of the placeholders that are shown, in text order.
    std::vector<TextBox> inlinePlaceholderBoxes() const;
    std::vector<TextBox> getBoxesForSelection(TextRange selection) const;
    TextPosition getPositionForOffset(Offset offset) const;
    Offset getOffsetForCaret(TextPosition position) const;
    double getFullHeightForCaret(TextPosition position) const;
    TextRange getWordBoundary(TextPosition position) const;
    TextRange getLineBoundary(TextPosition position) const;

    // The height of one line of the text's style (usable before layout).
    double preferredLineHeight();

    // The plain text (placeholders as U+FFFC, without semantics labels).
    std::string plainText() const;
    const Paragraph* paragraph() const { return paragraph_.get(); }

    void paint(QPainter& painter, Offset offset) const;
    void paint(Canvas& canvas, Offset offset) const;
    // Paints with the alphabetic baseline on `point` and the text's left edge, middle or right edge at it.
    void paintAnchored(QPainter& painter, Offset point, TextAnchor anchor = TextAnchor::center) const;
    void paintAnchored(Canvas& canvas, Offset point, TextAnchor anchor = TextAnchor::center) const;
    // The top-left corner paintAnchored uses.
    Offset anchoredOrigin(Offset point, TextAnchor anchor = TextAnchor::center) const;

    // Releases the paragraph; the painter cannot be used afterwards.
    void dispose();
    bool debugDisposed() const { return disposed_; }

private:
    void invalidate();
    void ensureParagraph();
    const Paragraph& laidOut(const char* what) const;
    double alignmentFraction() const;

    TextPainterProps props_;
    std::vector<PlaceholderDimensions> placeholders_;
    std::unique_ptr<Paragraph> paragraph_;
    bool needsLayout_ = true;
    double minWidth_ = 0;
    double maxWidth_ = kInfinity;
    double contentWidth_ = 0;
    double paintOffsetX_ = 0;
    std::optional<double> preferredLineHeight_;
    bool disposed_ = false;
};

}  // namespace ui
