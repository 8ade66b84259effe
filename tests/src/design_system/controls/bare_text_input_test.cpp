// The bare input is controlled: after each edit it takes back the caller's value, with the caret where
// the resync rule puts it; an external controller is never rewritten.
#include <gtest/gtest.h>

#include "src/design_system/controls/bare_text_input.h"
#include "src/utils/unicode/unicode_case.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/listenable_builder.h"
#include "toolkit/views/text_editing_controller.h"

namespace hv {
namespace {

struct Caller {
    std::shared_ptr<ui::ValueNotifier<std::string>> value = std::make_shared<ui::ValueNotifier<std::string>>("ab");
    std::function<std::string(const std::string&)> rule;
    std::shared_ptr<ui::TextEditingController> controller;
    ui::ViewPtr view(HvBareTextResync resync) {
        return ui::make<ui::Center>({.child = ui::make<ui::SizedBox>(
                                         {.width = 200,
                                          .child = ui::make<ui::ValueListenableBuilder<std::string>>(
                                              {.valueListenable = value,
                                               .builder = [this, resync](ui::BuildContext&, const std::string& v, const ui::ViewPtr&) {
                                                   return ui::make<HvBareTextInput>({.value = v,
                                                                                     .onChanged = [this](const std::string& t) { value->setValue(rule(t)); },
                                                                                     .resync = resync,
                                                                                     .testId = "input",
                                                                                     .controller = controller});
                                               }})})});
    }
};

ui::TextEditingController& editing(ui::ViewTester& tester) {
    return *tester.find(ui::byType<ui::EditableText>()).viewAs<ui::EditableText>().props().controller;
}

TEST(HvBareTextInput, TakesBackTheCallersValueWithTheCaretByTheResyncRule) {
    struct Case {
        const char* name;
        HvBareTextResync resync;
        std::function<std::string(const std::string&)> rule;
        std::string expected;
        int caret;
    };
    const Case cases[] = {
        {"upper-cased, caret to the end", HvBareTextResync::caretToEnd, [](const std::string& t) { return upperCaseUnicode(t); }, "XAB", 3},
        {"upper-cased, selection kept after the letter", HvBareTextResync::keepSelection,
         [](const std::string& t) { return upperCaseUnicode(t); }, "XAB", 1},
        {"shortened below the caret: caret at the end", HvBareTextResync::keepSelection,
         [](const std::string&) { return std::string(); }, "", 0},
    };
    for (const Case& c : cases) {
        Caller caller;
        caller.rule = c.rule;
        ui::ViewTester tester;
        tester.pump(caller.view(c.resync));
        tester.tap(ui::byType<ui::EditableText>());
        editing(tester).setSelection(ui::TextSelection::collapsed(0));
        tester.enterText("x");
        tester.pump();
        tester.pump();
        EXPECT_EQ(editing(tester).text(), c.expected) << c.name;
        EXPECT_EQ(editing(tester).value().selection.extentOffset, c.caret) << c.name;
    }
}

TEST(HvBareTextInput, NeverRewritesAnExternalController) {
    Caller caller;
    caller.rule = [](const std::string&) { return std::string("fixed"); };
    caller.controller = std::make_shared<ui::TextEditingController>();
    caller.controller->setText("mine");
    ui::ViewTester tester;
    tester.pump(caller.view(HvBareTextResync::caretToEnd));
    tester.tap(ui::byType<ui::EditableText>());
    tester.enterText("!");
    tester.pump();
    tester.pump();
    EXPECT_NE(caller.controller->text(), "fixed");
    EXPECT_EQ(caller.controller->text().find("mine") != std::string::npos, true);
}

}  // namespace
}  // namespace hv
