#pragma once
// Paragraph: text laid out in lines over Qt's QTextLayout, with the line metrics of the design tools.
//
// Build one with ParagraphBuilder (push styles, add text and placeholders, pop), lay it out at a width,
// then read its metrics, query it for hit testing and paint it. Relaying out at another width is cheap
// (shaping is kept); a paragraph is not thread-safe and, like all text, needs a QGuiApplication.
//
// Lines are placed by the paragraph itself, not by Qt, so that line heights follow the style:
// - without a height, a line is as tall as its fonts' ascent plus descent plus line gap (the gap split
//   above and below);
// - with a height h, each run wants a box of h × font size: with even leading the extra space (which may
//   be negative) is split equally above and below the glyphs, with proportional leading the ascent and
//   descent are scaled;
// - the line takes the largest ascent and the largest descent of its runs and placeholders;
// - TextHeightBehavior can keep the fonts' own ascent on the first line and descent on the last.
//
// Fractional font sizes are laid out exactly: Qt rounds font sizes to whole pixels, so a paragraph whose
// sizes are not whole lays its text out at a power-of-two multiple of the sizes and scales the results
// back (glyphs are drawn at the exact size).
//
// Positions and ranges are UTF-16 offsets into plainText(); placeholders are U+FFFC there.

#include <QPainter>
#include <QString>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/painting/text_scaler.h"
#include "toolkit/painting/text_style.h"
#include "toolkit/painting/text_types.h"

namespace ui {

struct ParagraphStyle {
    TextAlign textAlign = TextAlign::start;
    TextDirection textDirection = TextDirection::ltr;
    // At most this many lines; absent means no limit.
    std::optional<int> maxLines;
    // Shown at the end of the last line when the text does not fit its lines. Without maxLines, an
    // ellipsis limits the paragraph to one line.
    std::optional<std::string> ellipsis;
    std::optional<std::string> locale;
    TextHeightBehavior textHeightBehavior;
    // Every pushed style is merged onto this one; it also gives the metrics of an empty paragraph.
    std::optional<TextStyle> textStyle;
    // Applied to every font size (the default size 14 included).
    TextScaler textScaler;

    bool operator==(const ParagraphStyle&) const = default;
};

class Canvas;
class Paragraph;

class ParagraphBuilder {
public:
    explicit ParagraphBuilder(ParagraphStyle style = {});
    ~ParagraphBuilder();
    ParagraphBuilder(ParagraphBuilder&&) noexcept;
    ParagraphBuilder& operator=(ParagraphBuilder&&) noexcept;

    // Merges `style` onto the current style (TextStyle::merge) until the matching pop().
    void pushStyle(const TextStyle& style);
    // Pops the last pushed style; does nothing when none is left.
    void pop();
    void addText(std::string_view utf8);
    void addText(const QString& text);
    // Adds U+FFFC standing for inline content of the given size, placed by `alignment`. baselineOffset is
    // the distance from the content's top to its baseline (used by PlaceholderAlignment::baseline).
    void addPlaceholder(double width, double height, PlaceholderAlignment alignment,
                        std::optional<double> baselineOffset = std::nullopt,
                        std::optional<TextBaseline> baseline = std::nullopt);
    void addPlaceholder(const PlaceholderDimensions& dimensions);
    int placeholderCount() const;
    // The text added so far.
    const QString& text() const;

    // The paragraph; the builder is empty afterwards.
    std::unique_ptr<Paragraph> build();

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

class Paragraph {
public:
    ~Paragraph();
    Paragraph(const Paragraph&) = delete;
    Paragraph& operator=(const Paragraph&) = delete;

    // Lays the text out in lines at most `width` wide (an infinite width never wraps). A NaN or negative
    // width counts as 0. Laying out again at the same width does nothing.
    void layout(double width);

    // After layout:
    double width() const;                // the width given to layout
    double height() const;               // of all lines
    double longestLine() const;          // widest line, trailing white space excluded
    double alphabeticBaseline() const;   // of the first line, from the top
    double ideographicBaseline() const;  // of the first line, from the top
    // Whether text was left out because of maxLines (or an ellipsis limit).
    bool didExceedMaxLines() const;
    // Whether a line broke because the next word did not fit (not at a line break character).
    bool didSoftWrap() const;
    int numberOfLines() const;
    std::vector<LineMetrics> computeLineMetrics() const;

    // Independent of the layout width (computed on first use):
    double maxIntrinsicWidth() const;  // the widest hard line, unwrapped
    double minIntrinsicWidth() const;  // the widest part that cannot be broken
    // The widest white-space-separated word.
    double longestWordWidth() const;

    // Boxes around the glyphs of [start, end), one per line and direction run, in visual order per line.
    std::vector<TextBox> getBoxesForRange(int start, int end) const;
    // One box per placeholder, in text order.
    std::vector<TextBox> getBoxesForPlaceholders() const;
    // The text position closest to a point (a point past the end of a wrapped line gives its end with
    // upstream affinity).
    TextPosition getPositionForOffset(Offset offset) const;
    // Where a caret for `position` goes: its top-left point and its height (the line's).
    Offset getOffsetForCaret(TextPosition position) const;
    double getCaretHeight(TextPosition position) const;
    TextRange getWordBoundary(TextPosition position) const;
    TextRange getLineBoundary(TextPosition position) const;

    const QString& plainText() const;
    const ParagraphStyle& style() const;

    // One font that draws part of the laid-out text: its family, how many glyphs it draws there and how
    // many of them are missing from it (drawn as its empty box). For diagnostics and tests of fallback.
    struct DrawingFont {
        QString family;
        int glyphs = 0;
        int missingGlyphs = 0;
    };
    // The fonts that draw the shown characters of [start, end), line by line in drawing order.
    std::vector<DrawingFont> fontsDrawing(int start, int end) const;

    // Draws the glyphs and decorations with the paragraph's top-left corner at `offset`. Placeholders are
    // left empty: their content is painted by its owner at getBoxesForPlaceholders(). What a canvas records
    // stays valid after the paragraph is laid out again or disposed.
    void paint(QPainter& painter, Offset offset) const;
    void paint(Canvas& canvas, Offset offset) const;

    // Frees the layout. Any later use throws StateError.
    void dispose();
    bool debugDisposed() const { return disposed_; }

private:
    friend class ParagraphBuilder;
    struct Impl;
    explicit Paragraph(std::unique_ptr<Impl> impl);
    void checkUsable(const char* what) const;
    void checkLaidOut(const char* what) const;
    std::unique_ptr<Impl> impl_;
    bool disposed_ = false;
};

}  // namespace ui
