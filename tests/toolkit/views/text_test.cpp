// Text views: the ambient default style and its merge rule, line options from DefaultTextStyle, the text
// scaler from the media data, direction and locale from their scopes, semantics labels.
#include "toolkit/views/text.h"

#include <gtest/gtest.h>

#include "scope_test_support.h"
#include "toolkit/rendering/paragraph_box.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/locale.h"
#include "toolkit/views/media_query.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

using namespace ui;
using uitest::TreeHarness;

namespace {

const char* const kLong = "The quick brown fox jumps over the lazy dog near the river bank";

// The style of the single text run the Text view built.
TextStyle shownStyle(RenderParagraph& p) {
    const InlineSpan& root = *p.text();
    return root.style().value_or(TextStyle{});
}

TEST(DefaultTextStyle, MergeRuleTable) {
    const TextStyle ambient{.color = Color(0xFF112233), .fontFamily = "RedHatDisplay", .fontSize = 20};
    struct Case {
        const char* name;
        std::optional<TextStyle> own;
        TextStyle expected;
    };
    const Case cases[] = {
        {"no own style: the ambient style", std::nullopt, ambient},
        {"inheriting style overlays", TextStyle{.fontSize = 12},
         TextStyle{.color = Color(0xFF112233), .fontFamily = "RedHatDisplay", .fontSize = 12}},
        {"non-inheriting style replaces", TextStyle{.inherit = false, .fontSize = 12},
         TextStyle{.inherit = false, .fontSize = 12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeHarness h;
        h.pump(
            make<DefaultTextStyle>({.style = ambient, .child = make<Text>({.data = "x", .style = c.own})}));
        EXPECT_EQ(shownStyle(h.renderObject<RenderParagraph>()), c.expected);
    }
}

TEST(DefaultTextStyle, NestedMergeAndLineOptions) {
    TreeHarness h({200, 400});
    h.pump(make<DefaultTextStyle>({
        .style = TextStyle{.fontFamily = "RedHatDisplay", .fontSize = 10},
        .textAlign = TextAlign::center,
        .maxLines = 1,
        .child = DefaultTextStyle::merge({
            .style = TextStyle{.fontSize = 18},
            .overflow = TextOverflow::ellipsis,
            .child = make<Column>(
                {.children = {make<Text>({.data = kLong}), make<Text>({.data = kLong, .maxLines = 3})}}),
        }),
    }));
    auto paragraphs = h.renderObjectsOfType<RenderParagraph>();
    ASSERT_EQ(paragraphs.size(), 2u);
    RenderParagraph& first = *paragraphs[0];
    EXPECT_EQ(shownStyle(first).fontFamily, "RedHatDisplay");
    EXPECT_EQ(shownStyle(first).fontSize, 18);
    EXPECT_EQ(first.textAlign(), TextAlign::center);
    EXPECT_EQ(first.overflow(), TextOverflow::ellipsis);
    EXPECT_EQ(first.maxLines(), 1);
    EXPECT_TRUE(first.didExceedMaxLines());
    EXPECT_EQ(paragraphs[1]->maxLines(), 3);
    EXPECT_GT(paragraphs[1]->size().height, first.size().height * 2);
}

TEST(DefaultTextStyle, DependantsRebuildOnlyWhenTheScopeChanges) {
    int builds = 0;
    const ViewPtr probe = make<uitest::Probe>({.onBuild = [&](BuildContext& c) {
        (void)DefaultTextStyle::of(c);
        ++builds;
    }});
    TreeHarness h;
    auto scope = [&](double size, bool softWrap) {
        return make<DefaultTextStyle>(
            {.style = TextStyle{.fontSize = size}, .softWrap = softWrap, .child = probe});
    };
    h.pump(scope(14, true));
    h.pump(scope(14, true));
    EXPECT_EQ(builds, 1);
    h.pump(scope(15, true));
    EXPECT_EQ(builds, 2);
    h.pump(scope(15, false));
    EXPECT_EQ(builds, 3);
}

TEST(Text, TakesTheTextScalerFromTheMediaQuery) {
    MediaQueryData data;
    data.textScaler = TextScaler::linear(2);
    TreeHarness h;
    const TextStyle style{.fontFamily = "RedHatDisplay", .fontSize = 14};
    h.pump(make<MediaQuery>(
        {.data = data,
         .child = make<Column>(
             {.children = {
                  make<Text>({.data = "Scaled", .style = style}),
                  make<Text>({.data = "Fixed", .style = style, .textScaler = TextScaler::noScaling()}),
              }})}));
    auto paragraphs = h.renderObjectsOfType<RenderParagraph>();
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0]->textScaler(), TextScaler::linear(2));
    EXPECT_EQ(paragraphs[1]->textScaler(), TextScaler::noScaling());
    EXPECT_NEAR(paragraphs[0]->size().height, paragraphs[1]->size().height * 2, 2.0);

    // A new scale factor relays the text out.
    data.textScaler = TextScaler::linear(1);
    h.pump(make<MediaQuery>({.data = data, .child = make<Text>({.data = "Scaled", .style = style})}));
    EXPECT_EQ(h.renderObject<RenderParagraph>().textScaler(), TextScaler::linear(1));
}

TEST(Text, DirectionAndLocaleFromTheirScopes) {
    TreeHarness h;
    h
        .pump(
            make<Directionality>(
                {
                    .textDirection = TextDirection::rtl,
                    .child = make<LocaleScope>({.locale = Locale::fromLanguageTag("zh_hant_tw"),
                                                .child = make<Column>({.children =
                                                                           {
                                                                               make<Text>({.data = "a"}),
                                                                               make<Text>(
                                                                                   {.data = "b",
                                                                                    .textDirection = TextDirection::ltr,
                                                                                    .locale = Locale{"tr"}}),
                                                                           }})}),
                }));
    auto paragraphs = h.renderObjectsOfType<RenderParagraph>();
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0]->textDirection(), TextDirection::rtl);
    EXPECT_EQ(paragraphs[0]->locale(), "zh-Hant-TW");
    EXPECT_EQ(paragraphs[1]->textDirection(), TextDirection::ltr);
    EXPECT_EQ(paragraphs[1]->locale(), "tr");
}

TEST(Text, SemanticsLabelReplacesTheText) {
    TreeHarness h;
    h.tree.setSemanticsEnabled(true);
    h.pump(make<Column>({.children = {
                             make<Text>({.data = "3:1", .semanticsLabel = "three to one"}),
                             make<Text>({.data = "Plain"}),
                             Text::rich(TextSpan::make({.text = "Rich"})),
                         }}));
    const SemanticsNode* root = h.tree.semantics()->rootNode();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->findByLabel("three to one"), nullptr) << root->toString();
    EXPECT_EQ(root->findByLabel("3:1"), nullptr) << root->toString();
    EXPECT_NE(root->findByLabel("Plain"), nullptr) << root->toString();
    EXPECT_NE(root->findByLabel("Rich"), nullptr) << root->toString();
}

TEST(Text, RichTextUsesTheSpanAsGiven) {
    TreeHarness h;
    auto span = TextSpan::make({.text = "Raw", .style = TextStyle{.fontSize = 30}});
    h.pump(make<DefaultTextStyle>(
        {.style = TextStyle{.color = Color(0xFFFF0000)}, .child = make<RichText>({.text = span})}));
    RenderParagraph& p = h.renderObject<RenderParagraph>();
    EXPECT_EQ(p.text(), span);
    EXPECT_EQ(make<RichText>({.text = span})->plainText(), "Raw");
    EXPECT_EQ(Text::rich(span)->plainText(), "Raw");
    EXPECT_EQ(make<Text>({.data = "Plain"})->plainText(), "Plain");
}

TEST(Locale, LanguageTags) {
    struct Case {
        const char* tag;
        const char* normalized;
    };
    const Case cases[] = {
        {"en", "en"},         {"pt-BR", "pt-BR"}, {"zh_Hant_TW", "zh-Hant-TW"}, {"sr-latn-me", "sr-Latn-ME"},
        {"es-419", "es-419"}, {"", "und"},        {"EN-gb", "en-GB"},           {"de-AT-x-private", "de-AT"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(Locale::fromLanguageTag(c.tag).toLanguageTag(), c.normalized);
    }
}

}  // namespace
