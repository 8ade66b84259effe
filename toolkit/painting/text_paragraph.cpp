#include "toolkit/painting/text_paragraph.h"

#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <limits>
#include <variant>

#include "toolkit/core/future.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/font_registry.h"
#include "toolkit/painting/text_fallback.h"
#include "toolkit/painting/text_font_cache.h"

namespace ui {

using text_internal::digitAdvances;
using text_internal::fontRatios;
using text_internal::FontRatios;
using text_internal::textAdvance;

namespace {

constexpr char16_t kObjectReplacement = 0xFFFC;
// Stands in for a placeholder in the text Qt lays out. Qt gives U+FFFC no advance outside a text
// document, whereas this character behaves like it for line breaking (a break is allowed on either
// side) and bidi (neutral) and does take the letter spacing that sets the placeholder's width. It is
// never drawn.
constexpr char16_t kPlaceholderStandIn = 0x3012;
constexpr char16_t kLineSeparator = 0x2028;
// Stands in for the CR of a CR LF pair, so that the pair makes one break and offsets stay the same.
constexpr char16_t kWordJoiner = 0x2060;
// Stands in for a character that no family of its style can draw, so that no font of the machine does.
constexpr char16_t kReplacement = 0xFFFD;
constexpr double kDefaultFontSize = 14.0;
constexpr double kUnbounded = 1e9;  // Qt clamps line widths to its own maximum

struct ResolvedStyle {
    TextStyle source;
    Color color;
    QStringList families;
    QStringList cjkFamilies;             // for Chinese, Japanese and Korean text in the style's locale
    double fontSize = kDefaultFontSize;  // scaled, logical pixels
    int weight = 400;
    bool italic = false;
    double letterSpacing = 0;
    double wordSpacing = 0;
    std::optional<double> height;
    TextLeadingDistribution leading = TextLeadingDistribution::proportional;
    TextDecoration decoration;
    Color decorationColor;
    TextDecorationStyle decorationStyle = TextDecorationStyle::solid;
    double decorationThickness = 1.0;
    bool tabular = false;
};

struct Run {
    int start = 0;
    int end = 0;
    int style = 0;
    int placeholder = -1;  // index into the placeholders, or -1 for text
};

struct PlaceholderInfo {
    int offset = 0;
    double width = 0;
    double height = 0;
    PlaceholderAlignment alignment = PlaceholderAlignment::bottom;
    double baselineOffset = 0;
    int style = 0;
};

bool isHardBreakChar(char16_t c) {
    return c == u'\n' || c == u'\r' || c == 0x000B || c == 0x000C || c == 0x0085 || c == kLineSeparator ||
           c == 0x2029;
}

double finiteOr(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Builder

struct ParagraphBuilder::Data {
    ParagraphStyle paragraphStyle;
    std::vector<TextStyle> stack;  // merged styles; front() is the base style
    QString text;
    std::vector<ResolvedStyle> styles;
    std::vector<Run> runs;
    std::vector<PlaceholderInfo> placeholders;
    int current = -1;  // resolved index of stack.back(), -1 when not yet resolved

    int resolveCurrent();
    void appendRun(int start, int end, int style, int placeholder);
};

int ParagraphBuilder::Data::resolveCurrent() {
    if (current >= 0) return current;
    const TextStyle& s = stack.back();
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i].source == s) return current = int(i);
    }
    auto& registry = FontRegistry::instance();
    ResolvedStyle r;
    r.source = s;
    r.color = s.color.value_or(Color::black());
    r.families =
        registry.fontFamilies(s.fontFamily, s.fontFamilyFallback.value_or(std::vector<std::string>{}));
    r.cjkFamilies = registry.cjkFamilies(s.locale ? s.locale : paragraphStyle.locale);
    r.fontSize = paragraphStyle.textScaler.scale(s.fontSize.value_or(kDefaultFontSize));
    if (!std::isfinite(r.fontSize)) r.fontSize = kDefaultFontSize;
    r.weight = static_cast<int>(s.effectiveFontWeight().value_or(FontWeight::w400));
    r.italic = s.fontStyle.value_or(FontStyle::normal) == FontStyle::italic;
    r.letterSpacing = finiteOr(s.letterSpacing.value_or(0.0), 0.0);
    r.wordSpacing = finiteOr(s.wordSpacing.value_or(0.0), 0.0);
    if (s.height && std::isfinite(*s.height) && *s.height > 0) r.height = *s.height;
    r.leading = s.leadingDistribution.value_or(paragraphStyle.textHeightBehavior.leadingDistribution);
    r.decoration = s.decoration.value_or(TextDecoration::none());
    r.decorationColor = s.decorationColor.value_or(r.color);
    r.decorationStyle = s.decorationStyle.value_or(TextDecorationStyle::solid);
    r.decorationThickness = finiteOr(s.decorationThickness.value_or(1.0), 1.0);
    r.tabular = s.hasTabularFigures();
    styles.push_back(std::move(r));
    return current = int(styles.size()) - 1;
}

void ParagraphBuilder::Data::appendRun(int start, int end, int style, int placeholder) {
    if (end <= start) return;
    if (placeholder < 0 && !runs.empty() && runs.back().placeholder < 0 && runs.back().style == style &&
        runs.back().end == start) {
        runs.back().end = end;
        return;
    }
    runs.push_back({start, end, style, placeholder});
}

ParagraphBuilder::ParagraphBuilder(ParagraphStyle style) : d_(std::make_unique<Data>()) {
    // Text must never be measured without the bundled fonts; the first paragraph loads them.
    FontRegistry::instance().ensureBundledFontsLoaded();
    d_->paragraphStyle = std::move(style);
    d_->stack.push_back(TextStyle{}.merge(d_->paragraphStyle.textStyle));
}

ParagraphBuilder::~ParagraphBuilder() = default;
ParagraphBuilder::ParagraphBuilder(ParagraphBuilder&&) noexcept = default;
ParagraphBuilder& ParagraphBuilder::operator=(ParagraphBuilder&&) noexcept = default;

void ParagraphBuilder::pushStyle(const TextStyle& style) {
    d_->stack.push_back(d_->stack.back().merge(style));
    d_->current = -1;
}

void ParagraphBuilder::pop() {
    if (d_->stack.size() <= 1) return;
    d_->stack.pop_back();
    d_->current = -1;
}

void ParagraphBuilder::addText(std::string_view utf8) {
    addText(QString::fromUtf8(utf8.data(), qsizetype(utf8.size())));
}

void ParagraphBuilder::addText(const QString& text) {
    if (text.isEmpty()) return;
    const int style = d_->resolveCurrent();
    const int start = int(d_->text.size());
    d_->text += text;
    d_->appendRun(start, int(d_->text.size()), style, -1);
}

void ParagraphBuilder::addPlaceholder(double width, double height, PlaceholderAlignment alignment,
                                      std::optional<double> baselineOffset, std::optional<TextBaseline>) {
    const int style = d_->resolveCurrent();
    const int offset = int(d_->text.size());
    PlaceholderInfo p;
    p.offset = offset;
    p.width = std::max(0.0, finiteOr(width, 0.0));
    p.height = std::max(0.0, finiteOr(height, 0.0));
    p.alignment = alignment;
    p.baselineOffset = finiteOr(baselineOffset.value_or(p.height), p.height);
    p.style = style;
    d_->text += QChar(kObjectReplacement);
    d_->placeholders.push_back(p);
    d_->appendRun(offset, offset + 1, style, int(d_->placeholders.size()) - 1);
}

void ParagraphBuilder::addPlaceholder(const PlaceholderDimensions& dimensions) {
    addPlaceholder(dimensions.size.width, dimensions.size.height, dimensions.alignment,
                   dimensions.baselineOffset, dimensions.baseline);
}

int ParagraphBuilder::placeholderCount() const {
    return int(d_->placeholders.size());
}

const QString& ParagraphBuilder::text() const {
    return d_->text;
}

// ---------------------------------------------------------------------------------------------------------
// Paragraph internals

namespace {

// A part of one line for metrics and painting: [from, to) in the line's own layout text.
struct Segment {
    int from = 0;
    int to = 0;
    int style = 0;
    int placeholder = -1;
    double shiftK = 0;  // horizontal shift of the glyphs (centres tabular digits in their cells)
};

struct LineRec {
    QTextLayout* layout = nullptr;
    int qtIndex = 0;
    int offset = 0;      // layout-local index = paragraph index - offset
    int start = 0;       // paragraph indices
    int end = 0;         // one past the last index shown, break character included
    int textEnd = 0;     // end without the break character
    int contentEnd = 0;  // textEnd without trailing white space
    bool hasBreakChar = false;
    bool ellipsized = false;
    bool hasContent = false;
    double dxK = 0;  // line origin x, layout units
    double contentLeftK = 0;
    double contentWidthK = 0;
    double top = 0;
    double ascent = 0;
    double descent = 0;
    double rawAscent = 0;
    double baseline = 0;
    std::vector<Segment> segments;
};

// What painting needs, computed once per layout and never changed afterwards, so that a recorded picture
// can keep drawing it after the paragraph has been laid out again or disposed.
struct PaintItem {
    QGlyphRun glyphs;  // positions in paragraph coordinates, fonts at their exact size
    QColor color;
};

struct DecorationItem {
    double left = 0;
    double right = 0;
    double y = 0;  // top of the line
    double thickness = 0;
    TextDecorationStyle style = TextDecorationStyle::solid;
    QColor color;
};

struct PaintData {
    // Glyph runs and decorations in drawing order; a decoration follows the glyphs it belongs to.
    std::vector<std::variant<PaintItem, DecorationItem>> items;
    Rect bounds;  // generous bounds of the ink, paragraph coordinates
};

}  // namespace

struct Paragraph::Impl {
    ParagraphStyle pstyle;
    QString plain;
    QString layoutText;
    std::vector<ResolvedStyle> styles;
    std::vector<Run> runs;
    std::vector<PlaceholderInfo> placeholders;
    int baseStyle = 0;
    double K = 1;  // layout units per logical pixel
    std::vector<QFont> fonts;
    QString emojiFamily;                               // empty when there is no emoji font
    std::vector<text_internal::FontRange> fontRanges;  // emoji and CJK text, ascending

    std::unique_ptr<QTextLayout> main;
    std::unique_ptr<QTextLayout> tail;
    int tailOffset = 0;
    int cut = -1;  // paragraph index where the ellipsis replaces the text, -1 when none
    int ellipsisStyle = 0;

    bool laidOut = false;
    double width = 0;
    double layoutWidthK = 0;
    std::vector<LineRec> lines;
    std::vector<std::optional<double>> placeholderAscent;  // per placeholder, when shown
    double height = 0;
    double longestLine = 0;
    double alphabetic = 0;
    double ideographic = 0;
    bool exceeded = false;
    bool softWrapped = false;

    std::optional<double> maxIntrinsic;
    // Natural width of each hard line (by its first character), measured the way maxIntrinsic is.
    std::optional<std::vector<std::pair<int, double>>> hardLineWidths;
    std::optional<double> minIntrinsic;
    std::optional<double> longestWord;
    mutable std::shared_ptr<const PaintData> paintData;

    void prepare();
    double chooseScale() const;
    enum class FontKind { text, emoji, cjk };
    QFont makeFont(int style, double extraSpacingK = 0, FontKind kind = FontKind::text) const;
    void replaceUndrawable();
    int styleAt(int index) const;
    int runIndexAt(int index) const;
    QList<QTextLayout::FormatRange> formatsFor(int from, int to, int shift) const;
    QTextOption optionFor(bool justify, QTextOption::WrapMode wrap) const;
    QTextLayout& ensureMain();
    int relayoutMain(double widthK, int maxLines, bool* more);
    void ensureHardLineWidths();
    void buildTail(int lineStart, int lineEnd, double widthK);
    std::vector<Segment> segmentsFor(int start, int end, int offset) const;
    void measureLine(LineRec& line, bool first, bool last);
    std::pair<double, double> extentK(const LineRec& line, int from, int to) const;
    std::pair<double, double> extentK(const QTextLine& line, int from, int to) const;
    void doLayout(double width);
    void computeMaxIntrinsic();
    void computeMinIntrinsic();
    void restoreLayout();
    const LineRec* lineForOffset(int offset, TextAffinity affinity, int* index = nullptr) const;
    QTextLine qtLine(const LineRec& line) const { return line.layout->lineAt(line.qtIndex); }
    std::shared_ptr<const PaintData> ensurePaintData() const;
};

void Paragraph::Impl::prepare() {
    layoutText = plain;
    for (const auto& p : placeholders) layoutText[p.offset] = QChar(kPlaceholderStandIn);
    for (int i = 0; i < layoutText.size(); ++i) {
        const char16_t c = layoutText[i].unicode();
        if (!isHardBreakChar(c)) continue;
        if (c == u'\r' && i + 1 < layoutText.size() && layoutText[i + 1].unicode() == u'\n') {
            layoutText[i] = QChar(kWordJoiner);
        } else {
            layoutText[i] = QChar(kLineSeparator);
        }
    }
    if (auto family = FontRegistry::instance().emojiFamily()) emojiFamily = *family;
    bool cjk = false;
    for (const auto& s : styles) cjk = cjk || !s.cjkFamilies.isEmpty();
    fontRanges = text_internal::fontRanges(layoutText, emojiFamily, cjk);
    replaceUndrawable();
    K = chooseScale();
    fonts.clear();
    for (size_t i = 0; i < styles.size(); ++i) fonts.push_back(makeFont(int(i)));
    placeholderAscent.assign(placeholders.size(), std::nullopt);
}

// A character that none of its style's families has would otherwise come from whichever font of the
// machine Qt's own fallback finds, so the same text would look different on another machine.
void Paragraph::Impl::replaceUndrawable() {
    if (FontRegistry::instance().fallbackFamilies().isEmpty()) return;  // nothing bundled to keep to
    size_t range = 0;
    for (const Run& run : runs) {
        if (run.placeholder >= 0) continue;
        text_internal::FamiliesCoverage coverage(styles[size_t(run.style)].families);
        for (int i = run.start; i < run.end; ++i) {
            // Emoji ranges hold only what the emoji font has.
            while (range < fontRanges.size() && fontRanges[range].end <= i) ++range;
            if (range < fontRanges.size() && fontRanges[range].emoji && fontRanges[range].start <= i) {
                i = fontRanges[range].end - 1;
                continue;
            }
            const QChar c = layoutText[i];
            if (c.unicode() < 0x80 && c.unicode() >= 0x20) continue;  // every family set has ASCII
            const bool pair = c.isHighSurrogate() && i + 1 < run.end && layoutText[i + 1].isLowSurrogate();
            const char32_t cp = pair ? QChar::surrogateToUcs4(c, layoutText[i + 1]) : c.unicode();
            if (c.isSurrogate() && !pair) {
                layoutText[i] = QChar(kReplacement);
                continue;
            }
            if (!text_internal::isInvisibleCharacter(cp) && !coverage.covers(cp)) {
                layoutText[i] = QChar(kReplacement);
                // The second unit joins without a break or a width, so that offsets stay as they were.
                if (pair) layoutText[i + 1] = QChar(kWordJoiner);
            }
            if (pair) ++i;
        }
    }
}

// Qt lays text out with whole-pixel font sizes. When a size is fractional, lay out at a power of two
// times every size, so that the rounding error becomes negligible, and divide the results back.
double Paragraph::Impl::chooseScale() const {
    double largest = 0;
    for (const auto& s : styles) largest = std::max(largest, s.fontSize);
    double chosen = 1;
    for (double k = 1; k <= 64; k *= 2) {
        chosen = k;
        if (largest * k > 8192) break;
        bool ok = true;
        for (const auto& s : styles) {
            if (!(s.fontSize > 0)) continue;
            const double v = s.fontSize * k;
            const double r = std::round(v);
            if (r < 1 || std::abs(v - r) > 3e-4 * v) {
                ok = false;
                break;
            }
        }
        if (ok) break;
    }
    return chosen;
}

QFont Paragraph::Impl::makeFont(int styleIndex, double extraSpacingK, FontKind kind) const {
    const ResolvedStyle& s = styles[size_t(styleIndex)];
    const bool emoji = kind == FontKind::emoji;
    QFont font;
    if (emoji) {
        // One font for the whole sequence: Qt would otherwise take its variation selectors from another
        // font and split what the emoji font draws as one glyph (keycaps, skin tones, families).
        font.setFamilies({emojiFamily});
        font.setStyleStrategy(QFont::NoFontMerging);
    } else if (kind == FontKind::cjk && !s.cjkFamilies.isEmpty()) {
        font.setFamilies(s.cjkFamilies);
    } else {
        font.setFamilies(s.families);
    }
    const double px = s.fontSize > 0 ? s.fontSize * K : 1.0;
    font.setPixelSize(std::max(1, int(std::lround(std::min(px, 1e5)))));
    // The emoji font has one weight and no slant; a synthetic bold or oblique would smear its bitmaps.
    font.setWeight(emoji ? QFont::Normal : QFont::Weight(s.weight));
    font.setStyle(s.italic && !emoji ? QFont::StyleItalic : QFont::StyleNormal);
    font.setLetterSpacing(QFont::AbsoluteSpacing, s.letterSpacing * K + extraSpacingK);
    font.setWordSpacing(s.wordSpacing * K);
    // Tabular figures keep to their cells: no kerning pulls a digit towards its neighbour.
    font.setKerning(!s.tabular);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

int Paragraph::Impl::runIndexAt(int index) const {
    if (runs.empty()) return -1;
    auto it =
        std::upper_bound(runs.begin(), runs.end(), index, [](int i, const Run& r) { return i < r.start; });
    if (it == runs.begin()) return 0;
    return int(it - runs.begin()) - 1;
}

int Paragraph::Impl::styleAt(int index) const {
    const int r = runIndexAt(index);
    return r < 0 ? baseStyle : runs[size_t(r)].style;
}

QList<QTextLayout::FormatRange> Paragraph::Impl::formatsFor(int from, int to, int shift) const {
    QList<QTextLayout::FormatRange> formats;
    auto add = [&](int start, int end, const QFont& font) {
        QTextLayout::FormatRange range;
        range.start = start - shift;
        range.length = end - start;
        range.format.setFont(font, QTextCharFormat::FontPropertiesAll);
        formats.append(range);
    };
    for (const Run& run : runs) {
        const int start = std::max(from, run.start);
        const int end = std::min(to, run.end);
        if (end <= start) continue;
        const ResolvedStyle& s = styles[size_t(run.style)];
        if (run.placeholder >= 0) {
            // The stand-in's letter spacing makes its advance exactly the placeholder's width.
            const PlaceholderInfo& p = placeholders[size_t(run.placeholder)];
            const double natural =
                textAdvance(makeFont(run.style, -s.letterSpacing * K), QString(QChar(kPlaceholderStandIn)));
            add(start, end, makeFont(run.style, p.width * K - natural - s.letterSpacing * K));
            continue;
        }
        if (!s.tabular) {
            // Emoji and CJK ranges inside the run get fonts of their own.
            int at = start;
            for (const auto& range : fontRanges) {
                if (range.end <= at) continue;
                if (range.start >= end) break;
                if (range.start > at) add(at, range.start, fonts[size_t(run.style)]);
                const int stop = std::min(end, range.end);
                add(std::max(at, range.start), stop,
                    makeFont(run.style, 0, range.emoji ? FontKind::emoji : FontKind::cjk));
                at = stop;
            }
            if (at < end) add(at, end, fonts[size_t(run.style)]);
            continue;
        }
        // Tabular figures: each digit gets the advance of the widest digit.
        const QFont plainFont = makeFont(run.style, -s.letterSpacing * K);
        const auto& advances = digitAdvances(plainFont);
        const double cell = *std::max_element(advances.begin(), advances.end());
        int chunkStart = start;
        double chunkExtra = -1;
        auto flush = [&](int end) {
            if (end <= chunkStart) return;
            add(chunkStart, end, chunkExtra > 0 ? makeFont(run.style, chunkExtra) : fonts[size_t(run.style)]);
        };
        for (int i = start; i < end; ++i) {
            const char16_t c = layoutText[i].unicode();
            const double extra = (c >= u'0' && c <= u'9') ? cell - advances[size_t(c - u'0')] : 0.0;
            if (i == start) {
                chunkExtra = extra;
            } else if (extra != chunkExtra) {
                flush(i);
                chunkStart = i;
                chunkExtra = extra;
            }
        }
        flush(end);
    }
    return formats;
}

QTextOption Paragraph::Impl::optionFor(bool justify, QTextOption::WrapMode wrap) const {
    QTextOption option;
    option.setTextDirection(pstyle.textDirection == TextDirection::rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Lines are aligned by the paragraph; Qt only spreads justified lines.
    option.setAlignment(justify ? Qt::AlignJustify : (Qt::AlignLeft | Qt::AlignAbsolute));
    option.setWrapMode(wrap);
    option.setUseDesignMetrics(true);
    return option;
}

QTextLayout& Paragraph::Impl::ensureMain() {
    if (!main) {
        main = std::make_unique<QTextLayout>(layoutText,
                                             fonts.empty() ? makeFont(baseStyle) : fonts[size_t(baseStyle)]);
        main->setFormats(formatsFor(0, int(layoutText.size()), 0));
        main->setTextOption(
            optionFor(pstyle.textAlign == TextAlign::justify, QTextOption::WrapAtWordBoundaryOrAnywhere));
        main->setCacheEnabled(true);
    }
    return *main;
}

void Paragraph::Impl::ensureHardLineWidths() {
    if (hardLineWidths) return;
    QTextLayout& layout = ensureMain();
    const int count = relayoutMain(kUnbounded, std::numeric_limits<int>::max(), nullptr);
    std::vector<std::pair<int, double>> widths;
    for (int i = 0; i < count; ++i) {
        const QTextLine ql = layout.lineAt(i);
        const int start = ql.textStart();
        int end = start + ql.textLength();
        if (end > start && layoutText[end - 1].unicode() == kLineSeparator) --end;
        const auto [l, r] = extentK(ql, start, end);
        widths.emplace_back(start, r - l);
    }
    hardLineWidths = std::move(widths);
}

int Paragraph::Impl::relayoutMain(double widthK, int maxLines, bool* more) {
    QTextLayout& layout = ensureMain();
    // Qt's line breaker allows for the font's worst-case right bearing, so a line can wrap at a width
    // that its text fits in. A hard line whose measured width fits is therefore laid out unbroken, so
    // that a paragraph laid out at its own max intrinsic width stays on one line.
    const bool bounded = widthK < kUnbounded;
    if (bounded) ensureHardLineWidths();
    layout.beginLayout();
    int count = 0;
    bool remaining = false;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        double lineWidthK = widthK;
        if (bounded) {
            const int start = line.textStart();
            const auto& widths = *hardLineWidths;
            const auto it = std::lower_bound(widths.begin(), widths.end(), start,
                                             [](const auto& entry, int value) { return entry.first < value; });
            if (it != widths.end() && it->first == start && it->second <= widthK + 1e-6) lineWidthK = kUnbounded;
        }
        line.setLineWidth(lineWidthK);
        line.setPosition(QPointF(0, 0));
        if (count == maxLines) {
            // One line more than allowed exists: text was left out.
            remaining = true;
            break;
        }
        ++count;
    }
    layout.endLayout();
    if (more) *more = remaining;
    return count;
}

std::vector<Segment> Paragraph::Impl::segmentsFor(int start, int end, int offset) const {
    std::vector<Segment> out;
    int r = runIndexAt(start);
    if (r < 0) return out;
    for (size_t i = size_t(r); i < runs.size() && runs[i].start < end; ++i) {
        const Run& run = runs[i];
        const int from = std::max(start, run.start);
        const int to = std::min(end, run.end);
        if (to <= from) continue;
        const ResolvedStyle& s = styles[size_t(run.style)];
        if (run.placeholder >= 0 || !s.tabular) {
            out.push_back({from - offset, to - offset, run.style, run.placeholder, 0});
            continue;
        }
        const auto& advances = digitAdvances(makeFont(run.style, -s.letterSpacing * K));
        const double cell = *std::max_element(advances.begin(), advances.end());
        for (int j = from; j < to; ++j) {
            const char16_t c = layoutText[j].unicode();
            const double shift = (c >= u'0' && c <= u'9') ? (cell - advances[size_t(c - u'0')]) / 2 : 0.0;
            if (!out.empty() && out.back().to == j - offset && out.back().style == run.style &&
                out.back().placeholder < 0 && out.back().shiftK == shift) {
                out.back().to = j + 1 - offset;
            } else {
                out.push_back({j - offset, j + 1 - offset, run.style, -1, shift});
            }
        }
    }
    return out;
}

void Paragraph::Impl::buildTail(int lineStart, int lineEnd, double widthK) {
    const QString ellipsis = QString::fromStdString(*pstyle.ellipsis);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, layoutText);
    std::vector<int> candidates;  // cut points, ascending
    candidates.push_back(lineStart);
    graphemes.setPosition(lineStart);
    for (int b = graphemes.toNextBoundary(); b > 0 && b <= lineEnd; b = graphemes.toNextBoundary()) {
        candidates.push_back(b);
    }
    auto trimmed = [&](int c) {
        while (c > lineStart && layoutText[c - 1].isSpace()) --c;
        return c;
    };
    auto make = [&](int c) {
        const int end = trimmed(c);
        const int style = end > lineStart ? styleAt(end - 1)
                                          : (lineStart < layoutText.size() ? styleAt(lineStart) : baseStyle);
        auto layout = std::make_unique<QTextLayout>(layoutText.mid(lineStart, end - lineStart) + ellipsis,
                                                    fonts[size_t(style)]);
        auto formats = formatsFor(lineStart, end, lineStart);
        const QFont& font = fonts[size_t(style)];
        if (!formats.isEmpty() && formats.back().start + formats.back().length == end - lineStart &&
            formats.back().format.font() == font) {
            // Same font as the text before it: shaped together, so kerning applies as in any other text.
            formats.back().length += int(ellipsis.size());
        } else {
            QTextLayout::FormatRange range;
            range.start = end - lineStart;
            range.length = int(ellipsis.size());
            range.format.setFont(font, QTextCharFormat::FontPropertiesAll);
            formats.append(range);
        }
        layout->setFormats(formats);
        layout->setTextOption(optionFor(false, QTextOption::NoWrap));
        layout->beginLayout();
        QTextLine line = layout->createLine();
        line.setLineWidth(kUnbounded);
        line.setPosition(QPointF(0, 0));
        layout->endLayout();
        return std::make_tuple(std::move(layout), end, style);
    };
    auto fits = [&](QTextLayout& layout) {
        const QTextLine line = layout.lineAt(0);
        const auto [l, r] = extentK(line, 0, layout.text().size());
        return !(r - l > widthK + 1e-6);
    };
    // The widest cut that still fits with the ellipsis; the ellipsis alone when nothing does.
    size_t lo = 0;
    size_t hi = candidates.size() - 1;
    auto best = make(candidates[hi]);
    if (!fits(*std::get<0>(best))) {
        best = make(candidates[0]);
        while (lo + 1 < hi) {
            const size_t mid = (lo + hi) / 2;
            auto attempt = make(candidates[mid]);
            if (fits(*std::get<0>(attempt))) {
                lo = mid;
                best = std::move(attempt);
            } else {
                hi = mid;
            }
        }
    }
    tail = std::move(std::get<0>(best));
    tailOffset = lineStart;
    cut = std::get<1>(best);
    ellipsisStyle = std::get<2>(best);
}

std::pair<double, double> Paragraph::Impl::extentK(const QTextLine& line, int from, int to) const {
    double left = std::numeric_limits<double>::infinity();
    double right = -std::numeric_limits<double>::infinity();
    if (to > from) {
        for (const QGlyphRun& run : line.glyphRuns(from, to - from)) {
            const QRectF rect = run.boundingRect();
            left = std::min(left, rect.left());
            right = std::max(right, rect.right());
        }
    }
    if (!(left <= right)) return {0.0, 0.0};
    return {left, right};
}

std::pair<double, double> Paragraph::Impl::extentK(const LineRec& line, int from, int to) const {
    return extentK(qtLine(line), from - line.offset, to - line.offset);
}

void Paragraph::Impl::measureLine(LineRec& line, bool first, bool last) {
    double textAscent = 0, textDescent = 0, rawAscent = 0, rawDescent = 0;
    bool any = false;
    auto addStyle = [&](int styleIndex) {
        const ResolvedStyle& s = styles[size_t(styleIndex)];
        if (!(s.fontSize > 0)) return;
        const FontRatios& r = fontRatios(s.families, s.weight, s.italic);
        const double size = s.fontSize;
        const double a = r.ascent * size;
        const double d = r.descent * size;
        const double gap = r.lineGap * size;
        double ascent = a + gap / 2;
        double descent = d + gap / 2;
        if (s.height) {
            const double box = *s.height * size;
            const double intrinsic = ascent + descent;
            if (s.leading == TextLeadingDistribution::even) {
                const double extra = (box - intrinsic) / 2;
                ascent += extra;
                descent += extra;
            } else if (intrinsic > 0) {
                ascent *= box / intrinsic;
                descent *= box / intrinsic;
            }
        }
        textAscent = any ? std::max(textAscent, ascent) : ascent;
        textDescent = any ? std::max(textDescent, descent) : descent;
        rawAscent = any ? std::max(rawAscent, a) : a;
        rawDescent = any ? std::max(rawDescent, d) : d;
        any = true;
    };
    for (const Segment& seg : line.segments) addStyle(seg.style);
    if (!any) {
        // An empty line takes the metrics of the text before it (or the paragraph's style).
        addStyle(line.start > 0 ? styleAt(line.start - 1) : (runs.empty() ? baseStyle : styleAt(0)));
    }
    double phAscent = 0, phDescent = 0;
    for (const Segment& seg : line.segments) {
        if (seg.placeholder < 0) continue;
        const PlaceholderInfo& p = placeholders[size_t(seg.placeholder)];
        double asc = 0;
        switch (p.alignment) {
            case PlaceholderAlignment::baseline:
                asc = p.baselineOffset;
                break;
            case PlaceholderAlignment::aboveBaseline:
                asc = p.height;
                break;
            case PlaceholderAlignment::belowBaseline:
                asc = 0;
                break;
            case PlaceholderAlignment::top:
                asc = textAscent;
                break;
            case PlaceholderAlignment::bottom:
                asc = p.height - textDescent;
                break;
            case PlaceholderAlignment::middle:
                asc = (textAscent - textDescent) / 2 + p.height / 2;
                break;
        }
        placeholderAscent[size_t(seg.placeholder)] = asc;
        phAscent = std::max(phAscent, asc);
        phDescent = std::max(phDescent, p.height - asc);
    }
    const TextHeightBehavior& hb = pstyle.textHeightBehavior;
    const double ascentPart = (first && !hb.applyHeightToFirstAscent) ? rawAscent : textAscent;
    const double descentPart = (last && !hb.applyHeightToLastDescent) ? rawDescent : textDescent;
    line.ascent = std::max(ascentPart, phAscent);
    line.descent = std::max(descentPart, phDescent);
    line.rawAscent = rawAscent;
}

void Paragraph::Impl::doLayout(double w) {
    width = w;
    const double usable = (std::isnan(w) || w < 0) ? 0.0 : w;
    const bool bounded = std::isfinite(usable);
    const double widthK = bounded ? usable * K : kUnbounded;
    layoutWidthK = widthK;
    const bool hasEllipsis = pstyle.ellipsis && !pstyle.ellipsis->empty();
    int maxLines = std::numeric_limits<int>::max();
    if (pstyle.maxLines) {
        maxLines = std::max(1, *pstyle.maxLines);
    } else if (hasEllipsis) {
        maxLines = 1;
    }
    bool more = false;
    const int count = relayoutMain(widthK, maxLines, &more);
    exceeded = more;
    tail.reset();
    cut = -1;
    lines.clear();
    paintData.reset();
    std::fill(placeholderAscent.begin(), placeholderAscent.end(), std::nullopt);

    const int textSize = int(layoutText.size());
    softWrapped = false;
    double widestFullK = 0;
    for (int i = 0; i < count; ++i) {
        const QTextLine ql = main->lineAt(i);
        const int qEnd = ql.textStart() + ql.textLength();
        const bool breakChar = qEnd > ql.textStart() && layoutText[qEnd - 1].unicode() == kLineSeparator;
        if (!breakChar && qEnd < textSize) softWrapped = true;
        if (!maxIntrinsic) {
            const auto [l, r] = extentK(ql, ql.textStart(), qEnd - (breakChar ? 1 : 0));
            widestFullK = std::max(widestFullK, r - l);
        }
        LineRec line;
        line.layout = main.get();
        line.qtIndex = i;
        line.offset = 0;
        line.start = ql.textStart();
        line.end = ql.textStart() + ql.textLength();
        lines.push_back(line);
    }
    if (lines.empty()) {
        // Qt makes at least one line; keep the invariant even if it did not.
        LineRec line;
        line.layout = main.get();
        lines.push_back(line);
    }
    // Every line of the text was laid out whole: its widest line is the one-line width.
    if (!maxIntrinsic && !softWrapped && !more) maxIntrinsic = widestFullK / K;
    if (more && hasEllipsis) {
        LineRec& last = lines.back();
        // The ellipsized line may take more of the text than the wrapped line held (up to the next break
        // character): a word is cut rather than dropped whole. The line after it bounds what can fit.
        int lineEnd = last.end;
        if (lineEnd > last.start && layoutText[lineEnd - 1].unicode() == kLineSeparator) {
            --lineEnd;
        } else if (main->lineCount() > count) {
            const QTextLine next = main->lineAt(count);
            lineEnd = next.textStart() + next.textLength();
            if (lineEnd > next.textStart() && layoutText[lineEnd - 1].unicode() == kLineSeparator) --lineEnd;
        }
        buildTail(last.start, lineEnd, widthK);
        last.layout = tail.get();
        last.qtIndex = 0;
        last.offset = tailOffset;
        last.ellipsized = true;
        last.end = cut + int(QString::fromStdString(*pstyle.ellipsis).size());
    }

    double top = 0;
    double maxContentK = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        LineRec& line = lines[i];
        if (line.ellipsized) {
            line.hasBreakChar = false;
            line.textEnd = cut;
            line.contentEnd = cut;
            line.segments = segmentsFor(line.start, cut, line.offset);
            const int ellLen = line.end - cut;
            line.segments.push_back({cut - line.offset, cut - line.offset + ellLen, ellipsisStyle, -1, 0});
        } else {
            line.hasBreakChar = line.end > line.start && layoutText[line.end - 1].unicode() == kLineSeparator;
            line.textEnd = line.end - (line.hasBreakChar ? 1 : 0);
            line.contentEnd = line.textEnd;
            while (line.contentEnd > line.start && layoutText[line.contentEnd - 1].isSpace())
                --line.contentEnd;
            line.segments = segmentsFor(line.start, line.end, 0);
        }
        const int visibleEnd = line.ellipsized ? line.end : line.contentEnd;
        line.hasContent = visibleEnd > line.start;
        if (line.hasContent) {
            const auto [l, r] = extentK(line, line.start, visibleEnd);
            line.contentLeftK = l;
            line.contentWidthK = r - l;
        }
        measureLine(line, i == 0, i + 1 == lines.size());
        line.top = top;
        line.baseline = top + line.ascent;
        top += line.ascent + line.descent;
        maxContentK = std::max(maxContentK, line.contentWidthK);
    }
    height = top;

    // Horizontal placement.
    const bool rtl = pstyle.textDirection == TextDirection::rtl;
    const double alignWidthK = bounded ? widthK : maxContentK;
    for (size_t i = 0; i < lines.size(); ++i) {
        LineRec& line = lines[i];
        TextAlign align = pstyle.textAlign;
        if (align == TextAlign::justify) {
            const bool lastOfParagraph =
                line.hasBreakChar || line.ellipsized || i + 1 == lines.size() || line.end >= textSize;
            align = (lastOfParagraph || !bounded) ? TextAlign::start : TextAlign::left;
        }
        if (align == TextAlign::start) align = rtl ? TextAlign::right : TextAlign::left;
        if (align == TextAlign::end) align = rtl ? TextAlign::left : TextAlign::right;
        switch (align) {
            case TextAlign::right:
                line.dxK = alignWidthK - line.contentWidthK - line.contentLeftK;
                break;
            case TextAlign::center:
                line.dxK = (alignWidthK - line.contentWidthK) / 2 - line.contentLeftK;
                break;
            default:
                line.dxK = -line.contentLeftK;
                break;
        }
    }

    longestLine = maxContentK / K;
    alphabetic = lines.front().baseline;
    ideographic = lines.front().baseline + lines.front().descent;
    laidOut = true;
}

void Paragraph::Impl::restoreLayout() {
    if (!main || !laidOut) return;
    const bool hasEllipsis = pstyle.ellipsis && !pstyle.ellipsis->empty();
    int maxLines = std::numeric_limits<int>::max();
    if (pstyle.maxLines) {
        maxLines = std::max(1, *pstyle.maxLines);
    } else if (hasEllipsis) {
        maxLines = 1;
    }
    relayoutMain(layoutWidthK, maxLines, nullptr);
    paintData.reset();
}

void Paragraph::Impl::computeMaxIntrinsic() {
    QTextLayout& layout = ensureMain();
    const int count = relayoutMain(kUnbounded, std::numeric_limits<int>::max(), nullptr);
    double widest = 0;
    double word = 0;
    for (int i = 0; i < count; ++i) {
        const QTextLine ql = layout.lineAt(i);
        int start = ql.textStart();
        int end = start + ql.textLength();
        if (end > start && layoutText[end - 1].unicode() == kLineSeparator) --end;
        const auto [l, r] = extentK(ql, start, end);
        widest = std::max(widest, r - l);
        for (int j = start; j < end;) {
            while (j < end && layoutText[j].isSpace()) ++j;
            int k = j;
            while (k < end && !layoutText[k].isSpace()) ++k;
            if (k > j) {
                const auto [wl, wr] = extentK(ql, j, k);
                word = std::max(word, wr - wl);
            }
            j = k;
        }
    }
    maxIntrinsic = widest / K;
    longestWord = word / K;
    restoreLayout();
}

void Paragraph::Impl::computeMinIntrinsic() {
    QTextLayout& layout = ensureMain();
    const QTextOption saved = layout.textOption();
    // Lines as narrow as the text allows without breaking inside a word: each holds one unbreakable part.
    layout.setTextOption(optionFor(false, QTextOption::WordWrap));
    const int count = relayoutMain(0, std::numeric_limits<int>::max(), nullptr);
    double widest = 0;
    for (int i = 0; i < count; ++i) {
        const QTextLine ql = layout.lineAt(i);
        const int start = ql.textStart();
        int end = start + ql.textLength();
        while (end > start &&
               (layoutText[end - 1].isSpace() || layoutText[end - 1].unicode() == kLineSeparator))
            --end;
        const auto [l, r] = extentK(ql, start, end);
        widest = std::max(widest, r - l);
    }
    minIntrinsic = widest / K;
    layout.setTextOption(saved);
    restoreLayout();
}

const LineRec* Paragraph::Impl::lineForOffset(int offset, TextAffinity affinity, int* index) const {
    if (lines.empty()) return nullptr;
    size_t found = lines.size() - 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineRec& line = lines[i];
        const int limit = line.textEnd;
        if (offset < line.start) {
            found = i == 0 ? 0 : i - 1;
            break;
        }
        if (offset < limit) {
            found = i;
            break;
        }
        if (offset == limit) {
            // At a soft wrap the offset is both this line's end and the next line's start.
            const bool softWrap = !line.hasBreakChar && i + 1 < lines.size() && lines[i + 1].start == offset;
            found = (softWrap && affinity == TextAffinity::downstream) ? i + 1 : i;
            break;
        }
    }
    if (index) *index = int(found);
    return &lines[found];
}

std::shared_ptr<const PaintData> Paragraph::Impl::ensurePaintData() const {
    if (paintData) return paintData;
    auto data = std::make_shared<PaintData>();
    double left = 0, right = 0, largestFont = 0;
    for (const LineRec& line : lines) {
        const QTextLine ql = qtLine(line);
        const double qtAscent = ql.ascent();
        for (const Segment& seg : line.segments) {
            if (seg.placeholder >= 0) continue;
            const ResolvedStyle& s = styles[size_t(seg.style)];
            if (!(s.fontSize > 0)) continue;
            largestFont = std::max(largestFont, s.fontSize);
            for (QGlyphRun run : ql.glyphRuns(seg.from, seg.to - seg.from)) {
                if (run.glyphIndexes().isEmpty()) continue;
                const QRectF bounds = run.boundingRect();
                QList<QPointF> positions = run.positions();
                for (QPointF& p : positions) {
                    p = QPointF((p.x() + line.dxK + seg.shiftK) / K, line.baseline + (p.y() - qtAscent) / K);
                }
                run.setPositions(positions);
                QRawFont font = run.rawFont();
                if (std::abs(font.pixelSize() - s.fontSize) > 1e-9) {
                    font.setPixelSize(s.fontSize);
                    run.setRawFont(font);
                }
                data->items.emplace_back(PaintItem{run, s.color.toQt()});
                const double runLeft = (bounds.left() + line.dxK) / K;
                const double runRight = (bounds.right() + line.dxK) / K;
                left = std::min(left, runLeft);
                right = std::max(right, runRight);
                if (s.decoration.isNone()) continue;
                const FontRatios& r = fontRatios(s.families, s.weight, s.italic);
                const double thickness = r.lineThickness * s.fontSize * s.decorationThickness;
                const QColor color = s.decorationColor.toQt();
                auto add = [&](double y) {
                    data->items.emplace_back(
                        DecorationItem{runLeft, runRight, y, thickness, s.decorationStyle, color});
                };
                if (s.decoration.contains(TextDecoration::underline())) {
                    add(line.baseline + r.underlinePosition * s.fontSize);
                }
                if (s.decoration.contains(TextDecoration::overline()))
                    add(line.baseline - r.ascent * s.fontSize);
                if (s.decoration.contains(TextDecoration::lineThrough())) {
                    add(line.baseline - r.strikeOutPosition * s.fontSize - thickness / 2);
                }
            }
        }
    }
    // Glyphs may reach outside their line boxes (accents, italics, tall fallback glyphs).
    const double pad = largestFont;
    data->bounds = Rect::fromLTRB(left - pad, -pad, right + pad, height + pad);
    paintData = data;
    return paintData;
}

// ---------------------------------------------------------------------------------------------------------
// Builder -> Paragraph

std::unique_ptr<Paragraph> ParagraphBuilder::build() {
    auto impl = std::make_unique<Paragraph::Impl>();
    impl->pstyle = d_->paragraphStyle;
    // The base style is resolved even when no text uses it: empty paragraphs and lines take its metrics.
    {
        std::vector<TextStyle> saved = d_->stack;
        d_->stack.resize(1);
        d_->current = -1;
        impl->baseStyle = d_->resolveCurrent();
        d_->stack = std::move(saved);
        d_->current = -1;
    }
    impl->plain = std::move(d_->text);
    impl->styles = std::move(d_->styles);
    impl->runs = std::move(d_->runs);
    impl->placeholders = std::move(d_->placeholders);
    impl->prepare();
    ParagraphStyle style = d_->paragraphStyle;
    *d_ = Data();
    d_->paragraphStyle = std::move(style);
    d_->stack.push_back(TextStyle{}.merge(d_->paragraphStyle.textStyle));
    return std::unique_ptr<Paragraph>(new Paragraph(std::move(impl)));
}

// ---------------------------------------------------------------------------------------------------------
// Paragraph

Paragraph::Paragraph(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Paragraph::~Paragraph() = default;

void Paragraph::checkUsable(const char* what) const {
    if (disposed_) throw StateError(std::string("Paragraph.") + what + " called after dispose");
}

void Paragraph::checkLaidOut(const char* what) const {
    checkUsable(what);
    if (!impl_->laidOut) throw StateError(std::string("Paragraph.") + what + " called before layout");
}

void Paragraph::layout(double width) {
    checkUsable("layout");
    if (impl_->laidOut && (impl_->width == width || (std::isnan(width) && std::isnan(impl_->width)))) return;
    impl_->doLayout(width);
}

double Paragraph::width() const {
    checkLaidOut("width");
    return impl_->width;
}

double Paragraph::height() const {
    checkLaidOut("height");
    return impl_->height;
}

double Paragraph::longestLine() const {
    checkLaidOut("longestLine");
    return impl_->longestLine;
}

double Paragraph::alphabeticBaseline() const {
    checkLaidOut("alphabeticBaseline");
    return impl_->alphabetic;
}

double Paragraph::ideographicBaseline() const {
    checkLaidOut("ideographicBaseline");
    return impl_->ideographic;
}

bool Paragraph::didExceedMaxLines() const {
    checkLaidOut("didExceedMaxLines");
    return impl_->exceeded;
}

bool Paragraph::didSoftWrap() const {
    checkLaidOut("didSoftWrap");
    return impl_->softWrapped;
}

int Paragraph::numberOfLines() const {
    checkLaidOut("numberOfLines");
    return int(impl_->lines.size());
}

std::vector<LineMetrics> Paragraph::computeLineMetrics() const {
    checkLaidOut("computeLineMetrics");
    std::vector<LineMetrics> out;
    const auto& lines = impl_->lines;
    for (size_t i = 0; i < lines.size(); ++i) {
        const LineRec& line = lines[i];
        LineMetrics m;
        m.hardBreak = line.hasBreakChar || i + 1 == lines.size();
        m.ascent = line.ascent;
        m.descent = line.descent;
        m.unscaledAscent = line.rawAscent;
        m.height = line.ascent + line.descent;
        m.width = line.contentWidthK / impl_->K;
        m.left = (line.contentLeftK + line.dxK) / impl_->K;
        m.baseline = line.baseline;
        m.lineNumber = int(i);
        m.startIndex = line.start;
        m.endIndex = line.ellipsized ? line.textEnd : line.end;
        out.push_back(m);
    }
    return out;
}

double Paragraph::maxIntrinsicWidth() const {
    checkUsable("maxIntrinsicWidth");
    if (!impl_->maxIntrinsic) impl_->computeMaxIntrinsic();
    return *impl_->maxIntrinsic;
}

double Paragraph::minIntrinsicWidth() const {
    checkUsable("minIntrinsicWidth");
    if (!impl_->minIntrinsic) impl_->computeMinIntrinsic();
    return *impl_->minIntrinsic;
}

double Paragraph::longestWordWidth() const {
    checkUsable("longestWordWidth");
    if (!impl_->longestWord) impl_->computeMaxIntrinsic();
    return *impl_->longestWord;
}

std::vector<TextBox> Paragraph::getBoxesForRange(int start, int end) const {
    checkLaidOut("getBoxesForRange");
    std::vector<TextBox> out;
    if (start < 0) start = 0;
    if (end <= start) return out;
    const double K = impl_->K;
    for (const LineRec& line : impl_->lines) {
        const int limit = line.ellipsized ? line.textEnd : line.end;
        const int from = std::max(start, line.start);
        const int to = std::min(end, limit);
        if (to <= from) continue;
        const QTextLine ql = impl_->qtLine(line);
        const QString& text = line.layout->text();
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
        struct Span {
            double left, right;
            bool ltr;
        };
        std::vector<Span> spans;
        int g = from - line.offset;
        const int stop = to - line.offset;
        while (g < stop) {
            graphemes.setPosition(g);
            int next = graphemes.toNextBoundary();
            if (next < 0 || next > stop) next = stop;
            if (text[g].unicode() != kLineSeparator) {
                const double a = ql.cursorToX(g, QTextLine::Leading);
                const double b = ql.cursorToX(g, QTextLine::Trailing);
                if (std::abs(b - a) > 1e-9) spans.push_back({std::min(a, b), std::max(a, b), a <= b});
            }
            g = next;
        }
        std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.left < y.left; });
        std::vector<Span> merged;
        for (const Span& p : spans) {
            if (!merged.empty() && merged.back().ltr == p.ltr &&
                std::abs(merged.back().right - p.left) < 0.01) {
                merged.back().right = std::max(merged.back().right, p.right);
            } else {
                merged.push_back(p);
            }
        }
        for (const Span& p : merged) {
            out.push_back({(p.left + line.dxK) / K, line.top, (p.right + line.dxK) / K,
                           line.top + line.ascent + line.descent,
                           p.ltr ? TextDirection::ltr : TextDirection::rtl});
        }
    }
    return out;
}

std::vector<TextBox> Paragraph::getBoxesForPlaceholders() const {
    checkLaidOut("getBoxesForPlaceholders");
    std::vector<TextBox> out;
    const double K = impl_->K;
    for (const LineRec& line : impl_->lines) {
        const QTextLine ql = impl_->qtLine(line);
        for (const Segment& seg : line.segments) {
            if (seg.placeholder < 0) continue;
            const PlaceholderInfo& p = impl_->placeholders[size_t(seg.placeholder)];
            const double a = ql.cursorToX(seg.from, QTextLine::Leading);
            const double b = ql.cursorToX(seg.from, QTextLine::Trailing);
            const double left = (std::min(a, b) + line.dxK) / K;
            const double top =
                line.baseline - impl_->placeholderAscent[size_t(seg.placeholder)].value_or(p.height);
            out.push_back({left, top, left + p.width, top + p.height,
                           a <= b ? TextDirection::ltr : TextDirection::rtl});
        }
    }
    return out;
}

TextPosition Paragraph::getPositionForOffset(Offset offset) const {
    checkLaidOut("getPositionForOffset");
    const auto& lines = impl_->lines;
    size_t index = lines.size() - 1;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (offset.dy < lines[i].top + lines[i].ascent + lines[i].descent) {
            index = i;
            break;
        }
    }
    const LineRec& line = lines[index];
    if (!line.hasContent && line.contentEnd == line.start && line.textEnd == line.start) {
        return {line.start, TextAffinity::downstream};
    }
    const QTextLine ql = impl_->qtLine(line);
    const double x = std::isfinite(offset.dx) ? offset.dx * impl_->K - line.dxK
                                              : (offset.dx > 0 ? kUnbounded : -kUnbounded);
    const bool rtl = impl_->pstyle.textDirection == TextDirection::rtl;
    const double contentRight = line.contentLeftK + line.contentWidthK;
    // Beyond the far end of the line's glyphs: the end of the line, trailing white space included.
    const bool pastEnd = line.hasContent && (rtl ? x <= line.contentLeftK : x >= contentRight);
    int position = pastEnd ? line.textEnd : ql.xToCursor(x, QTextLine::CursorBetweenCharacters) + line.offset;
    position = std::clamp(position, line.start, line.textEnd);
    const bool softWrapped = !line.hasBreakChar && !line.ellipsized && index + 1 < lines.size();
    if (position == line.textEnd && softWrapped) return {position, TextAffinity::upstream};
    return {position, TextAffinity::downstream};
}

Offset Paragraph::getOffsetForCaret(TextPosition position) const {
    checkLaidOut("getOffsetForCaret");
    const int offset = std::clamp(position.offset, 0, int(impl_->plain.size()));
    const LineRec* line = impl_->lineForOffset(offset, position.affinity);
    if (!line) return {};
    double xK = 0;
    if (line->hasContent || line->textEnd > line->start) {
        const int local = std::clamp(offset, line->start, line->textEnd) - line->offset;
        xK = impl_->qtLine(*line).cursorToX(local, QTextLine::Leading);
    }
    return {(xK + line->dxK) / impl_->K, line->top};
}

double Paragraph::getCaretHeight(TextPosition position) const {
    checkLaidOut("getCaretHeight");
    const LineRec* line =
        impl_->lineForOffset(std::clamp(position.offset, 0, int(impl_->plain.size())), position.affinity);
    return line ? line->ascent + line->descent : 0.0;
}

TextRange Paragraph::getWordBoundary(TextPosition position) const {
    checkUsable("getWordBoundary");
    const QString& text = impl_->plain;
    const int length = int(text.size());
    if (length == 0) return {0, 0};
    // The word segment holding the code unit at the offset (at the very end, the last one).
    const int at = std::clamp(position.offset, 0, length - 1);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, text);
    words.setPosition(at);
    int start = words.isAtBoundary() ? at : words.toPreviousBoundary();
    if (start < 0) start = 0;
    words.setPosition(at);
    int end = words.toNextBoundary();
    if (end < 0) end = length;
    return {start, end};
}

TextRange Paragraph::getLineBoundary(TextPosition position) const {
    checkLaidOut("getLineBoundary");
    const LineRec* line =
        impl_->lineForOffset(std::clamp(position.offset, 0, int(impl_->plain.size())), position.affinity);
    if (!line) return TextRange::empty();
    return {line->start, line->textEnd};
}

const QString& Paragraph::plainText() const {
    checkUsable("plainText");
    return impl_->plain;
}

std::vector<Paragraph::DrawingFont> Paragraph::fontsDrawing(int start, int end) const {
    checkLaidOut("fontsDrawing");
    std::vector<DrawingFont> out;
    for (const LineRec& line : impl_->lines) {
        const int from = std::max(start, line.start);
        const int to = std::min(end, line.textEnd);
        if (to <= from) continue;
        const QTextLayout& layout = *line.layout;
        const int localFrom = std::clamp(from - line.offset, 0, int(layout.text().size()));
        const int localTo = std::clamp(to - line.offset, localFrom, int(layout.text().size()));
        if (localTo <= localFrom) continue;
        for (const QGlyphRun& run : impl_->qtLine(line).glyphRuns(localFrom, localTo - localFrom)) {
            DrawingFont font{run.rawFont().familyName()};
            for (const quint32 glyph : run.glyphIndexes()) {
                ++font.glyphs;
                if (glyph == 0) ++font.missingGlyphs;
            }
            if (font.glyphs > 0) out.push_back(std::move(font));
        }
    }
    return out;
}

const ParagraphStyle& Paragraph::style() const {
    checkUsable("style");
    return impl_->pstyle;
}

namespace {

void drawDecorationLine(QPainter& painter, double left, double right, double y, double thickness,
                        TextDecorationStyle style, const QColor& color) {
    if (!(right > left) || !(thickness > 0)) return;
    switch (style) {
        case TextDecorationStyle::solid:
            painter.fillRect(QRectF(left, y, right - left, thickness), color);
            break;
        case TextDecorationStyle::double_:
            painter.fillRect(QRectF(left, y, right - left, thickness), color);
            painter.fillRect(QRectF(left, y + 2 * thickness, right - left, thickness), color);
            break;
        case TextDecorationStyle::dotted:
        case TextDecorationStyle::dashed: {
            QPen pen(color, thickness, style == TextDecorationStyle::dotted ? Qt::DotLine : Qt::DashLine,
                     Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(QPointF(left, y + thickness / 2), QPointF(right, y + thickness / 2));
            break;
        }
        case TextDecorationStyle::wavy: {
            const double wave = std::max(thickness * 2, 1.0);
            QPainterPath path(QPointF(left, y + thickness / 2));
            bool up = true;
            for (double x = left; x < right; x += wave) {
                const double x2 = std::min(right, x + wave);
                path.quadTo(QPointF((x + x2) / 2, y + thickness / 2 + (up ? -wave : wave)),
                            QPointF(x2, y + thickness / 2));
                up = !up;
            }
            QPen pen(color, thickness);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            painter.drawPath(path);
            break;
        }
    }
}

}  // namespace

namespace {

void paintSnapshot(QPainter& painter, const PaintData& data, Offset offset) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    const QPointF origin = offset.toQt();
    for (const auto& item : data.items) {
        if (const auto* glyphs = std::get_if<PaintItem>(&item)) {
            painter.setPen(glyphs->color);
            painter.drawGlyphRun(origin, glyphs->glyphs);
        } else {
            const auto& d = std::get<DecorationItem>(item);
            drawDecorationLine(painter, origin.x() + d.left, origin.x() + d.right, origin.y() + d.y,
                               d.thickness, d.style, d.color);
        }
    }
    painter.restore();
}

}  // namespace

void Paragraph::paint(QPainter& painter, Offset offset) const {
    checkLaidOut("paint");
    paintSnapshot(painter, *impl_->ensurePaintData(), offset);
}

void Paragraph::paint(Canvas& canvas, Offset offset) const {
    checkLaidOut("paint");
    std::shared_ptr<const PaintData> data = impl_->ensurePaintData();
    const Rect bounds = data->bounds.shift(offset);
    canvas.drawWithPainter([data, offset](QPainter& painter) { paintSnapshot(painter, *data, offset); },
                           bounds);
}

void Paragraph::dispose() {
    if (disposed_) return;
    disposed_ = true;
    impl_.reset();
}

}  // namespace ui
