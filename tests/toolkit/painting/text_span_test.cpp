// Span trees: plain text with labels and placeholders, positions to spans, equality and change
// classification, and building into a paragraph with nested styles.
#include "toolkit/painting/text_span.h"

#include <gtest/gtest.h>

#include "toolkit/painting/font_registry.h"
#include "toolkit/painting/text_paragraph.h"

// Cases name only the fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ui {
namespace {

// A distinct non-null recogniser handle; the recogniser type belongs to the gestures and stays opaque here.
std::shared_ptr<GestureRecognizer> fakeRecognizer() {
    auto owner = std::make_shared<int>(0);
    return std::shared_ptr<GestureRecognizer>(owner, reinterpret_cast<GestureRecognizer*>(owner.get()));
}

InlineSpanPtr sampleTree(std::shared_ptr<GestureRecognizer> recognizer = nullptr) {
    return TextSpan::make({
        .text = "By joining you accept the ",
        .children =
            {
                TextSpan::make({.text = "terms",
                                .style = TextStyle{.decoration = TextDecoration::underline()},
                                .recognizer = recognizer,
                                .semanticsLabel = "Terms of use"}),
                PlaceholderSpan::make({.alignment = PlaceholderAlignment::middle}),
                TextSpan::make({.text = "."}),
            },
        .style = TextStyle{.fontFamily = "RedHatDisplay", .fontSize = 12},
    });
}

TEST(TextSpanTest, PlainTextWithAndWithoutLabelsAndPlaceholders) {
    const auto tree = sampleTree();
    EXPECT_EQ(tree->toPlainText(), "By joining you accept the Terms of use\xEF\xBF\xBC.");
    EXPECT_EQ(tree->toPlainText(false, true), "By joining you accept the terms\xEF\xBF\xBC.");
    EXPECT_EQ(tree->toPlainText(false, false), "By joining you accept the terms.");
    EXPECT_EQ(tree->codeUnitAt(31), char16_t(0xFFFC));
    EXPECT_EQ(tree->codeUnitAt(26), u't');
    EXPECT_FALSE(tree->codeUnitAt(33));
    EXPECT_EQ(countPlaceholders(*tree), 1);
}

TEST(TextSpanTest, SpanForPositionHonoursAffinityAtBoundaries) {
    auto recognizer = fakeRecognizer();
    const auto tree = sampleTree(recognizer);
    auto spanAt = [&](int offset, TextAffinity affinity) {
        const auto* s = dynamic_cast<const TextSpan*>(tree->getSpanForPosition({offset, affinity}));
        return s ? s->text().value_or("") : std::string("(none)");
    };
    // "terms" spans offsets 26..31.
    EXPECT_EQ(spanAt(25, TextAffinity::downstream), "By joining you accept the ");
    EXPECT_EQ(spanAt(26, TextAffinity::upstream), "By joining you accept the ");
    EXPECT_EQ(spanAt(26, TextAffinity::downstream), "terms");
    EXPECT_EQ(spanAt(31, TextAffinity::upstream), "terms");
    EXPECT_EQ(spanAt(32, TextAffinity::downstream), ".");
    EXPECT_EQ(spanAt(40, TextAffinity::downstream), "(none)");
    const auto* terms = dynamic_cast<const TextSpan*>(tree->getSpanForPosition({28}));
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->recognizer(), recognizer);
    EXPECT_TRUE(dynamic_cast<const PlaceholderSpan*>(tree->getSpanForPosition({31})));
}

TEST(TextSpanTest, EqualityAndComparison) {
    auto recognizer = fakeRecognizer();
    EXPECT_TRUE(*sampleTree() == *sampleTree());
    EXPECT_EQ(sampleTree()->compareTo(*sampleTree()), RenderComparison::identical);
    // Only the recogniser differs: metadata.
    EXPECT_FALSE(*sampleTree() == *sampleTree(recognizer));
    EXPECT_EQ(sampleTree()->compareTo(*sampleTree(recognizer)), RenderComparison::metadata);
    // A colour: paint; the text or a size: layout.
    const auto red = TextSpan::make({.text = "a", .style = TextStyle{.color = Color(0xFFFF0000)}});
    const auto blue = TextSpan::make({.text = "a", .style = TextStyle{.color = Color(0xFF0000FF)}});
    const auto big =
        TextSpan::make({.text = "a", .style = TextStyle{.color = Color(0xFF0000FF), .fontSize = 30}});
    const auto other = TextSpan::make({.text = "b", .style = TextStyle{.color = Color(0xFFFF0000)}});
    EXPECT_EQ(red->compareTo(*blue), RenderComparison::paint);
    EXPECT_EQ(blue->compareTo(*big), RenderComparison::layout);
    EXPECT_EQ(red->compareTo(*other), RenderComparison::layout);
    EXPECT_EQ(red->compareTo(*PlaceholderSpan::make({})), RenderComparison::layout);
    // A change deep in the children counts.
    const auto outerRed = TextSpan::make({.children = {red}});
    const auto outerBlue = TextSpan::make({.children = {blue}});
    EXPECT_EQ(outerRed->compareTo(*outerBlue), RenderComparison::paint);
}

TEST(TextSpanTest, BuildsNestedStylesIntoAParagraph) {
    ASSERT_GT(FontRegistry::instance().ensureBundledFontsLoaded(), 0);
    const auto tree = TextSpan::make({
        .text = "ab",
        .children = {TextSpan::make({.text = "cd", .style = TextStyle{.fontSize = 28}}),
                     TextSpan::make({.text = "ef"})},
        .style = TextStyle{.fontFamily = "RedHatDisplay", .fontSize = 14},
    });
    ParagraphBuilder builder;
    tree->build(builder);
    auto p = builder.build();
    p->layout(kInfinity);
    EXPECT_EQ(p->plainText(), QStringLiteral("abcdef"));
    // "cd" is twice as large as "ab" and "ef" (which are back at 14 after the child's pop).
    const auto ab = p->getBoxesForRange(0, 2).at(0);
    const auto ef = p->getBoxesForRange(4, 6).at(0);
    auto twice =
        TextSpan::make({.text = "ef", .style = TextStyle{.fontFamily = "RedHatDisplay", .fontSize = 14}});
    ParagraphBuilder b2;
    twice->build(b2);
    auto alone = b2.build();
    alone->layout(kInfinity);
    EXPECT_NEAR(ef.right - ef.left, alone->maxIntrinsicWidth(), 0.01);
    EXPECT_GT(p->height(), 28);
    EXPECT_LT(ab.right - ab.left, 30);
}

TEST(TextSpanTest, PlaceholderTakesItsDimensionsInOrder) {
    const auto tree = TextSpan::make({
        .children = {PlaceholderSpan::make({}), TextSpan::make({.text = "x"}),
                     PlaceholderSpan::make({.alignment = PlaceholderAlignment::top})},
        .style = TextStyle{.fontFamily = "RedHatDisplay", .fontSize = 14},
    });
    ParagraphBuilder builder;
    tree->build(builder, {PlaceholderDimensions{.size = {10, 10}}, PlaceholderDimensions{.size = {30, 5}}});
    auto p = builder.build();
    p->layout(kInfinity);
    const auto boxes = p->getBoxesForPlaceholders();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NEAR(boxes[0].right - boxes[0].left, 10, 1e-3);
    EXPECT_NEAR(boxes[1].right - boxes[1].left, 30, 1e-3);
    EXPECT_NEAR(boxes[1].top, 0, 1e-3);  // top-aligned with the text
}

}  // namespace
}  // namespace ui
