// Hit testing through transforms, seen from the tester: which box a tap reaches, where it lands in
// the box's coordinates, and the box's rectangle on screen.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "probe.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/stack.h"
#include "toolkit/views/view_tree.h"

namespace {

using probe::Log;
using probe::Probe;
using ui::Offset;

// A 100x100 probe at (100,100) in a 400x400 window, drawn through `transform` (about its centre).
ui::ViewPtr transformedBox(const std::shared_ptr<Log>& log, const ui::Matrix4& transform) {
    auto box = ui::make<Probe>({.name = "box",
                                .log = log,
                                .logHover = false,
                                .child = ui::make<ui::SizedBox>({.width = 100, .height = 100}),
                                .key = ui::ValueKey<std::string>("box")});
    return ui::make<ui::Stack>(
        {.children = {ui::make<ui::Positioned>(
             {.left = 100,
              .top = 100,
              .child = ui::make<ui::Transform>(
                  {.transform = transform, .alignment = ui::Alignment::center(), .child = box})})}});
}

struct Case {
    const char* name;
    ui::Matrix4 transform;
    Offset tap;
    bool hit;
    Offset local;
};

TEST(HitTestThroughTransforms, TapsLandInTheBoxCoordinates) {
    ui::Matrix4 perspective;
    perspective.setEntry(3, 1, 0.002);  // a tilt: rows below the centre shrink towards it, rows above grow
    const Case cases[] = {
        {"identity", ui::Matrix4(), {110, 120}, true, {10, 20}},
        {"scaled 2x about the centre", ui::Matrix4::diagonal3Values(2, 2), {60, 60}, true, {5, 5}},
        {"scaled 2x, outside the scaled box", ui::Matrix4::diagonal3Values(2, 2), {40, 60}, false, {}},
        {"scaled 0.5x, inside the layout box but outside the drawn one",
         ui::Matrix4::diagonal3Values(0.5, 0.5),
         {110, 110},
         false,
         {}},
        // A quarter turn clockwise: the box's top-left corner is drawn at the top-right.
        {"rotated 90 degrees", ui::Matrix4::rotationZ(std::numbers::pi / 2), {190, 110}, true, {10, 10}},
        {"translated", ui::Matrix4::translationValues(50, -20, 0), {160, 90}, true, {10, 10}},
        {"perspective, centre", perspective, {150, 150}, true, {50, 50}},
        // (50, 75) is 25 below the centre: w = 1.05, drawn 25 / 1.05 below it.
        {"perspective, lower half", perspective, {150, 150 + 25 / 1.05}, true, {50, 75}},
    };
    for (const Case& c : cases) {
        auto log = std::make_shared<Log>();
        ui::ViewTester tester({.size = {400, 400}});
        tester.pump(transformedBox(log, c.transform));
        tester.tapAt(c.tap);
        if (!c.hit) {
            EXPECT_TRUE(log->lines.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(log->lines, (std::vector<std::string>{"box:down", "box:up"})) << c.name;
        EXPECT_NEAR(log->localPositions[0].dx, c.local.dx, 1e-6) << c.name;
        EXPECT_NEAR(log->localPositions[0].dy, c.local.dy, 0.5) << c.name;
    }
}

TEST(HitTestThroughTransforms, GlobalRectanglesFollowThePaintTransforms) {
    auto log = std::make_shared<Log>();
    ui::ViewTester tester({.size = {400, 400}});
    tester.pump(transformedBox(log, ui::Matrix4::diagonal3Values(2, 2)));
    const ui::Found box = tester.find(ui::byKey("box"));
    EXPECT_EQ(box.size(), (ui::Size{100, 100}));
    EXPECT_EQ(box.globalRect(), ui::Rect::fromLTWH(50, 50, 200, 200));
    EXPECT_EQ(box.center(), (Offset{150, 150}));
    // The hit path runs innermost first and ends with the root.
    const auto path = tester.hitTestAt({150, 150});
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path.front(), &box.renderObject());
    EXPECT_EQ(path.back(), &tester.tree().renderView());
}

TEST(HitTestThroughTransforms, MovesReportLocalDeltasThroughTheTransform) {
    auto log = std::make_shared<Log>();
    std::vector<Offset> deltas;
    auto box = ui::make<Probe>({.name = "box",
                                .log = log,
                                .onEvent =
                                    [&](const ui::PointerEvent& e) {
                                        if (e.type() == ui::PointerEventType::move)
                                            deltas.push_back(e.localDelta());
                                    },
                                .child = ui::make<ui::SizedBox>({.width = 100, .height = 100})});
    ui::ViewTester tester({.size = {400, 400}});
    tester.pump(ui::make<ui::Center>(
        {.child = ui::make<ui::Transform>({.transform = ui::Matrix4::diagonal3Values(4, 2),
                                           .alignment = ui::Alignment::center(),
                                           .child = box})}));
    ui::TestGesture g = tester.startGesture({200, 200});
    g.moveBy({40, 40});
    g.up();
    ASSERT_EQ(deltas.size(), 1u);
    EXPECT_NEAR(deltas[0].dx, 10, 1e-9);
    EXPECT_NEAR(deltas[0].dy, 20, 1e-9);
}

}  // namespace
