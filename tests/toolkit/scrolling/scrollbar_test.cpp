// Scrollbars: thumb geometry from the metrics (with the minimum length), dragging the thumb (clamped),
// pressing the track, the wheel over the scrollbar's own strip, hiding after a while unless always shown,
// and the hooks a design-system scrollbar builds on: recolouring the thumb on hover through the painter,
// without rebuilding or repainting the content.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "toolkit/scrolling/scrolling_support.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/scroll_configuration.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/scrollbar.h"
#include "toolkit/views/scrollbar_painter.h"

namespace {

using namespace scrolling_test;

std::vector<ui::ViewPtr> items(int count, double extent = 50) {
    std::vector<ui::ViewPtr> out;
    for (int i = 0; i < count; ++i) out.push_back(item(i, extent));
    return out;
}

// A list without the behaviour's scrollbar, under an explicit one.
ui::ViewPtr listWithScrollbar(const std::shared_ptr<ui::ScrollController>& controller, int count,
                              ui::RawScrollbarProps props = {}) {
    props.controller = controller;
    props.child = ui::make<ui::ScrollConfiguration>(
        {.behavior = ui::ScrollBehavior::defaultBehavior()->copyWith({.scrollbars = false}),
         .child = ui::make<ui::ListView>({.controller = controller, .children = items(count)})});
    return ui::make<ui::RawScrollbar>(std::move(props));
}

ui::ScrollbarPainter& painterOf(ui::ViewTester& tester) {
    return tester.find(ui::byType<ui::RawScrollbar>()).state<ui::RawScrollbarState>().scrollbarPainter();
}

TEST(Scrollbars, TheThumbShowsTheVisibleFractionAtTheScrolledPlace) {
    ui::ViewTester tester;  // 800 x 600
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(listWithScrollbar(controller, 20, {.thumbVisibility = true, .thickness = 10}));
    tester.pump();
    ui::ScrollbarPainter& painter = painterOf(tester);
    ASSERT_TRUE(painter.thumbRect());
    EXPECT_EQ(*painter.thumbRect(), ui::Rect::fromLTWH(790, 0, 10, 360)) << "600 of 1000 pixels shown";
    controller->jumpTo(400);
    tester.pump();
    EXPECT_EQ(*painter.thumbRect(), ui::Rect::fromLTWH(790, 240, 10, 360)) << "at the end";

    // A very long list keeps the minimum length (18), also while overscrolled.
    tester.pump(listWithScrollbar(controller, 20000, {.thumbVisibility = true, .thickness = 10}));
    tester.pump();
    EXPECT_DOUBLE_EQ(painterOf(tester).thumbRect()->height(), 18);

    // Content that fits shows nothing.
    tester.pump(listWithScrollbar(controller, 5, {.thumbVisibility = true}));
    tester.pump();
    EXPECT_FALSE(painterOf(tester).thumbRect());
}

TEST(Scrollbars, DraggingTheThumbMovesThePositionClamped) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(listWithScrollbar(controller, 20, {.thumbVisibility = true, .thickness = 10}));
    tester.pump();
    ui::TestGesture g = tester.startGesture({795, 100}, ui::PointerDeviceKind::mouse);
    g.moveBy({0, 60});
    tester.pump();
    EXPECT_DOUBLE_EQ(controller->offset(), 100) << "60 of 240 pixels of thumb travel is 100 of 400";
    g.moveBy({0, 500});
    tester.pump();
    EXPECT_DOUBLE_EQ(controller->offset(), 400) << "clamped at the end";
    g.moveBy({0, -900});
    tester.pump();
    EXPECT_DOUBLE_EQ(controller->offset(), 0);
    g.up();
    EXPECT_FALSE(tester.find(ui::byType<ui::RawScrollbar>()).state<ui::RawScrollbarState>().dragging());
}

TEST(Scrollbars, PressingTheTrackPagesTowardsThePress) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(listWithScrollbar(controller, 40, {.thumbVisibility = true, .trackVisibility = true, .thickness = 10}));
    tester.pump();
    tester.tapAt({795, 550}, ui::PointerDeviceKind::mouse);
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(controller->offset(), 480) << "0.8 of the viewport";
    tester.tapAt({795, 10}, ui::PointerDeviceKind::mouse);
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(controller->offset(), 0);
}

TEST(Scrollbars, TheWheelOverTheScrollbarsOwnStripScrolls) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    // The list leaves a 10-pixel strip free for the always-shown scrollbar (a gutter).
    tester.pump(ui::make<ui::RawScrollbar>({
        .child = ui::make<ui::Row>({.children = {
                                        ui::make<ui::Expanded>({.child = ui::make<ui::ScrollConfiguration>(
                                                                    {.behavior = ui::ScrollBehavior::defaultBehavior()->copyWith(
                                                                         {.scrollbars = false}),
                                                                     .child = ui::make<ui::ListView>(
                                                                         {.controller = controller, .children = items(20)})})}),
                                        ui::make<ui::SizedBox>({.width = 10}),
                                    }}),
        .controller = controller,
        .thumbVisibility = true,
        .thickness = 10,
    }));
    tester.pump();
    tester.scrollAt({795, 300}, {0, 150});
    tester.pump();
    EXPECT_DOUBLE_EQ(controller->offset(), 150);
    tester.scrollAt({795, 300}, {0, 1000});
    EXPECT_DOUBLE_EQ(controller->offset(), 400) << "clamped";
}

TEST(Scrollbars, HideAfterAWhileUnlessAlwaysShown) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    tester.pump(listWithScrollbar(controller, 40));
    tester.pump();
    ui::ScrollbarPainter& painter = painterOf(tester);
    EXPECT_DOUBLE_EQ(painter.fadeoutOpacity(), 0) << "hidden before anything scrolls";
    tester.scrollAt({400, 300}, {0, 100});
    tester.pump();
    tester.pump(ui::milliseconds(350));
    EXPECT_DOUBLE_EQ(painter.fadeoutOpacity(), 1) << "faded in while scrolling";
    tester.pump(ui::milliseconds(200));
    EXPECT_DOUBLE_EQ(painter.fadeoutOpacity(), 1) << "still shown before the time to fade";
    tester.pump(ui::milliseconds(100));
    tester.pumpAndSettle(ui::milliseconds(50));
    EXPECT_DOUBLE_EQ(painter.fadeoutOpacity(), 0) << "faded out";

    tester.pump(listWithScrollbar(controller, 40, {.thumbVisibility = true}));
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(painterOf(tester).fadeoutOpacity(), 1);
    tester.pump(ui::seconds(5));
    EXPECT_DOUBLE_EQ(painterOf(tester).fadeoutOpacity(), 1) << "always shown";
}

// A design-system scrollbar: the thumb takes an accent colour while the mouse is over it.
class AccentScrollbar final : public ui::RawScrollbar {
public:
    using RawScrollbar::RawScrollbar;
    std::unique_ptr<ui::StateBase> createState() const override;
};

class AccentScrollbarState final : public ui::RawScrollbarState {
public:
    int builds = 0;
    void updateScrollbarPainter() override {
        RawScrollbarState::updateScrollbarPainter();
        scrollbarPainter().setColor(over_ ? kAccent : kThumb);
    }
    void handleHover(const ui::PointerHoverEvent& event) override {
        RawScrollbarState::handleHover(event);
        over_ = isPointerOverThumb(event.localPosition(), event.kind());
        scrollbarPainter().setColor(over_ ? kAccent : kThumb);
    }
    ui::ViewPtr build(ui::BuildContext& context) override {
        ++builds;
        return RawScrollbarState::build(context);
    }
    static constexpr ui::Color kThumb = ui::Color(0xFFA0A0B0);
    static constexpr ui::Color kAccent = ui::Color(0xFFFF9508);

private:
    bool over_ = false;
};

std::unique_ptr<ui::StateBase> AccentScrollbar::createState() const { return std::make_unique<AccentScrollbarState>(); }

TEST(Scrollbars, AHoveredThumbRecoloursThroughThePainterAlone) {
    ui::ViewTester tester;
    auto controller = std::make_shared<ui::ScrollController>();
    ui::RawScrollbarProps props;
    props.controller = controller;
    props.thumbVisibility = true;
    props.thickness = 10;
    props.child = ui::make<ui::ScrollConfiguration>(
        {.behavior = ui::ScrollBehavior::defaultBehavior()->copyWith({.scrollbars = false}),
         .child = ui::make<ui::ListView>({.controller = controller, .children = items(20)})});
    tester.pump(std::make_shared<const AccentScrollbar>(props));
    tester.pump();
    auto& state = tester.find(ui::byType<AccentScrollbar>()).state<AccentScrollbarState>();
    const int builds = state.builds;
    const auto itemPaints = tester.find(itemFinder(2)).renderObject().paintCount();

    auto pixel = [&](int x, int y) { return tester.renderImage().pixelColor(x, y); };
    EXPECT_EQ(pixel(795, 100), QColor(0xA0, 0xA0, 0xB0));
    tester.hoverAt({795, 100});
    tester.pump();
    EXPECT_EQ(pixel(795, 100), QColor(0xFF, 0x95, 0x08)) << "accent over the thumb";
    tester.hoverAt({795, 500});
    tester.pump();
    EXPECT_EQ(pixel(795, 100), QColor(0xA0, 0xA0, 0xB0)) << "back on the track";
    EXPECT_EQ(state.builds, builds) << "no rebuild";
    EXPECT_EQ(tester.find(itemFinder(2)).renderObject().paintCount(), itemPaints) << "the content is not repainted";
}

}  // namespace
