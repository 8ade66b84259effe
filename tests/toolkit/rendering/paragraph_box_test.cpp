// RenderParagraph: dry layout and intrinsic sizes agree with real layout, overflow handling (clip,
// ellipsis, fade, visible), line limits, the text scaler, baselines and which changes relayout.
#include "toolkit/rendering/paragraph_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "toolkit/painting/font_registry.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/render_test_support.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/rendering/shifted_box.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace ui;

namespace {

const char* const kLong = "The quick brown fox jumps over the lazy dog near the river bank";

InlineSpanPtr span(const std::string& text, double size = 14, Color color = Color::black()) {
    return TextSpan::make(
        {.text = text, .style = TextStyle{.color = color, .fontFamily = "RedHatDisplay", .fontSize = size}});
}

class RenderParagraphTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_GT(FontRegistry::instance().ensureBundledFontsLoaded(), 0); }

    // A paragraph laid out once under `c` directly (no parent).
    static std::shared_ptr<RenderParagraph> laidOut(RenderParagraphOptions o, const BoxConstraints& c) {
        auto p = std::make_shared<RenderParagraph>(std::move(o));
        p->layout(c, true);
        return p;
    }
};

// Dry layout and dry baselines run the shared routine on a second painter: they must match a real
// layout under the same constraints, whatever the options.
TEST_F(RenderParagraphTest, DryLayoutAndBaselineMatchRealLayout) {
    struct Case {
        const char* name;
        RenderParagraphOptions options;
        BoxConstraints constraints;
    };
    const Case cases[] = {
        {"short, loose", {.text = span("Hello")}, BoxConstraints{0, 300, 0, 300}},
        {"wraps in a narrow box", {.text = span(kLong)}, BoxConstraints{0, 120, 0, 1000}},
        {"tight width", {.text = span("Hi")}, BoxConstraints::tight({200, 40})},
        {"unbounded", {.text = span(kLong)}, BoxConstraints{}},
        {"no soft wrap", {.text = span(kLong), .softWrap = false}, BoxConstraints{0, 120, 0, 1000}},
        {"two lines at most", {.text = span(kLong), .maxLines = 2}, BoxConstraints{0, 120, 0, 1000}},
        {"ellipsis",
         {.text = span(kLong), .overflow = TextOverflow::ellipsis},
         BoxConstraints{0, 120, 0, 1000}},
        {"scaled",
         {.text = span(kLong), .textScaler = TextScaler::linear(1.5)},
         BoxConstraints{0, 150, 0, 1000}},
        {"centred, rtl",
         {.text = span(kLong), .textAlign = TextAlign::center, .textDirection = TextDirection::rtl},
         BoxConstraints{0, 150, 0, 1000}},
        {"height limited", {.text = span(kLong)}, BoxConstraints{0, 100, 0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = std::make_shared<RenderParagraph>(c.options);
        const Size dry = p->getDryLayout(c.constraints);
        const auto dryBaseline = p->getDryBaseline(c.constraints, TextBaseline::alphabetic);
        p->layout(c.constraints, true);
        EXPECT_EQ(dry, p->size());
        ASSERT_TRUE(dryBaseline.has_value());
        EXPECT_DOUBLE_EQ(*dryBaseline, *p->getDistanceToActualBaseline(TextBaseline::alphabetic));
        // Measuring after layout must not disturb what layout computed.
        p->getDryLayout(BoxConstraints{0, 10, 0, 10});
        p->getMaxIntrinsicWidth(kInfinity);
        EXPECT_EQ(p->textPainter().size(), p->textSize());
    }
}

TEST_F(RenderParagraphTest, IntrinsicWidthsBoundTheLayout) {
    auto p = std::make_shared<RenderParagraph>(RenderParagraphOptions{.text = span(kLong)});
    const double minW = p->getMinIntrinsicWidth(kInfinity);
    const double maxW = p->getMaxIntrinsicWidth(kInfinity);
    EXPECT_GT(minW, 0);
    EXPECT_LT(minW, maxW);

    // At its max intrinsic width the text fits on one line; at the min it still wraps at words only.
    p->layout(BoxConstraints{0, maxW, 0, kInfinity}, true);
    EXPECT_EQ(p->textPainter().computeLineMetrics().size(), 1u);
    const double oneLineHeight = p->size().height;
    EXPECT_DOUBLE_EQ(p->getMinIntrinsicHeight(maxW), oneLineHeight);

    p->layout(BoxConstraints{0, minW, 0, kInfinity}, true);
    EXPECT_FALSE(p->hasVisualOverflow());
    EXPECT_GT(p->size().height, oneLineHeight * 3);
    EXPECT_DOUBLE_EQ(p->getMaxIntrinsicHeight(minW), p->size().height);
}

TEST_F(RenderParagraphTest, OverflowTable) {
    struct Case {
        const char* name;
        RenderParagraphOptions options;
        BoxConstraints constraints;
        bool exceedsMaxLines;
        bool visualOverflow;
        int lines;
    };
    const Case cases[] = {
        {"fits", {.text = span("Short")}, BoxConstraints{0, 300, 0, 300}, false, false, 1},
        {"wraps without overflow", {.text = span(kLong)}, BoxConstraints{0, 150, 0, 1000}, false, false, -1},
        {"maxLines cuts",
         {.text = span(kLong), .maxLines = 2},
         BoxConstraints{0, 150, 0, 1000},
         true,
         true,
         2},
        {"ellipsis limits to one line",
         {.text = span(kLong), .overflow = TextOverflow::ellipsis},
         BoxConstraints{0, 150, 0, 1000},
         true,
         true,
         1},
        {"no wrap overflows the width",
         {.text = span(kLong), .softWrap = false},
         BoxConstraints{0, 150, 0, 1000},
         false,
         true,
         1},
        {"too short a box", {.text = span(kLong)}, BoxConstraints{0, 150, 0, 10}, false, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = laidOut(c.options, c.constraints);
        EXPECT_EQ(p->didExceedMaxLines(), c.exceedsMaxLines);
        EXPECT_EQ(p->hasVisualOverflow(), c.visualOverflow);
        EXPECT_LE(p->size().width, c.constraints.maxWidth);
        if (c.lines > 0) {
            EXPECT_EQ(int(p->textPainter().computeLineMetrics().size()), c.lines);
        }
    }
}

TEST_F(RenderParagraphTest, EllipsisKeepsTheLineWithinTheBox) {
    auto p = laidOut({.text = span(kLong), .overflow = TextOverflow::ellipsis, .maxLines = 1},
                     BoxConstraints{0, 100, 0, 100});
    EXPECT_LE(p->textSize().width, 100.0);
    EXPECT_TRUE(p->didExceedMaxLines());
    EXPECT_EQ(p->size().height, p->textSize().height);
}

TEST_F(RenderParagraphTest, TextScalerScalesTheText) {
    auto plain = laidOut({.text = span("Scale me")}, BoxConstraints{});
    auto doubled = laidOut({.text = span("Scale me"), .textScaler = TextScaler::linear(2)}, BoxConstraints{});
    EXPECT_NEAR(doubled->size().width, plain->size().width * 2, 2.0);
    EXPECT_NEAR(doubled->size().height, plain->size().height * 2, 2.0);
}

TEST_F(RenderParagraphTest, OnlyLayoutChangesRelayout) {
    auto p = std::make_shared<RenderParagraph>(RenderParagraphOptions{.text = span("Hello")});
    uitest::RenderHarness h(p);
    h.pump();
    const auto layouts = p->layoutCount();
    const auto paints = p->paintCount();

    p->setText(span("Hello", 14, Color(0xFFFF0000)));  // colour only
    p->setTextAlign(TextAlign::right);
    EXPECT_FALSE(p->needsLayout());
    h.pump();
    EXPECT_EQ(p->layoutCount(), layouts);
    EXPECT_GT(p->paintCount(), paints);

    p->setText(span("Hello", 20));  // size
    EXPECT_TRUE(p->needsLayout());
    h.pump();
    EXPECT_GT(p->layoutCount(), layouts);

    const auto relayouts = p->layoutCount();
    p->setMaxLines(std::nullopt);  // unchanged
    p->setTextScaler(TextScaler::noScaling());
    EXPECT_FALSE(p->needsLayout());
    p->setTextScaler(TextScaler::linear(1.2));
    EXPECT_TRUE(p->needsLayout());
    h.pump();
    EXPECT_GT(p->layoutCount(), relayouts);
}

namespace {
// The leftmost and rightmost columns with any painted pixel in the given row band.
std::pair<int, int> inkColumns(const QImage& img, int top, int bottom) {
    int left = img.width(), right = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (qAlpha(img.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}
}  // namespace

TEST_F(RenderParagraphTest, StartAlignmentFollowsTheDirection) {
    for (TextDirection dir : {TextDirection::ltr, TextDirection::rtl}) {
        SCOPED_TRACE(dir == TextDirection::ltr ? "ltr" : "rtl");
        auto p = std::make_shared<RenderParagraph>(
            RenderParagraphOptions{.text = span("Hi"), .textDirection = dir});
        auto box = std::make_shared<RenderConstrainedBox>(BoxConstraints::tight({200, 30}));
        box->setChild(p);
        uitest::RenderHarness h(box, {200, 30});
        h.pump();
        auto [left, right] = inkColumns(h.image(), 0, 30);
        ASSERT_GE(right, 0);
        if (dir == TextDirection::ltr) {
            EXPECT_LT(left, 10);
            EXPECT_LT(right, 100);
        } else {
            EXPECT_GT(right, 190);
            EXPECT_GT(left, 100);
        }
    }
}

TEST_F(RenderParagraphTest, OverflowClipsOrPaintsOutside) {
    // A one-line text wider than its 60-pixel box, in a 200-pixel view.
    for (TextOverflow overflow : {TextOverflow::clip, TextOverflow::visible, TextOverflow::fade}) {
        auto p = std::make_shared<RenderParagraph>(RenderParagraphOptions{
            .text = span("Wide wide wide wide text", 16), .softWrap = false, .overflow = overflow});
        auto box = std::make_shared<RenderConstrainedBox>(BoxConstraints::tight({60, 30}));
        box->setChild(p);
        auto align = std::make_shared<RenderPositionedBox>(Alignment::topLeft());
        align->setChild(box);
        uitest::RenderHarness h(align, {200, 30});
        h.pump();
        ASSERT_TRUE(p->hasVisualOverflow());
        const QImage img = h.image();
        auto [left, right] = inkColumns(img, 0, 30);
        if (overflow == TextOverflow::visible) {
            EXPECT_GT(right, 80);
        } else {
            EXPECT_LT(right, 60);
        }
        if (overflow == TextOverflow::fade) {
            // The last columns fade to nothing; the first ones keep full ink.
            int maxAlphaEnd = 0, maxAlphaStart = 0;
            for (int y = 0; y < 30; ++y) {
                maxAlphaEnd = std::max(maxAlphaEnd, qAlpha(img.pixel(59, y)));
                for (int x = 0; x < 20; ++x) maxAlphaStart = std::max(maxAlphaStart, qAlpha(img.pixel(x, y)));
            }
            EXPECT_LT(maxAlphaEnd, 40);
            EXPECT_GT(maxAlphaStart, 200);
        }
    }
}

TEST_F(RenderParagraphTest, SemanticsReadTheLabelsOfTheSpans) {
    auto text = TextSpan::make(
        {.children = {span("Score "), TextSpan::make({.text = "3:1", .semanticsLabel = "three to one"})},
         .style = TextStyle{.fontFamily = "RedHatDisplay"}});
    auto p = std::make_shared<RenderParagraph>(RenderParagraphOptions{.text = text});
    uitest::RenderHarness h(p);
    h.owner.setSemanticsEnabled(true);
    h.pump();
    ASSERT_NE(h.owner.semanticsOwner(), nullptr);
    const SemanticsNode* root = h.owner.semanticsOwner()->rootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->findByLabel("Score three to one"), nullptr) << root->toString();
    EXPECT_EQ(p->plainText(), "Score 3:1");
}

}  // namespace
