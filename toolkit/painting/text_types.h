#pragma once
// Values shared by the text layout classes: alignment, positions and ranges in the text, boxes, line
// metrics, the line-height behaviour and placeholder dimensions.
//
// Text offsets count UTF-16 code units of the paragraph's plain text (the text of every span in order,
// with U+FFFC for each placeholder), the unit Qt's text layout works in.

#include <optional>
#include <string>

#include "toolkit/painting/direction.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/text_baseline.h"
#include "toolkit/painting/text_style.h"

namespace ui {

// start and end follow the paragraph's text direction; justify stretches every line but the last line of
// each paragraph (those align to the start).
enum class TextAlign { left, right, center, justify, start, end };

// What the render layer does with text that does not fit: the paragraph itself only knows ellipsis.
enum class TextOverflow { clip, fade, ellipsis, visible };

// How wide a text painter is: as wide as its constraints allow (up to the text's one-line width), or as
// wide as its longest line.
enum class TextWidthBasis { parent, longestLine };

// At a line break the same offset is the end of one line (upstream) and the start of the next
// (downstream).
enum class TextAffinity { upstream, downstream };

struct TextPosition {
    int offset = 0;
    TextAffinity affinity = TextAffinity::downstream;
    bool operator==(const TextPosition&) const = default;
};

// [start, end) in UTF-16 code units; -1/-1 is the empty range.
struct TextRange {
    int start = -1;
    int end = -1;

    static constexpr TextRange empty() { return {-1, -1}; }
    static constexpr TextRange collapsed(int offset) { return {offset, offset}; }
    bool isValid() const { return start >= 0 && end >= 0; }
    bool isCollapsed() const { return start == end; }
    bool isNormalized() const { return end >= start; }
    bool operator==(const TextRange&) const = default;
};

// A rectangle around laid-out text, with the direction of the text inside it.
struct TextBox {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    TextDirection direction = TextDirection::ltr;

    Rect toRect() const { return Rect::fromLTRB(left, top, right, bottom); }
    // The side where the text starts.
    double start() const { return direction == TextDirection::ltr ? left : right; }
    double end() const { return direction == TextDirection::ltr ? right : left; }
    bool operator==(const TextBox&) const = default;
};

// Whether an explicit line height also applies above the first line and below the last one. When not,
// those edges use the font's own ascent and descent. leadingDistribution is the paragraph's default for
// styles that set a height without a distribution.
struct TextHeightBehavior {
    bool applyHeightToFirstAscent = true;
    bool applyHeightToLastDescent = true;
    TextLeadingDistribution leadingDistribution = TextLeadingDistribution::proportional;
    bool operator==(const TextHeightBehavior&) const = default;
};

// One laid-out line, in the paragraph's coordinates.
struct LineMetrics {
    bool hardBreak = false;     // ends with a line break character (or the end of the text)
    double ascent = 0;          // from the baseline up to the top of the line box
    double descent = 0;         // from the baseline down to the bottom of the line box
    double unscaledAscent = 0;  // the fonts' own ascent, without the line height
    double height = 0;          // ascent + descent
    double width = 0;           // of the glyphs, without trailing white space
    double left = 0;            // x of the first glyph's edge
    double baseline = 0;        // y of the baseline from the paragraph's top
    int lineNumber = 0;
    int startIndex = 0;  // first UTF-16 offset of the line
    int endIndex = 0;    // one past its last offset, line break character included
    bool operator==(const LineMetrics&) const = default;
};

// Where a placeholder sits relative to the text of its line.
enum class PlaceholderAlignment {
    baseline,       // its baseline (baselineOffset from its top) on the text baseline
    aboveBaseline,  // bottom edge on the baseline
    belowBaseline,  // top edge on the baseline
    top,            // top edge at the top of the text
    bottom,         // bottom edge at the bottom of the text
    middle,         // centred on the middle of the text
};

// The size of a placeholder's content, known once the content has been laid out.
struct PlaceholderDimensions {
    Size size;
    PlaceholderAlignment alignment = PlaceholderAlignment::bottom;
    std::optional<TextBaseline> baseline;
    // Distance from the top of the content to its baseline (for PlaceholderAlignment::baseline).
    std::optional<double> baselineOffset;

    static PlaceholderDimensions empty() { return {}; }
    bool operator==(const PlaceholderDimensions&) const = default;
};

}  // namespace ui
