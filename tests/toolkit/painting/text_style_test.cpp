// TextStyle merging (the inherit rule), interpolation, equality and change classification; TextScaler.
#include "toolkit/painting/text_style.h"

#include <gtest/gtest.h>

#include <cmath>

#include "toolkit/painting/text_scaler.h"

// Cases name only the fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace ui {
namespace {

const TextStyle kBase{
    .inherit = false,
    .color = Color(0xFF000000),
    .fontFamily = "RedHatDisplay",
    .fontFamilyFallback = std::vector<std::string>{"HvSymbols"},
    .fontSize = 14,
    .fontWeight = FontWeight::w400,
    .fontStyle = FontStyle::normal,
    .letterSpacing = 0,
    .textBaseline = TextBaseline::alphabetic,
    .leadingDistribution = TextLeadingDistribution::even,
    .decoration = TextDecoration::none(),
};

TEST(TextStyleMerge, InheritRuleTable) {
    struct Case {
        const char* name;
        std::optional<TextStyle> over;
        TextStyle expected;
    };
    TextStyle bolder = kBase;
    bolder.fontWeight = FontWeight::w700;
    bolder.letterSpacing = 0.5;
    TextStyle alone{.inherit = false, .fontSize = 10};
    const Case cases[] = {
        {"absent changes nothing", std::nullopt, kBase},
        {"inheriting overlays its fields", TextStyle{.fontWeight = FontWeight::w700, .letterSpacing = 0.5},
         bolder},
        {"empty inheriting style changes nothing", TextStyle{}, kBase},
        {"not inheriting replaces everything", alone, alone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kBase.merge(c.over), c.expected);
    }
    // The merged result keeps the base's `inherit`.
    EXPECT_FALSE(kBase.merge(TextStyle{.fontSize = 20}).inherit);
    EXPECT_TRUE(TextStyle{}.merge(TextStyle{.fontSize = 20}).inherit);
}

TEST(TextStyleMerge, CascadeOfThree) {
    // Theme base, then inherited defaults, then the view's own style: the last present value wins.
    const TextStyle defaults{.color = Color(0xFFFFFFFF), .fontSize = 11, .fontWeight = FontWeight::w500};
    const TextStyle own{.fontWeight = FontWeight::w800};
    const TextStyle merged = kBase.merge(defaults).merge(own);
    EXPECT_EQ(merged.color, Color(0xFFFFFFFF));
    EXPECT_EQ(merged.fontSize, 11);
    EXPECT_EQ(merged.fontWeight, FontWeight::w800);
    EXPECT_EQ(merged.fontFamily, "RedHatDisplay");
}

TEST(TextStyleLerp, BothEnds) {
    const TextStyle a{.color = Color(0xFF000000),
                      .fontFamily = "A",
                      .fontSize = 10,
                      .fontWeight = FontWeight::w400,
                      .letterSpacing = 0,
                      .height = 1.0};
    const TextStyle b{.color = Color(0xFFFFFFFF),
                      .fontFamily = "B",
                      .fontSize = 20,
                      .fontWeight = FontWeight::w900,
                      .letterSpacing = 2};
    struct Case {
        double t;
        double size;
        FontWeight weight;
        const char* family;
        int channel;
        double height;  // b has none: a's value stays
    };
    const Case cases[] = {
        {0.0, 10, FontWeight::w400, "A", 0, 1.0},
        {0.25, 12.5, FontWeight::w500, "A", 64, 1.0},  // weight index 3 + 5 × 0.25 = 4.25
        {0.5, 15, FontWeight::w700, "B", 128, 1.0},    // 5.5 rounds away from zero
        {1.0, 20, FontWeight::w900, "B", 255, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const auto r = TextStyle::lerp(a, b, c.t);
        ASSERT_TRUE(r);
        EXPECT_DOUBLE_EQ(*r->fontSize, c.size);
        EXPECT_EQ(r->fontWeight, c.weight);
        EXPECT_EQ(r->fontFamily, c.family);
        EXPECT_EQ(r->color->red(), c.channel);
        EXPECT_DOUBLE_EQ(*r->height, c.height);
        EXPECT_DOUBLE_EQ(*r->letterSpacing, 2 * c.t);
    }
}

TEST(TextStyleLerp, OneEndAbsentOrInheritDiffers) {
    const TextStyle b{.color = Color(0xFF0000FF), .fontSize = 20, .fontWeight = FontWeight::w900};
    EXPECT_FALSE(TextStyle::lerp(std::nullopt, std::nullopt, 0.5));
    // From nothing: the colour fades in, the weight steps up from normal, the size appears at 0.5.
    const auto early = TextStyle::lerp(std::nullopt, b, 0.25);
    EXPECT_EQ(early->color->alpha(), 64);
    EXPECT_FALSE(early->fontSize);
    EXPECT_EQ(early->fontWeight, FontWeight::w500);
    const auto late = TextStyle::lerp(std::nullopt, b, 0.75);
    EXPECT_EQ(late->fontSize, 20);
    // To nothing: the colour fades out.
    EXPECT_EQ(TextStyle::lerp(b, std::nullopt, 0.75)->color->alpha(), 64);
    // Different inherit flags: the whole style switches at the midpoint.
    const TextStyle c{.inherit = false, .fontSize = 8};
    EXPECT_EQ(TextStyle::lerp(b, c, 0.49), b);
    EXPECT_EQ(TextStyle::lerp(b, c, 0.5), c);
}

TEST(TextStyle, EqualityAndComparison) {
    TextStyle a = kBase;
    TextStyle b = kBase;
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.compareTo(b), RenderComparison::identical);
    b.color = Color(0xFFFF0000);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.compareTo(b), RenderComparison::paint);
    b = kBase;
    b.decoration = TextDecoration::underline();
    EXPECT_EQ(a.compareTo(b), RenderComparison::paint);
    b = kBase;
    b.height = 1.5;
    EXPECT_EQ(a.compareTo(b), RenderComparison::layout);
    b = kBase;
    b.fontFeatures = std::vector<FontFeature>{FontFeature::tabularFigures()};
    EXPECT_EQ(a.compareTo(b), RenderComparison::layout);
}

TEST(TextStyle, FeaturesAndVariations) {
    TextStyle s;
    EXPECT_FALSE(s.hasTabularFigures());
    s.fontFeatures = std::vector<FontFeature>{FontFeature::tabularFigures()};
    EXPECT_TRUE(s.hasTabularFigures());
    s.fontFeatures->push_back(FontFeature::disable("tnum"));
    EXPECT_FALSE(s.hasTabularFigures());
    // The "wght" axis wins over the weight, mapped to the nearest static weight.
    s.fontWeight = FontWeight::w400;
    s.fontVariations = std::vector<FontVariation>{FontVariation::weight(900)};
    EXPECT_EQ(s.effectiveFontWeight(), FontWeight::w900);
    EXPECT_EQ(fontWeightFromValue(649), FontWeight::w600);
    EXPECT_EQ(fontWeightFromValue(1200), FontWeight::w900);
    EXPECT_EQ(fontWeightFromValue(std::nan("")), FontWeight::w400);
}

TEST(TextDecorationTest, CombineAndContains) {
    const TextDecoration both =
        TextDecoration::combine({TextDecoration::underline(), TextDecoration::lineThrough()});
    EXPECT_TRUE(both.contains(TextDecoration::underline()));
    EXPECT_TRUE(both.contains(TextDecoration::lineThrough()));
    EXPECT_FALSE(both.contains(TextDecoration::overline()));
    EXPECT_TRUE(TextDecoration::none().isNone());
}

TEST(TextScalerTest, LinearClampAndEquality) {
    EXPECT_DOUBLE_EQ(TextScaler::noScaling().scale(14), 14);
    EXPECT_DOUBLE_EQ(TextScaler::linear(1.5).scale(14), 21);
    EXPECT_DOUBLE_EQ(TextScaler::linear(std::nan("")).textScaleFactor(), 1);
    EXPECT_DOUBLE_EQ(TextScaler::linear(-2).textScaleFactor(), 1);
    EXPECT_EQ(TextScaler::linear(1.0), TextScaler::noScaling());
    EXPECT_NE(TextScaler::linear(1.1), TextScaler::noScaling());
    EXPECT_DOUBLE_EQ(TextScaler::linear(3).clamp(1, 2).scale(10), 20);
    EXPECT_DOUBLE_EQ(TextScaler::linear(0.5).clamp(1, 2).textScaleFactor(), 1);
}

TEST(TextScalerTest, CustomDelegateAndItsClamp) {
    // A scaler that adds a fixed amount, like a feature that enlarges only its own texts.
    struct Plus final : TextScaler::Delegate {
        double amount;
        explicit Plus(double a) : amount(a) {}
        double scale(double size) const override { return size + amount; }
        double textScaleFactor() const override { return scale(14) / 14; }
        bool equals(const Delegate& o) const override {
            auto* p = dynamic_cast<const Plus*>(&o);
            return p && p->amount == amount;
        }
    };
    const TextScaler plus7(std::make_shared<Plus>(7));
    EXPECT_DOUBLE_EQ(plus7.scale(14), 21);
    EXPECT_EQ(plus7, TextScaler(std::make_shared<Plus>(7)));
    EXPECT_NE(plus7, TextScaler(std::make_shared<Plus>(8)));
    EXPECT_NE(plus7, TextScaler::linear(1.5));
    // Clamped to at most 1.25 times the size.
    const TextScaler clamped = plus7.clamp(0, 1.25);
    EXPECT_DOUBLE_EQ(clamped.scale(14), 17.5);
    EXPECT_DOUBLE_EQ(clamped.scale(100), 107);
    EXPECT_DOUBLE_EQ(clamped.textScaleFactor(), 1.25);
    // Within the bounds: the same scaler.
    EXPECT_EQ(plus7.clamp(0, 5), plus7);
}

}  // namespace
}  // namespace ui
