// The design-system text field as a user meets it: typing into its own or a given controller, the
// placeholder while empty, Enter submitting, the test identifier naming its semantics node, the leading
// icon's box and the field's height; and the application's text context menu, reached from a secondary
// click only inside a selection scope, serving the field's editing commands and closing on a press
// outside.
#include "src/design_system/controls/text_field.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "src/design_system/controls/text_context_menu.h"
#include "src/design_system/controls/utf16_length_limit.h"
#include "toolkit/views/text_editing_controller.h"
#include "src/design_system/foundation/text_selection_scope.h"
#include "src/design_system/icons/hv_icon.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/editable_text.h"
#include "toolkit/views/icons.g.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/overlay.h"
#include "toolkit/views/text.h"

namespace hv {
namespace {

// A window overlay whose page can be replaced, the way screens and menus share the root overlay.
struct Window {
    explicit Window(ui::ViewTester& tester) : tester(tester) {}
    void show(ui::ViewPtr view) {
        current = std::move(view);
        if (!entry) {
            entry = ui::OverlayEntry::create({.builder = [this](ui::BuildContext&) { return current; }});
            tester.pump(ui::make<ui::Overlay>({.initialEntries = {entry}}));
        } else {
            entry->markNeedsBuild();
            tester.pump();
        }
    }
    // The field 300 wide at the top left, optionally inside a selection scope.
    void showField(HvTextFieldProps props, bool inScope = false) {
        ui::ViewPtr field = ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<ui::SizedBox>({.width = 300, .child = ui::make<HvTextField>(std::move(props))})});
        show(inScope ? ui::make<HvTextSelectionScope>({.child = field}) : field);
    }
    ui::ViewTester& tester;
    ui::ViewPtr current;
    ui::OverlayEntryPtr entry;
};

// Installs a menu builder for one test: it records the anchors it was asked for and shows a
// "Cut" text that performs the cut of the request it serves.
class MenuBuilderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = installAppTextContextMenuBuilder([this](ui::BuildContext& context, ui::Offset anchor) {
            anchors.push_back(anchor);
            served = HvTextContextMenuScope::maybeOf(context);
            return ui::make<ui::Align>({.alignment = ui::Alignment::bottomRight(),
                                        .child = ui::make<ui::Text>({.data = "Cut"})});
        });
    }
    void TearDown() override { installAppTextContextMenuBuilder(previous_); }

    std::vector<ui::Offset> anchors;
    const HvTextContextMenuScope* served = nullptr;

private:
    HvTextContextMenuBuilder previous_;
};

ui::TextEditingValue valueOf(std::u16string text, int caret) {
    return ui::TextEditingValue{.text = std::move(text), .selection = ui::TextSelection::collapsed(caret)};
}

TEST(Utf16LengthLimitingFormatter, CutsInsertionsAtTheLimitAndNeverSplitsAPair) {
    const std::u16string emoji = u"\U0001F3C0";  // two UTF-16 units
    struct Case {
        const char* name;
        int limit;
        ui::TextEditingValue before;
        ui::TextEditingValue after;
        std::u16string expected;
        int caret;
    };
    const Case cases[] = {
        {"under the limit: taken as it is", 5, valueOf(u"abc", 3), valueOf(u"abcd", 4), u"abcd", 4},
        {"a paste keeps what fits, caret after it", 5, valueOf(u"abcd", 4), valueOf(u"abcdxyz", 7), u"abcdx", 5},
        {"typing into a full field changes nothing", 3, valueOf(u"abc", 1), valueOf(u"aXbc", 2), u"abc", 1},
        {"an emoji that would be cut in half is left out", 5, valueOf(u"abcd", 4), valueOf(u"abcd" + emoji, 6), u"abcd", 4},
        {"an emoji that fits is kept whole", 6, valueOf(u"abcd", 4), valueOf(u"abcd" + emoji + u"e", 7),
         u"abcd" + emoji, 6},
        {"over the limit: a deletion is taken", 3, valueOf(u"abcdef", 6), valueOf(u"abcde", 5), u"abcde", 5},
        {"over the limit: an insertion is refused", 3, valueOf(u"abcdef", 6), valueOf(u"abcdefg", 7), u"abcdef", 6},
        {"over the limit: a replacement that does not lengthen is taken", 3, ui::TextEditingValue{.text = u"abcdef", .selection = {0, 2}},
         valueOf(u"Xcdef", 1), u"Xcdef", 1},
    };
    for (const Case& c : cases) {
        const auto result = Utf16LengthLimitingFormatter(c.limit).formatEditUpdate(c.before, c.after);
        EXPECT_EQ(result.text, c.expected) << c.name;
        EXPECT_EQ(result.selection.extentOffset, c.caret) << c.name;
    }
    // Text being composed runs past the limit until it is committed.
    ui::TextEditingValue composing = valueOf(u"abcdefg", 7);
    composing.composing = {4, 7};
    EXPECT_EQ(Utf16LengthLimitingFormatter(5).formatEditUpdate(valueOf(u"abcd", 4), composing).text, u"abcdefg");
}

TEST(HvTextField, LimitsTypingCountsUnitsAndShowsFooterOrError) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::TextEditingController>();
    Window window(tester);
    auto show = [&](std::optional<std::string> error) {
        window.showField({.controller = controller,
                          .label = "Team name",
                          .footerText = "Letters only",
                          .errorText = error,
                          .maxLength = 5,
                          .showCounter = true,
                          .testId = "name"});
    };
    show(std::nullopt);
    EXPECT_TRUE(tester.find(ui::byText("TEAM NAME")).exists());
    EXPECT_TRUE(tester.find(ui::byText("Letters only")).exists());
    EXPECT_TRUE(tester.find(ui::byText("0/5")).exists());
    tester.tap(ui::byType<ui::EditableText>());
    tester.enterText("Hawks!!");
    EXPECT_EQ(controller->text(), "Hawks");
    EXPECT_TRUE(tester.find(ui::byText("5/5")).exists());

    controller->setText("\xC3\xA9\xF0\x9F\x8F\x80");  // "é" and an emoji: 1 + 2 units
    tester.pump();
    EXPECT_TRUE(tester.find(ui::byText("3/5")).exists());

    // The error replaces the footer text; an empty error keeps the footer row and the counter.
    show(std::string("Taken"));
    EXPECT_TRUE(tester.find(ui::byText("Taken")).exists());
    EXPECT_FALSE(tester.find(ui::byText("Letters only")).exists());
    show(std::string());
    EXPECT_FALSE(tester.find(ui::byText("Letters only")).exists());
    EXPECT_TRUE(tester.find(ui::byText("3/5")).exists());
}

TEST(HvTextField, ADisabledFieldTakesNoInput) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::TextEditingController>();
    Window window(tester);
    window.showField({.controller = controller, .enabled = false, .testId = "off"});
    tester.tap(ui::byType<ui::EditableText>());
    tester.sendKey(ui::LogicalKey::keyA);
    tester.pump();
    EXPECT_EQ(controller->text(), "");
}

TEST(HvTextField, TypesShowsItsPlaceholderSubmitsAndIsFoundByItsIdentifier) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::TextEditingController>();
    std::vector<std::string> changes, submitted;
    Window window(tester);
    window.showField({.controller = controller,
                      .placeholder = "Search",
                      .leadingIcon = ui::icon(ui::Ionicon::search),
                      .leadingIconBoxSize = 32,
                      .height = 42,
                      .onChanged = [&](const std::string& t) { changes.push_back(t); },
                      .onSubmitted = [&](const std::string& t) { submitted.push_back(t); },
                      .testId = "query"});

    const ui::Found field = tester.find(ui::bySemanticsIdentifier("query"));
    ASSERT_TRUE(field.exists());
    EXPECT_EQ(field.semanticsNode()->data().label, "Search");  // the placeholder names the empty field
    EXPECT_EQ(tester.find(ui::byKey("query")).size(), (ui::Size{300, 42}));
    const ui::Found iconBox = tester.find(ui::byType<ui::SizedBox>());
    bool boxFound = false;
    for (std::size_t i = 0; i < iconBox.count(); ++i) boxFound |= iconBox.size(i) == ui::Size{32, 32};
    EXPECT_TRUE(boxFound);

    tester.tap(ui::byType<ui::EditableText>());
    tester.enterText("Rookie");
    tester.sendKey(ui::LogicalKey::enter);
    EXPECT_EQ(controller->text(), "Rookie");
    EXPECT_EQ(changes.back(), "Rookie");
    EXPECT_EQ(submitted, (std::vector<std::string>{"Rookie"}));
    EXPECT_EQ(tester.find(ui::bySemanticsIdentifier("query")).semanticsNode()->data().value, "Rookie");
}

TEST(HvTextField, WithoutAControllerItKeepsItsOwnTextAcrossRebuildsAndAGivenLabelNamesIt) {
    ui::ViewTester tester;
    std::vector<std::string> submitted;
    const auto props = [&](std::string label) {
        return HvTextFieldProps{.placeholder = "Find",
                                .onSubmitted = [&](const std::string& t) { submitted.push_back(t); },
                                .semanticsLabel = std::move(label),
                                .testId = "own"};
    };
    Window window(tester);
    window.showField(props("Find a player"));
    tester.tap(ui::byType<ui::EditableText>());
    tester.enterText("Ana");
    window.showField(props("Find a coach"));
    tester.sendKey(ui::LogicalKey::enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Ana"}));
    const ui::SemanticsNode* node = tester.find(ui::bySemanticsIdentifier("own")).semanticsNode();
    ASSERT_NE(node, nullptr);
    bool labelled = false;
    for (const ui::SemanticsNode* n = node; n != nullptr; n = n->parent())
        labelled |= n->data().label.find("Find a coach") != std::string::npos;
    EXPECT_TRUE(labelled) << tester.semanticsSnapshot();
}

TEST_F(MenuBuilderFixture, ASecondaryClickInsideASelectionScopeShowsTheAppMenuServingTheField) {
    ui::ViewTester tester;
    tester.clipboard();
    auto controller = std::make_shared<ui::TextEditingController>("one two");
    Window window(tester);
    window.showField({.controller = controller, .testId = "field"}, /*inScope=*/true);
    tester.tap(ui::byType<ui::EditableText>());
    tester.sendKeyDown(ui::LogicalKey::controlLeft);
    tester.sendKey(ui::LogicalKey::keyA);
    tester.sendKeyUp(ui::LogicalKey::controlLeft);

    tester.pump(ui::milliseconds(500));
    const ui::Offset click = tester.find(ui::byType<ui::EditableText>()).center();
    tester.tapAt(click, ui::PointerDeviceKind::mouse, ui::kSecondaryButton);
    tester.pump();
    ASSERT_EQ(anchors.size(), 1u);
    EXPECT_EQ(anchors[0], click);
    ASSERT_TRUE(tester.find(ui::byText("Cut")).exists());
    ASSERT_NE(served, nullptr);
    EXPECT_TRUE(served->request().canCut);
    served->request().perform(ui::EditingIntent::cut);
    EXPECT_EQ(controller->text(), "");
    EXPECT_EQ(tester.clipboard().text, "one two");

    tester.tapAt({150, 300}, ui::PointerDeviceKind::mouse);  // a press outside the menu closes it
    tester.pump();
    EXPECT_FALSE(tester.find(ui::byText("Cut")).exists());

    // A second request replaces the menu instead of stacking another; the field going takes it along.
    tester.tapAt(click, ui::PointerDeviceKind::mouse, ui::kSecondaryButton);
    tester.pump(ui::milliseconds(500));
    tester.tapAt(click, ui::PointerDeviceKind::mouse, ui::kSecondaryButton);
    tester.pump();
    EXPECT_EQ(tester.find(ui::byText("Cut")).count(), 1u);
    window.show(ui::make<ui::SizedBox>({}));
    tester.pump();  // the menu leaves the overlay in the frame after the field
    EXPECT_FALSE(tester.find(ui::byText("Cut")).exists());
}

TEST_F(MenuBuilderFixture, NoMenuOutsideAScopeOrWithoutAnInstalledBuilder) {
    ui::ViewTester tester;
    Window window(tester);
    window.showField({.testId = "field"}, /*inScope=*/false);
    const ui::Offset click = tester.find(ui::byType<ui::EditableText>()).center();
    tester.tapAt(click, ui::PointerDeviceKind::mouse, ui::kSecondaryButton);
    tester.pump();
    EXPECT_TRUE(anchors.empty());

    const HvTextContextMenuBuilder mine = installAppTextContextMenuBuilder(nullptr);
    window.showField({.testId = "field"}, /*inScope=*/true);
    tester.tapAt(click, ui::PointerDeviceKind::mouse, ui::kSecondaryButton);
    tester.pump();
    EXPECT_FALSE(tester.find(ui::byText("Cut")).exists());
    installAppTextContextMenuBuilder(mine);
    EXPECT_TRUE(anchors.empty());
}

}  // namespace
}  // namespace hv
