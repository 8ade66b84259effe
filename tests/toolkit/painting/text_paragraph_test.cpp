// Paragraph layout over the bundled fonts: line heights with leading, line limits and ellipsis, intrinsic
// widths, alignment, baselines, placeholders, hit testing and painting.
#include <gtest/gtest.h>

// Cases name only the fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

#include <QImage>
#include <QPainter>
#include <cmath>

#include "toolkit/core/future.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/painting/font_registry.h"
#include "toolkit/painting/picture.h"
#include "toolkit/painting/text_paragraph.h"

namespace ui {
namespace {

// Red Hat Display's ascent and descent as fractions of the font size (its OS/2 metrics, 1018 and 305
// units of 1000; no line gap).
constexpr double kRhdAscent = 1.018;
constexpr double kRhdDescent = 0.305;
const QString kEllipsis = QString::fromUtf8("\u2026");

class ParagraphTest : public ::testing::Test {
protected:
    // Every test needs the bundled fonts: metrics are only deterministic with them.
    void SetUp() override { ASSERT_GT(FontRegistry::instance().ensureBundledFontsLoaded(), 0); }

    static TextStyle rhd(double size = 14) {
        return TextStyle{.fontFamily = "RedHatDisplay", .fontSize = size};
    }

    static std::unique_ptr<Paragraph> make(const QString& text, const TextStyle& style,
                                           ParagraphStyle ps = {}) {
        ParagraphBuilder b(std::move(ps));
        b.pushStyle(style);
        b.addText(text);
        return b.build();
    }
    static std::unique_ptr<Paragraph> laidOut(const QString& text, const TextStyle& style, double width,
                                              ParagraphStyle ps = {}) {
        auto p = make(text, style, std::move(ps));
        p->layout(width);
        return p;
    }
};

struct HeightCase {
    const char* name;
    std::optional<double> height;
    TextLeadingDistribution leading;
    TextHeightBehavior behavior;
    double expectedBaseline;  // of the first line
    double expectedHeight;    // of two lines
};

TEST_F(ParagraphTest, LineHeightFollowsMultiplierAndLeading) {
    const double a = kRhdAscent * 14, d = kRhdDescent * 14;  // 14.252, 4.27
    const TextHeightBehavior all{};
    const TextHeightBehavior noFirst{.applyHeightToFirstAscent = false};
    const TextHeightBehavior noLast{.applyHeightToLastDescent = false};
    const HeightCase cases[] = {
        {"natural", std::nullopt, TextLeadingDistribution::even, all, a, 2 * (a + d)},
        // Even leading: the box of h × size is centred on the glyphs (the design values 13.391 and 15.491).
        {"even 1.2", 1.2, TextLeadingDistribution::even, all, a + (16.8 - a - d) / 2, 2 * 16.8},
        {"even 1.5", 1.5, TextLeadingDistribution::even, all, a + (21 - a - d) / 2, 2 * 21},
        {"even 22/14", 22.0 / 14, TextLeadingDistribution::even, all, a + (22 - a - d) / 2, 2 * 22},
        {"proportional 1.5", 1.5, TextLeadingDistribution::proportional, all, a * 21 / (a + d), 2 * 21},
        // The font's own ascent above the first line / descent below the last one.
        {"even 1.5 first ascent off", 1.5, TextLeadingDistribution::even, noFirst, a,
         a + (21 - (a + (21 - a - d) / 2)) + 21},
        {"even 1.5 last descent off", 1.5, TextLeadingDistribution::even, noLast, a + (21 - a - d) / 2,
         21 + (a + (21 - a - d) / 2) + d},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextStyle style = rhd(14);
        style.height = c.height;
        style.leadingDistribution = c.leading;
        auto p = laidOut(QStringLiteral("Line one\nLine two"), style, kInfinity,
                         ParagraphStyle{.textHeightBehavior = c.behavior});
        ASSERT_EQ(p->numberOfLines(), 2);
        EXPECT_NEAR(p->alphabeticBaseline(), c.expectedBaseline, 1e-3);
        EXPECT_NEAR(p->height(), c.expectedHeight, 1e-3);
        const auto lines = p->computeLineMetrics();
        EXPECT_NEAR(lines[1].baseline - lines[0].baseline, lines[0].descent + lines[1].ascent, 1e-9);
    }
}

TEST_F(ParagraphTest, LineTakesTallestRunAndParagraphDefaultLeading) {
    ParagraphBuilder b(
        ParagraphStyle{.textHeightBehavior = {.leadingDistribution = TextLeadingDistribution::even}});
    b.pushStyle(rhd(14));
    b.addText(QStringLiteral("small "));
    b.pushStyle(TextStyle{.fontSize = 28, .height = 1.0});
    b.addText(QStringLiteral("BIG"));
    auto p = b.build();
    p->layout(kInfinity);
    // The 28-pixel run with height 1 and even leading: ascent a + (28 - a - d) / 2.
    const double a = kRhdAscent * 28, d = kRhdDescent * 28;
    const double bigAscent = a + (28 - a - d) / 2;
    EXPECT_NEAR(p->alphabeticBaseline(), std::max(bigAscent, kRhdAscent * 14), 1e-3);
    EXPECT_NEAR(p->height(),
                std::max(bigAscent, kRhdAscent * 14) + std::max(28 - bigAscent, kRhdDescent * 14), 1e-3);
}

TEST_F(ParagraphTest, EmptyParagraphHasOneLineOfItsStyle) {
    ParagraphBuilder b(ParagraphStyle{.textStyle = rhd(20)});
    auto p = b.build();
    p->layout(100);
    EXPECT_EQ(p->numberOfLines(), 1);
    EXPECT_NEAR(p->height(), (kRhdAscent + kRhdDescent) * 20, 1e-3);
    EXPECT_FALSE(p->didExceedMaxLines());
}

TEST_F(ParagraphTest, TrailingLineBreakMakesAnEmptyLastLine) {
    auto p = laidOut(QStringLiteral("abc\n"), rhd(), kInfinity);
    EXPECT_EQ(p->numberOfLines(), 2);
    auto crlf = laidOut(QStringLiteral("ab\r\ncd"), rhd(), kInfinity);
    EXPECT_EQ(crlf->numberOfLines(), 2);
    EXPECT_EQ(crlf->computeLineMetrics()[1].startIndex, 4);
}

TEST_F(ParagraphTest, FractionalFontSizesLayOutExactly) {
    // Qt itself only has whole-pixel sizes: 10.5 must not become 10 or 11.
    auto half = laidOut(QStringLiteral("Hello world"), rhd(10.5), kInfinity);
    auto doubled = laidOut(QStringLiteral("Hello world"), rhd(21), kInfinity);
    EXPECT_NEAR(half->maxIntrinsicWidth() * 2, doubled->maxIntrinsicWidth(), 0.02);
    EXPECT_NEAR(half->height(), (kRhdAscent + kRhdDescent) * 10.5, 1e-3);
    auto odd = laidOut(QStringLiteral("Hello world"), rhd(11.31), kInfinity);
    auto ref = laidOut(QStringLiteral("Hello world"), rhd(100), kInfinity);
    EXPECT_NEAR(odd->maxIntrinsicWidth() / (ref->maxIntrinsicWidth() * 0.1131), 1.0, 1e-3);
}

struct LimitCase {
    const char* name;
    const char* text;
    double width;
    std::optional<int> maxLines;
    bool ellipsis;
    int expectedLines;
    bool expectedExceeded;
};

TEST_F(ParagraphTest, MaxLinesAndEllipsis) {
    const LimitCase cases[] = {
        {"fits on one line", "Short", 200, 1, true, 1, false},
        {"wraps within the limit", "alpha beta gamma", 50, 3, false, 3, false},
        {"wraps past the limit", "one two three four five six seven", 80, 2, false, 2, true},
        {"ellipsis on the last line", "one two three four five six seven", 80, 2, true, 2, true},
        {"one line of a long text", "The quick brown fox jumps over the lazy dog", 100, 1, true, 1, true},
        {"hard break past the limit", "first\nsecond", 200, 1, true, 1, true},
        {"ellipsis without a limit keeps one line", "The quick brown fox jumps over the lazy dog", 100,
         std::nullopt, true, 1, true},
        {"no limit, no ellipsis", "alpha beta gamma", 50, std::nullopt, false, 3, false},
        {"narrower than the ellipsis", "Words", 2, 1, true, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ParagraphStyle ps{.maxLines = c.maxLines};
        if (c.ellipsis) ps.ellipsis = "\u2026";
        auto p = laidOut(QString::fromUtf8(c.text), rhd(14), c.width, ps);
        EXPECT_EQ(p->numberOfLines(), c.expectedLines);
        EXPECT_EQ(p->didExceedMaxLines(), c.expectedExceeded);
        EXPECT_EQ(p->plainText(), QString::fromUtf8(c.text));
        if (c.width >= 20) {
            EXPECT_LE(p->longestLine(), c.width + 1e-6);
        }
    }
}

TEST_F(ParagraphTest, EllipsizedLineIsTheTextThatFitsPlusTheEllipsis) {
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
    for (double width : {60.0, 100.0, 150.0}) {
        SCOPED_TRACE(width);
        auto p = laidOut(text, rhd(14), width, ParagraphStyle{.maxLines = 1, .ellipsis = "\u2026"});
        const auto line = p->computeLineMetrics().at(0);
        const int cut = line.endIndex;
        ASSERT_GT(cut, 0);
        ASSERT_LT(cut, text.size());
        EXPECT_FALSE(text[cut - 1].isSpace());
        // The same glyphs laid out on their own have the width of the ellipsized line ...
        auto alone = laidOut(text.left(cut) + kEllipsis, rhd(14), kInfinity);
        EXPECT_NEAR(line.width, alone->longestLine(), 1e-3);
        EXPECT_LE(line.width, width);
        // ... and one more character would not have fitted (a word is cut rather than dropped whole).
        QString longer = text.left(cut + 1);
        while (longer.endsWith(' ')) longer = text.left(longer.size() + 1);
        auto more = laidOut(longer + kEllipsis, rhd(14), kInfinity);
        EXPECT_GT(more->longestLine(), width);
        auto wrapped = laidOut(text, rhd(14), width);
        EXPECT_GE(cut, wrapped->computeLineMetrics().at(0).endIndex - 1);
    }
}

TEST_F(ParagraphTest, EllipsisInRightToLeftTextSitsAtTheLeft) {
    const QString hebrew = QString::fromUtf8(
        "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd \u05d2\u05d3\u05d5\u05dc "
        "\u05de\u05d0\u05d5\u05d3 \u05de\u05d0\u05d5\u05d3");
    auto p =
        laidOut(hebrew, rhd(14), 80,
                ParagraphStyle{.textDirection = TextDirection::rtl, .maxLines = 1, .ellipsis = "\u2026"});
    EXPECT_TRUE(p->didExceedMaxLines());
    const auto line = p->computeLineMetrics().at(0);
    // Start alignment in right-to-left text: the line ends at the right edge.
    EXPECT_NEAR(line.left + line.width, 80, 1e-3);
    // The first character is at the right; the left end is the ellipsis, not text.
    const auto first = p->getBoxesForRange(0, 1);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_NEAR(first[0].right, 80, 1e-3);
    const auto kept = p->getBoxesForRange(0, line.endIndex);
    double leftmostText = 1e9;
    for (const auto& b : kept) leftmostText = std::min(leftmostText, b.left);
    EXPECT_GT(leftmostText, line.left + 1);
}

TEST_F(ParagraphTest, IntrinsicWidthsAgreeWithLayoutAtThoseWidths) {
    const char* texts[] = {
        "The quick brown fox jumps over the lazy dog",
        "Supercalifragilistic is long, a b",
        "first line\nsecond, longer line",
        "x",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto p = make(QString::fromUtf8(text), rhd(14));
        const double maxW = p->maxIntrinsicWidth();
        const double minW = p->minIntrinsicWidth();
        EXPECT_LE(minW, maxW + 1e-9);
        const int hardLines = int(QString::fromUtf8(text).count('\n')) + 1;

        p->layout(maxW);
        EXPECT_EQ(p->numberOfLines(), hardLines);
        EXPECT_FALSE(p->didSoftWrap());
        EXPECT_NEAR(p->longestLine(), maxW, 1e-6);

        p->layout(minW);
        // No word is broken: every line starts at the text start, after a space or after a break.
        const QString plain = p->plainText();
        for (const auto& line : p->computeLineMetrics()) {
            EXPECT_TRUE(line.startIndex == 0 || plain[line.startIndex - 1].isSpace() ||
                        plain[line.startIndex - 1] == '\n')
                << "line starts at " << line.startIndex;
            EXPECT_LE(line.width, minW + 1e-6);
        }
        if (QString::fromUtf8(text).size() > 1) {
            // Any narrower and the widest word breaks.
            p->layout(minW - 1);
            bool broken = false;
            for (const auto& line : p->computeLineMetrics()) {
                if (line.startIndex > 0 && !plain[line.startIndex - 1].isSpace() &&
                    plain[line.startIndex - 1] != '\n') {
                    broken = true;
                }
            }
            EXPECT_TRUE(broken);
        }
    }
}

TEST_F(ParagraphTest, IntrinsicQueriesLeaveTheCurrentLayoutAlone) {
    auto p = laidOut(QStringLiteral("one two three four five six"), rhd(14), 70);
    const auto before = p->computeLineMetrics();
    const auto boxesBefore = p->getBoxesForRange(0, 27);
    EXPECT_GT(p->maxIntrinsicWidth(), 70);
    EXPECT_GT(p->minIntrinsicWidth(), 0);
    EXPECT_EQ(p->computeLineMetrics(), before);
    EXPECT_EQ(p->getBoxesForRange(0, 27), boxesBefore);
}

TEST_F(ParagraphTest, ZeroWidthSpaceAllowsABreakAndWordJoinerForbidsOne) {
    // A long path with breaks offered after each "/" wraps there; a word joiner keeps its neighbours
    // together. Wide enough for "aaaabbbb" and for "x aaaa", too narrow for "x aaaabbbb".
    const double prefix = laidOut(QStringLiteral("x aaaa"), rhd(14), kInfinity)->maxIntrinsicWidth();
    const double word = laidOut(QStringLiteral("aaaabbbb"), rhd(14), kInfinity)->maxIntrinsicWidth();
    const double whole = laidOut(QStringLiteral("x aaaabbbb"), rhd(14), kInfinity)->maxIntrinsicWidth();
    const double width = std::max(prefix, word) + 1;
    ASSERT_LT(width, whole);
    auto zwsp = laidOut(QString::fromUtf8("x aaaa\u200Bbbbb"), rhd(14), width);
    ASSERT_EQ(zwsp->numberOfLines(), 2);
    EXPECT_EQ(zwsp->computeLineMetrics()[1].startIndex, 7);
    auto joiner = laidOut(QString::fromUtf8("x aaaa\u2060bbbb"), rhd(14), width);
    ASSERT_EQ(joiner->numberOfLines(), 2);
    EXPECT_EQ(joiner->computeLineMetrics()[1].startIndex, 2);
}

TEST_F(ParagraphTest, LongestWordIsTheWidestWhiteSpaceSeparatedWord) {
    auto p = make(QStringLiteral("a wonderful day"), rhd(14));
    auto word = laidOut(QStringLiteral("wonderful"), rhd(14), kInfinity);
    EXPECT_NEAR(p->longestWordWidth(), word->maxIntrinsicWidth(), 1e-6);
    // A hyphen is a break opportunity but not a word separator.
    auto hyphen = make(QStringLiteral("well-known"), rhd(14));
    EXPECT_GT(hyphen->longestWordWidth(), hyphen->minIntrinsicWidth());
}

struct AlignCase {
    TextAlign align;
    TextDirection direction;
    const char* expected;  // "left", "right" or "center"
};

TEST_F(ParagraphTest, AlignmentStartAndEndFollowTheDirection) {
    const AlignCase cases[] = {
        {TextAlign::start, TextDirection::ltr, "left"},    {TextAlign::start, TextDirection::rtl, "right"},
        {TextAlign::end, TextDirection::ltr, "right"},     {TextAlign::end, TextDirection::rtl, "left"},
        {TextAlign::left, TextDirection::rtl, "left"},     {TextAlign::right, TextDirection::ltr, "right"},
        {TextAlign::center, TextDirection::rtl, "center"}, {TextAlign::justify, TextDirection::rtl, "right"},
    };
    const QString texts[] = {QStringLiteral("abc def "),
                             QString::fromUtf8("\u05d0\u05d1\u05d2 \u05d3\u05d4")};
    for (const auto& c : cases) {
        for (const auto& text : texts) {
            SCOPED_TRACE(std::string(c.expected) + " " + text.toStdString() +
                         (c.direction == TextDirection::rtl ? " rtl" : " ltr"));
            auto p = laidOut(text, rhd(14), 200,
                             ParagraphStyle{.textAlign = c.align, .textDirection = c.direction});
            const auto line = p->computeLineMetrics().at(0);
            ASSERT_GT(line.width, 10);
            // Trailing white space does not count for the alignment.
            const std::string expected = c.expected;
            const double anchor = expected == "left"    ? line.left
                                  : expected == "right" ? line.left + line.width
                                                        : line.left + line.width / 2;
            EXPECT_NEAR(anchor, expected == "left" ? 0 : expected == "right" ? 200 : 100, 1e-3);
            // The glyph boxes agree with the line metrics.
            const auto boxes = p->getBoxesForRange(0, int(text.trimmed().size()));
            double l = 1e9, r = -1e9;
            for (const auto& b : boxes) {
                l = std::min(l, b.left);
                r = std::max(r, b.right);
            }
            EXPECT_NEAR(l, line.left, 1e-3);
            EXPECT_NEAR(r, line.left + line.width, 1e-3);
        }
    }
}

TEST_F(ParagraphTest, JustifiedLinesFillTheWidthExceptTheLast) {
    auto p = laidOut(QStringLiteral("aa bb cc dd ee ff gg hh ii jj kk"), rhd(14), 90,
                     ParagraphStyle{.textAlign = TextAlign::justify});
    const auto lines = p->computeLineMetrics();
    ASSERT_GE(lines.size(), 2u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_NEAR(lines[i].left + lines[i].width, 90, 0.5);
    // The last line keeps its natural width, at the start.
    EXPECT_NEAR(lines.back().left, 0, 1e-3);
    const QString plain = p->plainText();
    const QString lastText = plain.mid(lines.back().startIndex);
    EXPECT_NEAR(lines.back().width, laidOut(lastText, rhd(14), kInfinity)->longestLine(), 1e-3);
}

TEST_F(ParagraphTest, BaselinesOfTheFirstLine) {
    auto p = laidOut(QStringLiteral("Baseline\nsecond"), rhd(20), kInfinity);
    EXPECT_NEAR(p->alphabeticBaseline(), kRhdAscent * 20, 1e-3);
    EXPECT_NEAR(p->ideographicBaseline(), (kRhdAscent + kRhdDescent) * 20, 1e-3);
    // The baseline does not depend on the width or on later lines.
    p->layout(30);
    EXPECT_NEAR(p->alphabeticBaseline(), kRhdAscent * 20, 1e-3);
}

TEST_F(ParagraphTest, PlaceholdersTakeTheirWidthAndShapeTheLine) {
    struct Case {
        PlaceholderAlignment alignment;
        double expectedTopFromBaseline;  // top of the box minus the baseline
    };
    const double a = kRhdAscent * 14, d = kRhdDescent * 14;
    const Case cases[] = {
        {PlaceholderAlignment::baseline, -30},    {PlaceholderAlignment::aboveBaseline, -40},
        {PlaceholderAlignment::belowBaseline, 0}, {PlaceholderAlignment::top, -a},
        {PlaceholderAlignment::bottom, d - 40},   {PlaceholderAlignment::middle, -((a - d) / 2 + 20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        ParagraphBuilder b;
        b.pushStyle(rhd(14));
        b.addText(QStringLiteral("ab"));
        b.addPlaceholder(25, 40, c.alignment, 30.0);
        b.addText(QStringLiteral("cd"));
        auto p = b.build();
        p->layout(kInfinity);
        EXPECT_EQ(p->plainText(), QString::fromUtf8("ab\uFFFCcd"));
        const auto boxes = p->getBoxesForPlaceholders();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NEAR(boxes[0].right - boxes[0].left, 25, 1e-3);
        EXPECT_NEAR(boxes[0].bottom - boxes[0].top, 40, 1e-3);
        EXPECT_NEAR(boxes[0].top - p->alphabeticBaseline(), c.expectedTopFromBaseline, 1e-3);
        // The box sits between "b" and "c", and the line is tall enough for it.
        const auto b1 = p->getBoxesForRange(1, 2).at(0);
        const auto c1 = p->getBoxesForRange(3, 4).at(0);
        EXPECT_NEAR(boxes[0].left, b1.right, 1e-3);
        EXPECT_NEAR(c1.left, boxes[0].right, 1e-3);
        EXPECT_LE(-1e-3, boxes[0].top);
        EXPECT_LE(boxes[0].bottom, p->height() + 1e-3);
    }
}

TEST_F(ParagraphTest, PlaceholderLeftOutByTheLineLimitHasNoBox) {
    ParagraphBuilder b(ParagraphStyle{.maxLines = 1});
    b.pushStyle(rhd(14));
    b.addText(QStringLiteral("first\n"));
    b.addPlaceholder(10, 10, PlaceholderAlignment::bottom);
    auto p = b.build();
    p->layout(200);
    EXPECT_TRUE(p->getBoxesForPlaceholders().empty());
}

TEST_F(ParagraphTest, PositionsAndBoxesForHitTesting) {
    auto p = laidOut(QStringLiteral("hello world again"), rhd(14), 60);
    const auto lines = p->computeLineMetrics();
    ASSERT_GE(lines.size(), 2u);
    // Past the end of a wrapped line: its end, upstream.
    const TextPosition endOfFirst = p->getPositionForOffset({500, lines[0].baseline});
    EXPECT_EQ(endOfFirst.offset, lines[1].startIndex);
    EXPECT_EQ(endOfFirst.affinity, TextAffinity::upstream);
    // Before the start of the second line: its start.
    EXPECT_EQ(p->getPositionForOffset({-5, lines[1].baseline}).offset, lines[1].startIndex);
    // Above and below the text.
    EXPECT_EQ(p->getPositionForOffset({-5, -100}).offset, 0);
    EXPECT_EQ(p->getPositionForOffset({1000, 1000}).offset, 17);
    // A point inside the box of a character maps to one of its edges.
    const auto e = p->getBoxesForRange(1, 2).at(0);
    const int hit = p->getPositionForOffset({e.left + 1, (e.top + e.bottom) / 2}).offset;
    EXPECT_EQ(hit, 1);
    // Carets: the same offset is on the first line upstream and on the second downstream.
    const Offset up = p->getOffsetForCaret({lines[1].startIndex, TextAffinity::upstream});
    const Offset down = p->getOffsetForCaret({lines[1].startIndex, TextAffinity::downstream});
    EXPECT_NEAR(up.dy, 0, 1e-9);
    EXPECT_NEAR(down.dy, lines[1].baseline - lines[1].ascent, 1e-9);
    EXPECT_NEAR(down.dx, 0, 1e-3);
    EXPECT_NEAR(p->getCaretHeight({0}), lines[0].height, 1e-9);
    // Boxes over two lines: one per line.
    const auto boxes = p->getBoxesForRange(0, 17);
    EXPECT_EQ(boxes.size(), lines.size());
    EXPECT_EQ(p->getWordBoundary({7}), (TextRange{6, 11}));
    EXPECT_EQ(p->getLineBoundary({0}), (TextRange{0, lines[0].endIndex}));
}

TEST_F(ParagraphTest, MixedDirectionRangeGivesOneBoxPerRun) {
    const QString text = QString::fromUtf8("ab \u05d0\u05d1\u05d2 cd");
    auto p = laidOut(text, rhd(14), kInfinity);
    const auto boxes = p->getBoxesForRange(0, int(text.size()));
    ASSERT_GE(boxes.size(), 2u);
    bool sawRtl = false;
    for (const auto& b : boxes) sawRtl = sawRtl || b.direction == TextDirection::rtl;
    EXPECT_TRUE(sawRtl);
}

TEST_F(ParagraphTest, TabularFiguresGiveEveryDigitTheSameAdvance) {
    TextStyle tabular = rhd(16);
    tabular.fontFeatures = std::vector<FontFeature>{FontFeature::tabularFigures()};
    const QString digits[] = {QStringLiteral("1111"), QStringLiteral("0000"), QStringLiteral("4747"),
                              QStringLiteral("1.11"), QStringLiteral("0.00")};
    std::vector<double> widths;
    for (const auto& d : digits) widths.push_back(laidOut(d, tabular, kInfinity)->maxIntrinsicWidth());
    EXPECT_NEAR(widths[0], widths[1], 1e-3);
    EXPECT_NEAR(widths[0], widths[2], 1e-3);
    EXPECT_NEAR(widths[3], widths[4], 1e-3);
    // Each digit cell is as wide as the widest proportional digit.
    double widest = 0;
    for (char c = '0'; c <= '9'; ++c)
        widest = std::max(widest, laidOut(QString(QChar(c)), rhd(16), kInfinity)->maxIntrinsicWidth());
    EXPECT_NEAR(widths[0], 4 * widest, 1e-3);
}

TEST_F(ParagraphTest, LetterAndWordSpacingWiden) {
    const double plain = laidOut(QStringLiteral("ab cd"), rhd(14), kInfinity)->maxIntrinsicWidth();
    TextStyle spaced = rhd(14);
    spaced.letterSpacing = 2;
    EXPECT_NEAR(laidOut(QStringLiteral("ab cd"), spaced, kInfinity)->maxIntrinsicWidth(), plain + 5 * 2,
                1e-3);
    TextStyle words = rhd(14);
    words.wordSpacing = 7;
    EXPECT_NEAR(laidOut(QStringLiteral("ab cd"), words, kInfinity)->maxIntrinsicWidth(), plain + 7, 1e-3);
}

TEST_F(ParagraphTest, TextScalerScalesFontSizes) {
    auto p = laidOut(QStringLiteral("Scaled"), rhd(10), kInfinity,
                     ParagraphStyle{.textScaler = TextScaler::linear(1.5)});
    auto ref = laidOut(QStringLiteral("Scaled"), rhd(15), kInfinity);
    EXPECT_NEAR(p->maxIntrinsicWidth(), ref->maxIntrinsicWidth(), 1e-6);
    EXPECT_NEAR(p->height(), ref->height(), 1e-6);
}

TEST_F(ParagraphTest, UseAfterDisposeThrows) {
    auto p = laidOut(QStringLiteral("gone"), rhd(), 100);
    p->dispose();
    EXPECT_TRUE(p->debugDisposed());
    EXPECT_THROW(p->layout(50), StateError);
    EXPECT_THROW(p->height(), StateError);
    EXPECT_THROW(p->plainText(), StateError);
    p->dispose();  // twice is harmless
}

TEST_F(ParagraphTest, QueriesBeforeLayoutThrow) {
    auto p = make(QStringLiteral("early"), rhd());
    EXPECT_THROW(p->height(), StateError);
    EXPECT_GT(p->maxIntrinsicWidth(), 0);  // intrinsic widths do not need a layout
}

// --- Painting ---

QImage render(const Paragraph& p, QSize size, Offset at = {}) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    p.paint(painter, at);
    painter.end();
    return image;
}

// The bounding box of the non-white pixels.
QRect inkBounds(const QImage& image) {
    QRect r;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) r = r.united(QRect(x, y, 1, 1));
        }
    }
    return r;
}

TEST_F(ParagraphTest, PaintsGlyphsWithinTheLineAtTheOffset) {
    TextStyle style = rhd(20);
    style.color = Color(0xFF000000);
    auto p = laidOut(QStringLiteral("Hxg"), style, kInfinity);
    const QRect ink = inkBounds(render(*p, QSize(120, 60), {10, 5}));
    ASSERT_FALSE(ink.isEmpty());
    const auto line = p->computeLineMetrics().at(0);
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 10 + line.width + 1);
    // Capital H reaches near the cap height above the baseline; g descends below it.
    const double baseline = 5 + p->alphabeticBaseline();
    EXPECT_LT(ink.top(), baseline - 10);
    EXPECT_GT(ink.bottom(), baseline + 2);
    EXPECT_LE(ink.bottom(), 5 + p->height() + 1);
}

TEST_F(ParagraphTest, PaintsTheColourAndLeavesPlaceholdersEmpty) {
    ParagraphBuilder b;
    b.pushStyle(TextStyle{.color = Color(0xFFFF0000), .fontFamily = "RedHatDisplay", .fontSize = 20});
    b.addText(QStringLiteral("II"));
    b.addPlaceholder(40, 20, PlaceholderAlignment::bottom);
    b.addText(QStringLiteral("II"));
    auto p = b.build();
    p->layout(kInfinity);
    const QImage image = render(*p, QSize(200, 40));
    const auto box = p->getBoxesForPlaceholders().at(0);
    bool red = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) red = true;
            if (x > box.left + 1 && x < box.right - 1) {
                EXPECT_EQ(image.pixel(x, y), qRgb(255, 255, 255));
            }
        }
    }
    EXPECT_TRUE(red);
}

TEST_F(ParagraphTest, RecordedPaintingOutlivesTheParagraph) {
    TextStyle style = rhd(20);
    style.color = Color(0xFF000000);
    auto p = laidOut(QStringLiteral("Kept"), style, kInfinity);
    const QImage direct = render(*p, QSize(80, 40), {4, 6});

    PictureRecorder recorder;
    {
        Canvas canvas(recorder, Rect::fromLTWH(0, 0, 80, 40));
        p->paint(canvas, {4, 6});
    }
    PicturePtr picture = recorder.endRecording();
    // Laid out again and then disposed: the recording still draws what was laid out when it was made.
    p->layout(10);
    p->dispose();
    QImage replayed(80, 40, QImage::Format_ARGB32_Premultiplied);
    replayed.fill(Qt::white);
    {
        QPainter painter(&replayed);
        Canvas canvas(painter);
        canvas.drawPicture(picture);
    }
    EXPECT_EQ(inkBounds(replayed), inkBounds(direct));
}

TEST_F(ParagraphTest, UnderlineIsDrawnBelowTheBaselineInItsColour) {
    TextStyle style = rhd(20);
    style.color = Color(0xFFFFFFFF);  // invisible glyphs: only the decoration shows
    style.decoration = TextDecoration::underline();
    style.decorationColor = Color(0xFF0000FF);
    auto p = laidOut(QStringLiteral("under"), style, kInfinity);
    const QImage image = render(*p, QSize(100, 40));
    const QRect ink = inkBounds(image);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.top(), p->alphabeticBaseline());
    EXPECT_NEAR(ink.width(), p->longestLine(), 2);
    EXPECT_EQ(image.pixelColor(ink.center()).blue(), 255);
}

}  // namespace
}  // namespace ui
