// HvText: what it hands the toolkit's rich text (text, style, direction, alignment, wrapping, overflow)
// and the wrappers it adds (ink offset, truncation tooltip, heading and identifier, font epoch key).
#include "src/design_system/text/hv_text.h"

#include <gtest/gtest.h>

#include "src/design_system/controls/tooltip.h"
#include "src/design_system/foundation/text_defaults.h"
#include "toolkit/rendering/paragraph_box.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

const ui::RichTextProps& richOf(ui::ViewTester& tester) {
    return tester.find(ui::byType<ui::RichText>()).viewAs<ui::RichText>().props();
}

std::string textOf(ui::ViewTester& tester) {
    return tester.find(ui::byType<ui::RichText>()).viewAs<ui::RichText>().plainText();
}

const ui::TextStyle& rootStyle(ui::ViewTester& tester) {
    return *richOf(tester).text->style();
}

TEST(HvText, OneLineTextCollapsesWhiteSpaceAndOtherTextTrimsOneLineBreak) {
    ui::ViewTester tester;
    const std::string text = "  Hello \n  world  ";
    tester.pump(ui::make<HvText>({.data = text, .maxLines = 1}));
    EXPECT_EQ(textOf(tester), "Hello world");
    EXPECT_FALSE(richOf(tester).softWrap);
    EXPECT_EQ(richOf(tester).overflow, ui::TextOverflow::ellipsis);
    tester.pump(ui::make<HvText>({.data = text, .maxLines = 2}));
    EXPECT_EQ(textOf(tester), text);
    EXPECT_TRUE(richOf(tester).softWrap);
    tester.pump(ui::make<HvText>({.data = "Roster\n"}));
    EXPECT_EQ(textOf(tester), "Roster");
    EXPECT_EQ(richOf(tester).overflow, ui::TextOverflow::visible);
}

TEST(HvText, UpperCasesFromItsDefaultsInItsLanguage) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvTextDefaults>({.uppercase = true, .child = ui::make<HvText>({.data = "istanbul", .languageTag = "tr"})}));
    EXPECT_EQ(textOf(tester), "İSTANBUL");
    tester.pump(ui::make<HvTextDefaults>(
        {.uppercase = true, .child = ui::make<HvText>({.data = "istanbul", .uppercase = false, .languageTag = "tr"})}));
    EXPECT_EQ(textOf(tester), "istanbul");
}

TEST(HvText, DirectionComesFromTheTextAndAlignmentFromTheLayout) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvText>({.data = "مرحبا Ali"}));
    EXPECT_EQ(richOf(tester).textDirection, ui::TextDirection::rtl);
    EXPECT_EQ(richOf(tester).textAlign, ui::TextAlign::start);
    tester.pump(ui::make<ui::Directionality>({.textDirection = ui::TextDirection::rtl, .child = ui::make<HvText>({.data = "2024"})}));
    EXPECT_EQ(richOf(tester).textDirection, ui::TextDirection::ltr);  // digits have no direction of their own
    EXPECT_EQ(richOf(tester).textAlign, ui::TextAlign::right);
}

TEST(HvText, StyleCascadeAndWholePixelLineHeight) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvTextDefaults>(
        {.style = ui::TextStyle{.fontSize = 20, .fontWeight = ui::FontWeight::w700},
         .child = ui::make<HvText>({.data = "Roster", .style = ui::TextStyle{.fontWeight = ui::FontWeight::w800}})}));
    const ui::TextStyle& s = rootStyle(tester);
    EXPECT_EQ(s.fontFamily, "RedHatDisplay");  // the theme's base style
    EXPECT_EQ(s.fontSize, 20);                 // the defaults'
    EXPECT_EQ(s.fontWeight, ui::FontWeight::w800);
    EXPECT_DOUBLE_EQ(*s.height, 26.0 / 20);  // 20.36 and 6.1 rounded
    tester.pump(ui::make<HvText>({.data = "東京"}));
    EXPECT_FALSE(rootStyle(tester).height.has_value());
    tester.pump(ui::make<HvText>({.data = "Roster", .fontMetrics = false}));
    EXPECT_FALSE(rootStyle(tester).height.has_value());
}

TEST(HvText, InkOffsetWrapsOnlyTextsWithUniformMetrics) {
    ui::ViewTester tester;
    auto topRenderObject = [&]() -> ui::RenderObject& { return tester.find(ui::byType<HvText>()).renderObject(); };
    tester.pump(ui::make<ui::Center>({.child = ui::make<HvText>({.data = "Roster", .style = ui::TextStyle{.letterSpacing = 2}})}));
    EXPECT_EQ(dynamic_cast<ui::RenderParagraph*>(&topRenderObject()), nullptr);  // the offset sits above the text
    const ui::Size paragraph = tester.find(ui::byType<ui::RichText>()).size();
    EXPECT_EQ(dynamic_cast<ui::RenderBox&>(topRenderObject()).size(), paragraph);  // and leaves layout alone

    auto rich = ui::TextSpan::make({.children = {ui::TextSpan::make({.text = "a"}),
                                                 ui::TextSpan::make({.text = "b", .style = ui::TextStyle{.fontSize = 30}})}});
    tester.pump(ui::make<ui::Center>({.child = ui::make<HvText>({.textSpan = rich, .style = ui::TextStyle{.letterSpacing = 2}})}));
    EXPECT_NE(dynamic_cast<ui::RenderParagraph*>(&topRenderObject()), nullptr);
}

TEST(HvText, HeadingAndIdentifier) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvText>({.data = "Roster", .header = true, .testId = "roster-title"}));
    const auto* node = tester.find(ui::bySemanticsIdentifier("roster-title")).semanticsNode();
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(tester.find(ui::byKey("roster-title")).exists());
}

// A 100-wide one-line text: its content is wider or narrower than the box.
ui::ViewPtr clamped(const std::string& text, bool tooltip = true) {
    return ui::make<HvClampedTextScope>(
        {.child = ui::make<ui::Align>(
             {.alignment = ui::Alignment::topLeft(),
              .child = ui::make<ui::SizedBox>({.width = 100, .child = ui::make<HvText>({.data = text, .maxLines = 1, .truncationTooltip = tooltip})})})});
}

TEST(HvText, TruncatedLabelShowsItsFullTextAfter350Milliseconds) {
    ui::ViewTester tester;
    const std::string longText = "A rather long scouting note";
    tester.pump(clamped(longText));
    ASSERT_EQ(tester.find(ui::byType<HvTooltip>()).count(), 1u);
    tester.hoverAt({20, 5});
    tester.pump(ui::milliseconds(349));
    EXPECT_EQ(tester.find(ui::byText(longText)).count(), 1u);  // the label alone
    tester.pump(ui::milliseconds(1));
    EXPECT_EQ(tester.find(ui::byText(longText)).count(), 2u);  // and the tooltip's copy
    tester.removeMouse();
    tester.pump();
    EXPECT_EQ(tester.find(ui::byText(longText)).count(), 1u);

    tester.pump(clamped("Fits"));
    tester.hoverAt({20, 5});
    tester.pump(ui::milliseconds(400));
    EXPECT_EQ(tester.find(ui::byText("Fits")).count(), 1u);  // only the label itself
}

TEST(HvText, NoTruncationTooltipWithoutTheScopeOrWhenTurnedOff) {
    ui::ViewTester tester;
    tester.pump(clamped("A rather long scouting note", false));
    EXPECT_EQ(tester.find(ui::byType<HvTooltip>()).count(), 0u);
    tester.pump(ui::make<HvText>({.data = "A rather long scouting note", .maxLines = 1}));
    EXPECT_EQ(tester.find(ui::byType<HvTooltip>()).count(), 0u);
    EXPECT_DOUBLE_EQ(tooltipContentMaxWidth(300), 236);
    EXPECT_DOUBLE_EQ(tooltipContentMaxWidth(2000), 400);
    EXPECT_DOUBLE_EQ(tooltipContentMaxWidth(40), 1);
}

TEST(HvText, AFontChangeRebuildsEveryTextUnderANewKey) {
    ui::ViewTester tester;
    tester.pump(ui::make<HvText>({.data = "Roster"}));
    const ui::Element* before = &tester.find(ui::byType<ui::RichText>()).element();
    const int epoch = HvFontsEpoch::value();
    HvFontsEpoch::bump();
    EXPECT_TRUE(tester.hasScheduledFrame());
    tester.pump();  // the refresh runs after this frame
    tester.pump();
    EXPECT_EQ(HvFontsEpoch::value(), epoch + 1);
    EXPECT_NE(&tester.find(ui::byType<ui::RichText>()).element(), before);
}

}  // namespace
}  // namespace hv
