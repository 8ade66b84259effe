// TextPainter: width basis, alignment inside its own width, rounded intrinsic widths, anchored painting,
// relayout rules and disposal.
#include "toolkit/painting/text_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "toolkit/core/future.h"
#include "toolkit/painting/font_registry.h"

// Cases name only the fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ui {
namespace {

class TextPainterTest : public ::testing::Test {
protected:
    // Every test needs the bundled fonts: metrics are only deterministic with them.
    void SetUp() override { ASSERT_GT(FontRegistry::instance().ensureBundledFontsLoaded(), 0); }

    static InlineSpanPtr span(const std::string& text, double size = 14) {
        return TextSpan::make(
            {.text = text, .style = TextStyle{.fontFamily = "RedHatDisplay", .fontSize = size}});
    }
};

TEST_F(TextPainterTest, WidthBasisTable) {
    struct Case {
        const char* name;
        const char* text;
        TextWidthBasis basis;
        double minWidth;
        double maxWidth;
        const char* expected;  // "oneLine", "max", "min" or "longest"
    };
    const Case cases[] = {
        {"short text, parent", "Short", TextWidthBasis::parent, 0, 300, "oneLine"},
        {"short text, tight", "Short", TextWidthBasis::parent, 300, 300, "max"},
        {"wrapping text, parent", "A rather long text that has to wrap", TextWidthBasis::parent, 0, 100,
         "max"},
        {"wrapping text, longest line", "A rather long text that has to wrap", TextWidthBasis::longestLine, 0,
         100, "longest"},
        {"unbounded", "Short", TextWidthBasis::parent, 0, kInfinity, "oneLine"},
        {"at least the minimum", "x", TextWidthBasis::parent, 50, 300, "min"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextPainter painter({.text = span(c.text), .textWidthBasis = c.basis});
        painter.layout(c.minWidth, c.maxWidth);
        const std::string e = c.expected;
        double expected = 0;
        if (e == "oneLine") expected = painter.maxIntrinsicWidth();
        if (e == "max") expected = c.maxWidth;
        if (e == "min") expected = c.minWidth;
        if (e == "longest") expected = painter.paragraph()->longestLine();
        EXPECT_DOUBLE_EQ(painter.width(), expected);
        EXPECT_LE(painter.width(), c.maxWidth);
    }
}

TEST_F(TextPainterTest, IntrinsicWidthsAreWholePixelsAndFitAtThatWidth) {
    TextPainter painter({.text = span("Intrinsic widths, rounded up", 13)});
    painter.layout();
    const double maxW = painter.maxIntrinsicWidth();
    const double minW = painter.minIntrinsicWidth();
    EXPECT_EQ(maxW, std::ceil(maxW));
    EXPECT_EQ(minW, std::ceil(minW));
    EXPECT_GE(maxW, painter.paragraph()->maxIntrinsicWidth());
    painter.layout(0, maxW);
    EXPECT_EQ(painter.computeLineMetrics().size(), 1u);
    EXPECT_FALSE(painter.didExceedMaxLines());
}

TEST_F(TextPainterTest, AlignedTextInAnUnboundedWidthUsesItsOwnWidth) {
    for (TextAlign align : {TextAlign::right, TextAlign::center, TextAlign::end}) {
        SCOPED_TRACE(int(align));
        TextPainter painter({.text = span("one\nlonger line"), .textAlign = align});
        painter.layout(0, kInfinity);
        EXPECT_TRUE(std::isfinite(painter.width()));
        EXPECT_DOUBLE_EQ(painter.width(), painter.maxIntrinsicWidth());
        const auto lines = painter.computeLineMetrics();
        ASSERT_EQ(lines.size(), 2u);
        const double anchor0 =
            align == TextAlign::center ? lines[0].left + lines[0].width / 2 : lines[0].left + lines[0].width;
        const double anchor1 =
            align == TextAlign::center ? lines[1].left + lines[1].width / 2 : lines[1].left + lines[1].width;
        EXPECT_NEAR(anchor0, anchor1, 1e-3);
        EXPECT_LE(lines[1].left + lines[1].width, painter.width() + 1e-6);
        EXPECT_GE(lines[0].left, 0);
    }
}

TEST_F(TextPainterTest, RightToLeftStartAlignsToTheRightOfItsBox) {
    TextPainter painter({.text = span("abc"), .textDirection = TextDirection::rtl});
    painter.layout(200, 200);
    const auto line = painter.computeLineMetrics().at(0);
    EXPECT_NEAR(line.left + line.width, 200, 1e-3);
    // A caret at the start of right-to-left text is at the right.
    TextPainter hebrew({.text = span("\u05d0\u05d1\u05d2"), .textDirection = TextDirection::rtl});
    hebrew.layout(200, 200);
    EXPECT_NEAR(hebrew.getOffsetForCaret({0}).dx, 200, 1e-3);
    EXPECT_LT(hebrew.getOffsetForCaret({3}).dx, 190);
    // An empty right-to-left text puts its caret at the right edge too.
    TextPainter empty({.text = span(""), .textDirection = TextDirection::rtl});
    empty.layout(200, 200);
    EXPECT_NEAR(empty.getOffsetForCaret({0}).dx, 200, 1e-3);
}

TEST_F(TextPainterTest, HitTestingUsesThePainterCoordinates) {
    TextPainter painter({.text = span("centred"), .textAlign = TextAlign::center});
    painter.layout(0, 300);
    // Parent basis: the painter is as wide as the text (rounded up), and the text is centred in it.
    const auto own = painter.computeLineMetrics().at(0);
    EXPECT_NEAR(own.left, (painter.width() - own.width) / 2, 1e-3);
    EXPECT_LT(own.left, 1);
    painter.layout(300, 300);
    const auto line = painter.computeLineMetrics().at(0);
    EXPECT_NEAR(line.left + line.width / 2, 150, 1e-3);
    const auto box = painter.getBoxesForSelection({0, 1}).at(0);
    EXPECT_NEAR(box.left, line.left, 1e-3);
    EXPECT_EQ(painter.getPositionForOffset({box.left + 0.5, 5}).offset, 0);
    EXPECT_EQ(painter.getPositionForOffset({box.right - 0.5, 5}).offset, 1);
}

TEST_F(TextPainterTest, AnchoredOriginPutsTheBaselineOnThePoint) {
    TextPainter painter({.text = span("42", 8)});
    painter.layout();
    const double w = painter.width();
    const double baseline = painter.computeDistanceToActualBaseline(TextBaseline::alphabetic);
    const Offset centre = painter.anchoredOrigin({100, 50}, TextAnchor::center);
    EXPECT_DOUBLE_EQ(centre.dx, 100 - w / 2);
    EXPECT_DOUBLE_EQ(centre.dy, 50 - baseline);
    EXPECT_DOUBLE_EQ(painter.anchoredOrigin({100, 50}, TextAnchor::left).dx, 100);
    EXPECT_DOUBLE_EQ(painter.anchoredOrigin({100, 50}, TextAnchor::right).dx, 100 - w);

    // Painted: the ink of "42" is centred on x 100 and stands on y 50.
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter p(&image);
    painter.paintAnchored(p, {100, 50});
    p.end();
    int left = 200, right = -1, bottom = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(right, 0);
    EXPECT_NEAR((left + right + 1) / 2.0, 100, 1.5);
    EXPECT_NEAR(bottom + 1, 50, 1.0);
}

TEST_F(TextPainterTest, ScalerMaxLinesAndEllipsisReachTheParagraph) {
    TextPainter painter({.text = span("one two three four five six seven eight"),
                         .textScaler = TextScaler::linear(2),
                         .maxLines = 1,
                         .ellipsis = "\u2026"});
    painter.layout(0, 150);
    EXPECT_TRUE(painter.didExceedMaxLines());
    EXPECT_EQ(painter.computeLineMetrics().size(), 1u);
    EXPECT_NEAR(painter.height(), (1.018 + 0.305) * 28, 1e-3);
    // Changing an option lays out again.
    painter.setMaxLines(std::nullopt);
    painter.setEllipsis(std::nullopt);
    painter.layout(0, 150);
    EXPECT_FALSE(painter.didExceedMaxLines());
    EXPECT_GT(painter.computeLineMetrics().size(), 1u);
}

TEST_F(TextPainterTest, MetadataChangeKeepsTheLayoutButAStyleChangeDoesNot) {
    TextPainter painter({.text = span("same")});
    painter.layout(0, 100);
    const Paragraph* before = painter.paragraph();
    painter.setText(TextSpan::make({.text = "same",
                                    .style = TextStyle{.fontFamily = "RedHatDisplay", .fontSize = 14},
                                    .semanticsLabel = "label"}));
    EXPECT_EQ(painter.paragraph(), before);
    EXPECT_NO_THROW(painter.width());
    painter.setText(span("same", 20));
    EXPECT_THROW(painter.width(), StateError);  // needs layout again
    painter.layout(0, 100);
    EXPECT_NE(painter.paragraph(), nullptr);
}

TEST_F(TextPainterTest, PreferredLineHeightAndPlaceholders) {
    TextPainter painter(
        {.text =
             TextSpan::make({.children = {PlaceholderSpan::make({.alignment = PlaceholderAlignment::middle})},
                             .style = TextStyle{.fontFamily = "RedHatDisplay", .fontSize = 10}})});
    EXPECT_NEAR(painter.preferredLineHeight(), (1.018 + 0.305) * 10, 1e-3);
    painter.setPlaceholderDimensions({PlaceholderDimensions{.size = {24, 24}}});
    painter.layout();
    EXPECT_EQ(painter.plainText(), "\xEF\xBF\xBC");
    const auto boxes = painter.inlinePlaceholderBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NEAR(boxes[0].bottom - boxes[0].top, 24, 1e-3);
    EXPECT_GE(painter.height(), 24 - 1e-3);
}

TEST_F(TextPainterTest, DisposeReleasesThePainter) {
    TextPainter painter({.text = span("bye")});
    painter.layout();
    painter.dispose();
    EXPECT_TRUE(painter.debugDisposed());
    EXPECT_EQ(painter.paragraph(), nullptr);
    EXPECT_THROW(painter.layout(), StateError);
    EXPECT_THROW(painter.width(), StateError);
}

}  // namespace
}  // namespace ui
