// Finders and the tester's queries.
#include <gtest/gtest.h>

#include "toolkit/painting/text_paragraph.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/semantics.h"
#include "toolkit/views/text.h"

namespace {

ui::ViewPtr sized(double w, double h, const char* key) {
    return ui::make<ui::SizedBox>({.width = w, .height = h, .key = ui::ValueKey<std::string>(key)});
}

ui::ViewPtr sample() {
    return ui::make<ui::Column>(
        {.children = {
             ui::make<ui::Padding>({.padding = ui::EdgeInsets::all(10),
                                    .child = sized(100, 20, "first"),
                                    .key = ui::ValueKey<std::string>("pad")}),
             ui::make<ui::Semantics>(
                 {.identifier = "save-button", .button = true, .child = sized(80, 30, "second")}),
             sized(60, 40, "third"),
         }});
}

TEST(Finders, FindByKeyTypeAndSemanticsIdentifier) {
    ui::ViewTester tester;
    tester.pump(sample());

    EXPECT_EQ(tester.find(ui::byKey("first")).size(), (ui::Size{100, 20}));
    EXPECT_EQ(tester.find(ui::byKey("first")).globalRect(), ui::Rect::fromLTWH(350, 10, 100, 20));
    EXPECT_EQ(tester.find(ui::byType<ui::SizedBox>()).count(), 3u);
    EXPECT_EQ(tester.find(ui::byType<ui::SizedBox>().last()).size(), (ui::Size{60, 40}));
    EXPECT_EQ(tester.find(ui::byType<ui::SizedBox>().at(1)).size(), (ui::Size{80, 30}));
    EXPECT_EQ(tester.find(ui::byType<ui::SizedBox>().descendantOf(ui::byKey("pad"))).count(), 1u);
    EXPECT_EQ(tester.find(ui::byType<ui::Padding>().ancestorOf(ui::byKey("first"))).count(), 1u);
    EXPECT_EQ(tester.find(ui::byType<ui::Padding>().ancestorOf(ui::byKey("third"))).count(), 0u);

    const ui::Found button = tester.find(ui::bySemanticsIdentifier("save-button"));
    ASSERT_EQ(button.count(), 1u);
    EXPECT_EQ(button.globalRect(), ui::Rect::fromLTWH(360, 40, 80, 30));
    EXPECT_TRUE(button.semanticsNode()->data().button);
}

TEST(Finders, MissingMatchesSayWhatWasLookedFor) {
    ui::ViewTester tester;
    tester.pump(sample());
    const ui::Found none = tester.find(ui::byKey("nope"));
    EXPECT_FALSE(none.exists());
    try {
        (void)none.size();
        FAIL() << "expected an exception";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("byKey(['nope'])"), std::string::npos) << e.what();
    }
    EXPECT_THROW(tester.only(ui::byType<ui::SizedBox>()), std::runtime_error);
    EXPECT_FALSE(tester.find(ui::byType<ui::SizedBox>().at(7)).exists());
}

TEST(Finders, TextReadersCanBeAdded) {
    // A reader that knows the keys of sized boxes stands in for a text view here.
    ui::registerTextOf([](const ui::Element& e) -> std::optional<std::string> {
        if (typeid(e.view()) != typeid(ui::SizedBox) || e.view().key().isNull()) return std::nullopt;
        return "box " + e.view().key().describe();
    });
    ui::ViewTester tester;
    tester.pump(sample());
    EXPECT_EQ(tester.find(ui::byText("box ['third']")).size(), (ui::Size{60, 40}));
    EXPECT_EQ(tester.find(ui::byText("box", /*substring*/ true)).count(), 3u);
}

TEST(Finders, FindTextViewsAndTheirParagraphs) {
    ui::ViewTester tester;
    tester.pump(ui::make<ui::Column>(
        {.children = {
             ui::make<ui::Text>({.data = "Save", .key = ui::ValueKey<std::string>("save")}),
             ui::make<ui::SizedBox>({.width = 100,
                                     .child = ui::make<ui::Text>({.data = "A longer caption that wraps",
                                                                  .semanticsLabel = "caption"})}),
         }}));
    EXPECT_EQ(tester.find(ui::byText("Save")).count(), 1u);
    EXPECT_EQ(&tester.find(ui::byText("Save")).element(), &tester.find(ui::byKey("save")).element());
    EXPECT_EQ(tester.find(ui::byText("caption", /*substring*/ true)).count(), 1u);
    const auto paragraphs = tester.find(ui::byText("caption", true)).paragraphs();
    ASSERT_EQ(paragraphs.size(), 1u);
    EXPECT_GT(paragraphs.front()->numberOfLines(), 1);
    EXPECT_EQ(tester.find(ui::byType<ui::Column>()).paragraphs().size(), 2u);
}

}  // namespace
