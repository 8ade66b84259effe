// The economy transactions search field: its fixed settings, and Enter running the caller's submit
// action (the screen's flush of its debounced query) with the text typed.
#include "src/design_system/text/feature_fields.h"

#include <gtest/gtest.h>

#include "src/design_system/controls/text_field.h"
#include "src/i18n/translate.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

TEST(EconomyTransactionsSearchField, IsConfiguredAsTheSearchOfTransactionsAndSubmitsAtOnce) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::TextEditingController>();
    int flushes = 0;
    tester.pump(ui::make<ui::Align>(
        {.alignment = ui::Alignment::topLeft(),
         .child = ui::make<ui::SizedBox>(
             {.width = 320, .child = economyTransactionsSearchField(controller, true, [&] { ++flushes; })})}));

    const HvTextFieldProps& p = tester.find(ui::byType<HvTextField>()).viewAs<HvTextField>().props();
    EXPECT_EQ(p.placeholder, translate("shared.search"));
    EXPECT_EQ(p.semanticsLabel, translate("shared.search"));
    ASSERT_TRUE(p.leadingIcon.has_value());
    EXPECT_EQ(p.leadingIcon->codePoint, 61024u);
    EXPECT_EQ(p.leadingIcon->fontFamily, "Ionicons");
    EXPECT_EQ(p.leadingIconBoxSize, 32);
    EXPECT_EQ(p.textAlign, ui::TextAlign::start);
    EXPECT_EQ(p.capitalization, HvTextCapitalization::sentences);
    EXPECT_EQ(tester.find(ui::byKey("economy-transactions-query")).size(), (ui::Size{320, 42}));

    // Autofocus puts the caret in the field: typing and Enter need no tap.
    tester.enterText("salary");
    tester.sendKey(ui::LogicalKey::enter);
    EXPECT_EQ(controller->text(), "salary");
    EXPECT_EQ(flushes, 1);
    EXPECT_TRUE(tester.find(ui::bySemanticsIdentifier("economy-transactions-query")).exists());
}

}  // namespace
}  // namespace hv
