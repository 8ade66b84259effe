// Container, ColoredBox and the dividers: where the child and the lines land, what is painted and
// clipped, and the combinations Container refuses.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <functional>
#include <stdexcept>

#include "toolkit/painting/box_border.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/container.h"
#include "toolkit/views/directionality.h"
#include "toolkit/views/divider.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/layout.h"

namespace {

using ui::Color;
using ui::Offset;
using ui::Rect;
using ui::Size;

const Color kRed(0xFFFF0000);
const Color kBlue(0xFF0000FF);

ui::ViewPtr topLeft(ui::ViewPtr child) {
    return ui::make<ui::Align>({.alignment = ui::Alignment::topLeft(), .child = std::move(child)});
}

ui::ViewPtr marker(double w, double h) {
    return ui::make<ui::SizedBox>({.width = w, .height = h, .key = ui::ValueKey("child")});
}

TEST(Container, PlacesItsChildThroughMarginConstraintsPaddingBorderAndAlignment) {
    struct Case {
        const char* name;
        ui::ContainerProps props;
        Rect box;    // the container's outermost box
        Rect child;  // where the child lands
    };
    const Case cases[] = {
        {"padding includes the border's width",
         {.padding = ui::EdgeInsets::all(10),
          .decoration = ui::BoxDecoration::make({.border = ui::Border::all(kRed, 3)}),
          .child = marker(20, 20)},
         Rect::fromLTWH(0, 0, 46, 46),
         Rect::fromLTWH(13, 13, 20, 20)},
        {"a border alone insets the child",
         {.decoration = ui::BoxDecoration::make({.border = ui::Border::all(kRed, 4)}),
          .child = marker(20, 20)},
         Rect::fromLTWH(0, 0, 28, 28),
         Rect::fromLTWH(4, 4, 20, 20)},
        {"margin, size and alignment",
         {.alignment = ui::Alignment::bottomRight(),
          .width = 100,
          .height = 50,
          .margin = ui::EdgeInsets::all(5),
          .child = marker(10, 10)},
         Rect::fromLTWH(0, 0, 110, 60),
         Rect::fromLTWH(95, 45, 10, 10)},
        {"directional padding follows the text direction",
         {.padding = ui::EdgeInsetsDirectional::only(/*start*/ 7), .child = marker(10, 10)},
         Rect::fromLTWH(0, 0, 17, 10),
         Rect::fromLTWH(7, 0, 10, 10)},
        {"constraints tightened by a width (without an alignment the child takes them)",
         {.width = 60, .constraints = ui::BoxConstraints{0, 200, 30, 40}, .child = marker(10, 10)},
         Rect::fromLTWH(0, 0, 60, 30),
         Rect::fromLTWH(0, 0, 60, 30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui::ViewTester tester({.size = {300, 200}, .semantics = false});
        ui::ContainerProps props = c.props;
        props.key = ui::ValueKey("box");
        tester.pump(topLeft(ui::make<ui::Container>(std::move(props))));
        EXPECT_EQ(tester.find(ui::byKey("box")).globalRect(), c.box);
        EXPECT_EQ(tester.find(ui::byKey("child")).globalRect(), c.child);
    }
}

TEST(Container, WithoutAChildFillsItsParentOrShrinksWhereItIsUnbounded) {
    ui::ViewTester tester({.size = {300, 200}, .semantics = false});
    tester.pump(topLeft(ui::make<ui::SizedBox>(
        {.width = 80,
         .height = 40,
         .child = ui::make<ui::Container>({.color = kRed, .key = ui::ValueKey("box")})})));
    EXPECT_EQ(tester.find(ui::byKey("box")).size(), (Size{80, 40}));
    tester.pump(topLeft(ui::make<ui::Container>({.color = kRed, .key = ui::ValueKey("box")})));
    EXPECT_EQ(tester.find(ui::byKey("box")).size(), (Size{300, 200}));
    tester.pump(topLeft(ui::make<ui::UnconstrainedBox>(
        {.child = ui::make<ui::Container>({.color = kRed, .key = ui::ValueKey("box")})})));
    EXPECT_EQ(tester.find(ui::byKey("box")).size(), (Size{0, 0}));
    EXPECT_EQ(tester.renderImage().pixelColor(5, 5).alpha(), 0);
}

TEST(Container, ClipsItsChildToTheDecorationsShape) {
    ui::ViewTester tester({.size = {100, 100}, .semantics = false});
    auto view = [](ui::Clip clip) {
        return topLeft(ui::make<ui::Container>(
            {.decoration = ui::BoxDecoration::make({.color = kBlue, .shape = ui::BoxShape::circle}),
             .width = 80,
             .height = 80,
             .clipBehavior = clip,
             .child = ui::make<ui::ColoredBox>({.color = kRed})}));
    };
    tester.pump(view(ui::Clip::hardEdge));
    QImage image = tester.renderImage();
    EXPECT_EQ(image.pixelColor(40, 40), QColor(255, 0, 0));  // inside the circle: the child
    EXPECT_EQ(image.pixelColor(3, 3).alpha(), 0);            // a corner outside it: nothing
    tester.pump(view(ui::Clip::none));
    EXPECT_EQ(tester.renderImage().pixelColor(3, 3), QColor(255, 0, 0));
}

TEST(Container, RefusesContradictoryProps) {
    struct Case {
        const char* name;
        std::function<ui::ViewPtr()> make;
    };
    const Case cases[] = {
        {"colour and decoration",
         [] { return ui::make<ui::Container>({.color = kRed, .decoration = ui::BoxDecoration::make({})}); }},
        {"clip without decoration",
         [] { return ui::make<ui::Container>({.clipBehavior = ui::Clip::antiAlias}); }},
        {"negative padding", [] { return ui::make<ui::Container>({.padding = ui::EdgeInsets::all(-1)}); }},
        {"negative margin", [] { return ui::make<ui::Container>({.margin = ui::EdgeInsets::only(0, -2)}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.make(), std::invalid_argument);
    }
}

TEST(ColoredBox, PaintsItsColourBehindTheChildAndIsHitEverywhere) {
    ui::ViewTester tester({.size = {100, 100}, .semantics = false});
    tester.pump(topLeft(ui::make<ui::ColoredBox>(
        {.color = kBlue,
         .child = ui::make<ui::Padding>(
             {.padding = ui::EdgeInsets::all(10),
              .child = ui::make<ui::ColoredBox>({.color = kRed, .child = marker(20, 20)})}),
         .key = ui::ValueKey("colored")})));
    const QImage image = tester.renderImage();
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(45, 45).alpha(), 0);
    const auto path = tester.hitTestAt({2, 2});
    EXPECT_EQ(path.front(), &tester.find(ui::byKey("colored")).renderObject());
}

// The painted extent of a colour in a row or column of the image.
std::pair<int, int> painted(const QImage& image, bool horizontal, int at) {
    int first = -1, last = -1;
    const int n = horizontal ? image.width() : image.height();
    for (int i = 0; i < n; ++i) {
        const QColor c = horizontal ? image.pixelColor(i, at) : image.pixelColor(at, i);
        if (c.alpha() == 0) continue;
        if (first < 0) first = i;
        last = i;
    }
    return {first, last};
}

TEST(Dividers, DrawALineOfTheirThicknessCentredInTheirExtentWithinTheIndents) {
    for (const ui::TextDirection direction : {ui::TextDirection::ltr, ui::TextDirection::rtl}) {
        const bool rtl = direction == ui::TextDirection::rtl;
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        ui::ViewTester tester({.size = {200, 100}, .semantics = false});
        tester.pump(ui::make<ui::Directionality>(
            {.textDirection = direction,
             .child = topLeft(ui::make<ui::SizedBox>(
                 {.width = 200,
                  .child = ui::make<ui::Divider>({.height = 20,
                                                  .thickness = 2,
                                                  .indent = 10,
                                                  .endIndent = 30,
                                                  .color = kRed,
                                                  .key = ui::ValueKey("divider")})}))}));
        EXPECT_EQ(tester.find(ui::byKey("divider")).size(), (Size{200, 20}));
        const QImage image = tester.renderImage();
        EXPECT_EQ(painted(image, false, 100), (std::pair<int, int>{9, 10}));
        EXPECT_EQ(painted(image, true, 9),
                  rtl ? (std::pair<int, int>{30, 189}) : (std::pair<int, int>{10, 169}));
    }

    ui::ViewTester tester({.size = {100, 200}, .semantics = false});
    tester.pump(topLeft(
        ui::make<ui::SizedBox>({.height = 200,
                                .child = ui::make<ui::VerticalDivider>({.width = 12,
                                                                        .thickness = 4,
                                                                        .indent = 5,
                                                                        .endIndent = 15,
                                                                        .color = kRed,
                                                                        .key = ui::ValueKey("divider")})})));
    EXPECT_EQ(tester.find(ui::byKey("divider")).size(), (Size{12, 200}));
    const QImage image = tester.renderImage();
    EXPECT_EQ(painted(image, true, 100), (std::pair<int, int>{4, 7}));
    EXPECT_EQ(painted(image, false, 5), (std::pair<int, int>{5, 184}));
}

}  // namespace
