// Real Qt wheel events through the host window scroll the scroll view under the mouse: a notch down
// scrolls down, Shift turns the wheel sideways for a horizontal list, and a horizontal wheel scrolls it
// directly.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/host/host_window.h"
#include "toolkit/platform/host/qt_input.h"
#include "toolkit/platform/key_event.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_view.h"

namespace {

class HostScroll : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ensureTestApplication();
        ui::HardwareKeyboard::instance().clearState();
        clock_ = std::make_unique<ui::FakeClock>();
        window_ = std::make_unique<ui::HostWindow>(
            ui::HostWindowOptions{.title = "test", .initialSize = {400, 300}, .minimumSize = {50, 50}});
    }
    void TearDown() override {
        window_.reset();
        clock_.reset();
        ui::HardwareKeyboard::instance().clearState();
    }
    void frame() {
        clock_->advance(ui::milliseconds(20));
        (void)window_->grab();
    }
    void wheel(QPointF at, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(at, window_->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window_.get(), &event);
    }

    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<ui::HostWindow> window_;
};

std::vector<ui::ViewPtr> boxes(int count, bool horizontal) {
    std::vector<ui::ViewPtr> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(horizontal ? ui::make<ui::SizedBox>({.width = 120}) : ui::make<ui::SizedBox>({.height = 60}));
    }
    return out;
}

TEST_F(HostScroll, WheelNotchesScrollTheViewUnderTheMouseAndShiftTurnsThemSideways) {
    auto page = std::make_shared<ui::ScrollController>();
    auto rail = std::make_shared<ui::ScrollController>();
    window_->setRootView(ui::make<ui::Column>({.children = {
                                                   ui::make<ui::SizedBox>(
                                                       {.height = 100,
                                                        .child = ui::make<ui::ListView>({.scrollDirection = ui::Axis::horizontal,
                                                                                         .controller = rail,
                                                                                         .children = boxes(20, true)})}),
                                                   ui::make<ui::Expanded>({.child = ui::make<ui::ListView>(
                                                                               {.controller = page, .children = boxes(50, false)})}),
                                               }}));
    frame();
    const double notch = ui::QtInputTranslator::kWheelPixelsPerNotch;
    wheel({200, 200}, {0, -120});  // one notch towards the user: content moves up
    frame();
    EXPECT_DOUBLE_EQ(page->offset(), notch);
    EXPECT_DOUBLE_EQ(rail->offset(), 0);

    wheel({200, 50}, {0, -120}, Qt::ShiftModifier);
    frame();
    EXPECT_DOUBLE_EQ(rail->offset(), notch) << "Shift+wheel scrolls the rail sideways";
    EXPECT_DOUBLE_EQ(page->offset(), notch);

    wheel({200, 50}, {-120, 0});
    frame();
    EXPECT_DOUBLE_EQ(rail->offset(), 2 * notch) << "a horizontal wheel scrolls it directly";
}

}  // namespace
