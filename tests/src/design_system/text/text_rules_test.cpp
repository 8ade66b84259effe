// The pure text rules: white-space collapsing of plain and rich text, trailing line breaks, upper-casing
// for a language, the direction from content and the ink offset.
#include <gtest/gtest.h>

#include "src/design_system/text/content_direction.h"
#include "src/design_system/text/hv_text.h"
#include "src/design_system/text/selection_lines.h"
#include "src/design_system/text/text_normalization.h"

namespace hv {
namespace {

TEST(CollapseWhiteSpace, OneLineFormOfPlainText) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"  Hello \n  world  ", "Hello world"},
        {"Hello world", "Hello world"},
        {"   ", ""},
        {"a\tb\r\nc", "a b c"},
        {"1\u00A0000", "1\u00A0000"},  // the no-break space is ordinary
        {"x  ", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(collapseWhiteSpace(c.in), c.out) << c.in;
    EXPECT_FALSE(needsWhiteSpaceCollapse("Hello world"));
    EXPECT_FALSE(needsWhiteSpaceCollapse(""));
    EXPECT_TRUE(needsWhiteSpaceCollapse("a  b"));
}

TEST(CollapseSpanWhiteSpace, CarriesTheStateAcrossSpans) {
    const ui::TextStyle bold{.fontWeight = ui::FontWeight::w700};
    auto span = ui::TextSpan::make({.children = {ui::TextSpan::make({.text = "Top "}),
                                                 ui::TextSpan::make({.text = " scorer ", .style = bold})}});
    auto out = collapseSpanWhiteSpace(span);
    const auto& root = dynamic_cast<const ui::TextSpan&>(*out);
    const auto& first = dynamic_cast<const ui::TextSpan&>(*root.children()[0]);
    const auto& second = dynamic_cast<const ui::TextSpan&>(*root.children()[1]);
    EXPECT_EQ(first.text(), "Top ");
    EXPECT_EQ(second.text(), "scorer");
    EXPECT_EQ(second.style(), bold);

    // A placeholder between them ends the run: both blanks stay; one at the very end is kept too.
    auto withIcon = ui::TextSpan::make({.children = {ui::TextSpan::make({.text = "Top "}), ui::PlaceholderSpan::make({}),
                                                     ui::TextSpan::make({.text = " scorer "}), ui::PlaceholderSpan::make({})}});
    EXPECT_EQ(collapseSpanWhiteSpace(withIcon)->toPlainText(false, false), "Top  scorer ");

    auto plain = ui::TextSpan::make({.text = "Already fine"});
    EXPECT_EQ(collapseSpanWhiteSpace(plain), plain);  // the same object
}

TEST(TrimTrailingLineBreak, RemovesExactlyOne) {
    EXPECT_EQ(trimTrailingLineBreak("a\r\n"), "a");
    EXPECT_EQ(trimTrailingLineBreak("a\n\n"), "a\n");
    EXPECT_EQ(trimTrailingLineBreak("a\r"), "a\r");
}

TEST(UpperCaseForLocale, DottedCapitalIForTurkishAndAzerbaijani) {
    EXPECT_EQ(upperCaseForLocale("istanbul", "tr-TR"), "İSTANBUL");
    EXPECT_EQ(upperCaseForLocale("istanbul", "en"), "ISTANBUL");
    EXPECT_EQ(upperCaseForLocale("bakı", "az_Latn"), "BAKI");
    EXPECT_EQ(upperCaseForLocale("izmir", "AZ"), "İZMİR");
    EXPECT_EQ(upperCaseForLocale("straße", "de"), "STRASSE");
    auto span = upperCaseSpan(ui::TextSpan::make({.text = "iki", .children = {ui::PlaceholderSpan::make({})},
                                                  .semanticsLabel = "two"}),
                              "tr");
    const auto& ts = dynamic_cast<const ui::TextSpan&>(*span);
    EXPECT_EQ(ts.text(), "İKİ");
    EXPECT_EQ(ts.semanticsLabel(), "two");
    EXPECT_NE(dynamic_cast<const ui::PlaceholderSpan*>(ts.children()[0].get()), nullptr);
}

TEST(ContentTextDirection, TheFirstStrongCharacterOutsideIsolatesDecides) {
    struct Case {
        const char* text;
        std::optional<ui::TextDirection> direction;
    };
    const Case cases[] = {
        {"مرحبا Ali", ui::TextDirection::rtl},
        {"Ali مرحبا", ui::TextDirection::ltr},
        {"2024 - 12", std::nullopt},
        {"١٢٣ שלום", ui::TextDirection::rtl},  // Arabic-Indic digits are neutral
        {"\u2067abc\u2069 שלום", ui::TextDirection::rtl},
        {"\u2069\u2069abc", ui::TextDirection::ltr},  // unmatched closers never go below zero
        {"東京", ui::TextDirection::ltr},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(contentTextDirection(c.text), c.direction) << c.text;
}

TEST(InkOffset, HalfTheLetterSpacingAndTheWholePixelBaseline) {
    struct Case {
        const char* name;
        ui::TextStyle style;
        ui::TextDirection direction;
        double dx, dy;
    };
    const Case cases[] = {
        {"letter spacing, left to right", {.fontFamily = "RedHatDisplay", .letterSpacing = 1.0}, ui::TextDirection::ltr,
         -0.5, 0},
        {"letter spacing, right to left", {.fontFamily = "RedHatDisplay", .letterSpacing = 1.0}, ui::TextDirection::rtl,
         0.5, 0},
        {"height 1.2 at 14", {.fontFamily = "RedHatDisplay", .fontSize = 14, .height = 1.2}, ui::TextDirection::ltr, 0,
         -0.391},
        {"height 1.5 at 14", {.fontFamily = "RedHatDisplay", .fontSize = 14, .height = 1.5}, ui::TextDirection::ltr, 0,
         -0.491},
        {"BigShoulders height 1.2 at 16", {.fontFamily = "BigShoulders", .fontSize = 16, .height = 1.2},
         ui::TextDirection::ltr, 0, 0.232},
        {"another family", {.fontFamily = "PlayfairDisplay", .fontSize = 14, .height = 1.2}, ui::TextDirection::ltr, 0,
         0},
    };
    for (const Case& c : cases) {
        const ui::Offset o = inkOffsetFor(c.style, "Roster", c.direction, ui::TextScaler{});
        EXPECT_NEAR(o.dx, c.dx, 1e-9) << c.name;
        EXPECT_NEAR(o.dy, c.dy, 0.0005) << c.name;
    }
}

TEST(HasUniformSpanMetrics, ASpanWithAnotherSizeFails) {
    const ui::TextStyle base{.fontFamily = "RedHatDisplay", .fontSize = 14};
    auto uniform = ui::TextSpan::make({.children = {ui::TextSpan::make({.text = "a", .style = ui::TextStyle{.color = ui::Color::white()}})}});
    auto larger = ui::TextSpan::make({.children = {ui::TextSpan::make({.text = "a"}),
                                                   ui::TextSpan::make({.text = "b", .style = ui::TextStyle{.fontSize = 20}})}});
    EXPECT_TRUE(hasUniformSpanMetrics(*uniform, base));
    EXPECT_FALSE(hasUniformSpanMetrics(*larger, base));
}

TEST(SelectionLinesText, OneLinePerNonEmptyText) {
    EXPECT_EQ(selectionLinesText({"Age", std::nullopt, "", "24", "Guard"}), "Age\n24\nGuard\n");
    EXPECT_EQ(selectionLinesText({std::nullopt, "24"}), "24");
    EXPECT_EQ(selectionLinesText({"", std::nullopt}), std::nullopt);
}

}  // namespace
}  // namespace hv
