// The desktop window's title area and caption buttons, driven through the view tester with a fake
// window behind DesktopWindow.
#include <gtest/gtest.h>

#include <QImage>

#include "src/platform/caption_buttons.h"
#include "src/platform/desktop_drag_region.h"
#include "src/platform/desktop_window.h"
#include "src/platform/desktop_window_frame.h"
#include "toolkit/platform/window_manager_fake.h"
#include "toolkit/rendering/semantics.h"
#include "toolkit/testing/recording_canvas.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/mouse_region.h"

namespace hv {
namespace {

class WindowViewsTest : public ::testing::Test {
protected:
    WindowViewsTest() {
        DesktopWindow::debugReset();
        DesktopWindow::install(window);
    }
    ~WindowViewsTest() override { DesktopWindow::debugReset(); }

    // Runs what the window calls started (they answer as microtasks).
    void settle() { tester.pump(); }

    ui::ViewTester tester;
    std::shared_ptr<ui::FakeWindowManager> window = std::make_shared<ui::FakeWindowManager>();
};

// ------------------------------------------------------------------------------------------ caption buttons

TEST(CaptionGlyphs, StrokeOnWholePixelCentresOfA46By36Button) {
    struct Case {
        CaptionGlyph glyph;
        std::vector<std::vector<ui::Offset>> contours;
    };
    // a = round((46 - 10) / 2) + 0.5 = 18.5, t = round((36 - 10) / 2) + 0.5 = 13.5
    const Case cases[] = {
        {CaptionGlyph::minimize, {{{18.5, 18.5}, {28.5, 18.5}}}},
        {CaptionGlyph::maximize, {{{18.5, 13.5}, {27.5, 13.5}, {27.5, 22.5}, {18.5, 22.5}, {18.5, 13.5}}}},
        {CaptionGlyph::restore,
         {{{18.5, 15.5}, {25.5, 15.5}, {25.5, 22.5}, {18.5, 22.5}, {18.5, 15.5}},
          {{20.5, 15.5}, {20.5, 13.5}, {27.5, 13.5}, {27.5, 20.5}, {25.5, 20.5}}}},
        {CaptionGlyph::close, {{{18.5, 13.5}, {27.5, 22.5}}, {{27.5, 13.5}, {18.5, 22.5}}}},
    };
    for (const Case& c : cases) {
        ui::RecordingCanvas recording;
        CaptionGlyphPainter(c.glyph, ui::Color::white()).paint(recording.canvas(), {46, 36});
        std::vector<std::vector<ui::Offset>> contours;
        for (const ui::CanvasCall& call : recording.draws()) {
            ASSERT_EQ(call.paint->style, ui::PaintingStyle::stroke);
            ASSERT_EQ(call.paint->strokeWidth, 1);
            if (call.op == ui::CanvasOp::drawLine) {
                contours.push_back({call.points[0], call.points[1]});
            } else if (call.op == ui::CanvasOp::drawRect) {
                const ui::Rect& r = *call.rect;
                contours.push_back({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft(), r.topLeft()});
            } else {
                for (auto& contour : ui::pathContours(*call.path)) contours.push_back(contour);
            }
        }
        EXPECT_EQ(contours, c.contours) << static_cast<int>(c.glyph);
    }
}

TEST(CaptionButtonColours, FollowHoverAndPress) {
    EXPECT_EQ(captionButtonBackground(true, true, true), ui::Color(0xFFE81123).withAlpha(153));
    EXPECT_EQ(captionButtonBackground(false, true, true), ui::Color(0x33FFFFFF));
    EXPECT_EQ(captionButtonBackground(true, true, false), ui::Color(0xFFE81123));
    EXPECT_EQ(captionButtonBackground(false, true, false), ui::Color(0x1AFFFFFF));
    EXPECT_EQ(captionButtonBackground(true, false, false), ui::Color::transparent());
}

TEST_F(WindowViewsTest, TheMiddleButtonFollowsTheMaximisedState) {
    tester.pump(ui::make<DesktopWindowFrame>({.child = ui::make<ui::SizedBox>({})}));
    auto strip = tester.find(ui::bySemanticsIdentifier("window-caption-buttons"));
    ASSERT_TRUE(strip.exists());
    EXPECT_EQ(tester.find(ui::byKey("window-caption-buttons")).globalRect(),
              ui::Rect::fromLTWH(800 - 138, 0, 138, 36));
    EXPECT_TRUE(strip.semanticsNode()->findByLabel("Maximize"));

    desktopWindowMaximized()->setValue(true);
    tester.pump();
    strip = tester.find(ui::bySemanticsIdentifier("window-caption-buttons"));
    EXPECT_TRUE(strip.semanticsNode()->findByLabel("Restore"));
    EXPECT_FALSE(strip.semanticsNode()->findByLabel("Maximize"));
}

TEST_F(WindowViewsTest, ButtonsRunTheirWindowOperations) {
    tester.pump(ui::make<DesktopWindowFrame>({.child = ui::make<ui::SizedBox>({})}));
    tester.tap(ui::byKey("window-caption-maximize"), ui::PointerDeviceKind::mouse);
    settle();
    EXPECT_TRUE(window->maximized);
    tester.tap(ui::byKey("window-caption-minimize"), ui::PointerDeviceKind::mouse);
    settle();
    EXPECT_TRUE(window->minimized);
    window->preventClose = true;
    tester.tap(ui::byKey("window-caption-close"), ui::PointerDeviceKind::mouse);
    settle();
    EXPECT_EQ(window->calls.back(), "close");
}

TEST_F(WindowViewsTest, LeavingAPressedCloseButtonDropsItsColoursAtOnce) {
    tester.pump(ui::make<DesktopWindowFrame>({.child = ui::make<ui::SizedBox>({})}));
    const ui::Rect close = tester.find(ui::byKey("window-caption-close")).globalRect();
    const auto pixel = [&] { return tester.renderImage().pixel(int(close.left) + 3, int(close.top) + 3); };
    EXPECT_EQ(pixel(), 0xFF0D1117u);
    tester.hoverAt(close.center());
    tester.pump();
    EXPECT_EQ(pixel(), 0xFFE81123u);
    ui::TestGesture press = tester.startGesture(close.center(), ui::PointerDeviceKind::mouse);
    tester.pump();
    const QColor pressed = QColor::fromRgba(pixel());
    EXPECT_NE(pressed.rgba(), 0xFFE81123u);
    EXPECT_GT(pressed.red(), 0x80);
    press.moveTo({10, 300});
    tester.pump();
    EXPECT_EQ(pixel(), 0xFF0D1117u);
    press.up();
    tester.pump();
    EXPECT_FALSE(window->destroyed);
    EXPECT_EQ(std::count(window->calls.begin(), window->calls.end(), "close"), 0);
}

// ------------------------------------------------------------------------------------------ title area

class DragRegionTest : public WindowViewsTest {
protected:
    void SetUp() override {
        tester.pump(ui::make<ui::Align>({
            .alignment = ui::Alignment::topLeft(),
            .child = ui::make<DesktopDragRegion>({
                .child = ui::make<ui::SizedBox>({
                    .width = 800,
                    .height = 36,
                    .child = ui::make<ui::Row>({
                        .crossAxisAlignment = ui::CrossAxisAlignment::stretch,
                        .children =
                            {
                                ui::make<ui::SizedBox>({.width = 300}),
                                ui::make<DesktopNoDragRegion>({
                                    .child = ui::make<ui::SizedBox>({
                                        .width = 100,
                                        .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFF202020)}),
                                        .key = ui::ValueKey("team-picker"),
                                    }),
                                }),
                                ui::make<ui::MouseRegion>({
                                    .cursor = ui::MouseCursor::click(),
                                    .child = ui::make<ui::SizedBox>({.width = 100, .key = ui::ValueKey("button")}),
                                }),
                                ui::make<ui::MouseRegion>({
                                    .cursor = ui::MouseCursor::none(),
                                    .child = ui::make<ui::SizedBox>({.width = 100, .key = ui::ValueKey("hidden-cursor")}),
                                }),
                            },
                    }),
                }),
            }),
        }));
    }

    void click(ui::Offset at) {
        ui::TestGesture g = tester.startGesture(at, ui::PointerDeviceKind::mouse);
        g.up();
        settle();
    }
    int toggles() const {
        return int(std::count(window->calls.begin(), window->calls.end(), "maximize") +
                   std::count(window->calls.begin(), window->calls.end(), "unmaximize"));
    }
};

TEST_F(DragRegionTest, ADoubleClickOnAnEmptyPartTogglesMaximise) {
    click({100, 18});
    tester.advance(ui::milliseconds(300));
    click({190, 30});  // 300 ms later and 91 px away: still a double click
    EXPECT_EQ(toggles(), 1);
    EXPECT_TRUE(window->maximized);

    // A third click starts a new pair.
    tester.advance(ui::milliseconds(100));
    click({190, 30});
    EXPECT_EQ(toggles(), 1);
}

TEST_F(DragRegionTest, ClicksTooSlowFarOrOnInteractiveElementsDoNotToggle) {
    struct Case {
        const char* name;
        ui::Offset first;
        ui::Duration gap;
        ui::Offset second;
    };
    const Case cases[] = {
        {"400 ms apart", {100, 18}, ui::milliseconds(400), {100, 18}},
        {"over 100 px apart", {20, 18}, ui::milliseconds(100), {125, 18}},
        {"on a no-drag element", {350, 18}, ui::milliseconds(100), {350, 18}},
        {"on a clickable element", {450, 18}, ui::milliseconds(100), {450, 18}},
        {"second one on a clickable element", {280, 18}, ui::milliseconds(100), {450, 18}},
    };
    for (const Case& c : cases) {
        window->calls.clear();
        tester.advance(ui::seconds(1));
        click(c.first);
        tester.advance(c.gap);
        click(c.second);
        EXPECT_EQ(toggles(), 0) << c.name;
    }
    // The hidden cursor does not make an element interactive.
    tester.advance(ui::seconds(1));
    click({550, 18});
    tester.advance(ui::milliseconds(100));
    click({550, 18});
    EXPECT_EQ(toggles(), 1);
}

TEST_F(DragRegionTest, DraggingTwoPixelsStartsTheSystemMove) {
    ui::TestGesture g = tester.startGesture({100, 18}, ui::PointerDeviceKind::mouse);
    g.moveTo({101, 18});
    settle();
    EXPECT_EQ(window->dragCount, 0);
    g.moveTo({102, 18});
    settle();
    EXPECT_EQ(window->dragCount, 1);
    g.moveTo({140, 18});
    g.up();
    settle();
    EXPECT_EQ(window->dragCount, 1);

    // Touch, another button, or a press on an interactive element never drags.
    for (auto [at, kind, buttons] :
         {std::tuple{ui::Offset{100, 18}, ui::PointerDeviceKind::touch, ui::kPrimaryButton},
          std::tuple{ui::Offset{100, 18}, ui::PointerDeviceKind::mouse, ui::kSecondaryButton},
          std::tuple{ui::Offset{350, 18}, ui::PointerDeviceKind::mouse, ui::kPrimaryButton}}) {
        ui::TestGesture other = tester.startGesture(at, kind, buttons);
        other.moveBy({40, 0});
        other.up();
        settle();
    }
    EXPECT_EQ(window->dragCount, 1);
}

}  // namespace
}  // namespace hv
