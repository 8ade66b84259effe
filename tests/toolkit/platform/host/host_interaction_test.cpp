// Real Qt input through the host window reaching gestures and focus: a mouse click (with Control) is a
// tap, a touch drag is a drag, and Tab / Shift+Tab move the focus between the views.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTouchEvent>

#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/host/host_window.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/views/focus_scope.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace {

using Log = std::vector<std::string>;

class HostInteraction : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ensureTestApplication();
        ui::HardwareKeyboard::instance().clearState();
        clock_ = std::make_unique<ui::FakeClock>();
        window_ = std::make_unique<ui::HostWindow>(
            ui::HostWindowOptions{.title = "test", .initialSize = {300, 200}, .minimumSize = {50, 50}});
    }
    void TearDown() override {
        window_.reset();
        clock_.reset();
        ui::HardwareKeyboard::instance().clearState();
    }
    void send(QEvent& event) { QApplication::sendEvent(window_.get(), &event); }
    void frame() {
        clock_->advance(ui::milliseconds(20));
        (void)window_->grab();
    }
    void key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text = {}) {
        QKeyEvent e(type, key, modifiers, text);
        send(e);
    }

    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<ui::HostWindow> window_;
};

TEST_F(HostInteraction, AMouseClickIsATapWithItsKindAndModifiers) {
    Log log;
    window_->setRootView(ui::make<ui::GestureDetector>({
        .onTapUp =
            [&](const ui::TapUpDetails& d) {
                log.push_back(std::string(ui::toString(d.kind)) + (d.modifiers.control() ? " control" : ""));
            },
        .behavior = ui::HitTestBehavior::opaque,
    }));
    frame();
    for (Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier)}) {
        QMouseEvent press(QEvent::MouseButtonPress, {40, 40}, {40, 40}, window_->mapToGlobal(QPointF(40, 40)),
                          Qt::LeftButton, Qt::LeftButton, modifiers);
        send(press);
        QMouseEvent release(QEvent::MouseButtonRelease, {40, 40}, {40, 40},
                            window_->mapToGlobal(QPointF(40, 40)), Qt::LeftButton, Qt::NoButton, modifiers);
        send(release);
    }
    EXPECT_EQ(log, (Log{"mouse", "mouse control"}));
}

TEST_F(HostInteraction, ATouchMovingSidewaysIsAHorizontalDrag) {
    Log log;
    window_->setRootView(ui::make<ui::GestureDetector>({
        .onTap = [&] { log.push_back("tap"); },
        .onHorizontalDragStart =
            [&](const ui::DragStartDetails& d) {
                log.push_back(std::string("start ") + ui::toString(d.kind));
            },
        .onHorizontalDragUpdate =
            [&](const ui::DragUpdateDetails& d) {
                log.push_back("update " + std::to_string(static_cast<int>(*d.primaryDelta)));
            },
        .onHorizontalDragEnd = [&](const ui::DragEndDetails&) { log.push_back("end"); },
        .behavior = ui::HitTestBehavior::opaque,
    }));
    frame();
    QPointingDevice screen("test touch screen", 4250, QInputDevice::DeviceType::TouchScreen,
                           QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
    auto touch = [&](QEvent::Type type, QEventPoint::State state, QPointF at) {
        QTouchEvent e(type, &screen, Qt::NoModifier, {QEventPoint(1, state, at, at)});
        send(e);
    };
    touch(QEvent::TouchBegin, QEventPoint::Pressed, {20, 50});
    touch(QEvent::TouchUpdate, QEventPoint::Updated, {50, 52});
    touch(QEvent::TouchUpdate, QEventPoint::Updated, {70, 52});
    touch(QEvent::TouchEnd, QEventPoint::Released, {70, 52});
    EXPECT_EQ(log, (Log{"start touch", "update 20", "end"}));
}

TEST_F(HostInteraction, TabAndShiftTabMoveTheFocusBetweenTheViews) {
    auto a = std::make_shared<ui::FocusNode>(ui::FocusNode::Options{.debugLabel = "a"});
    auto b = std::make_shared<ui::FocusNode>(ui::FocusNode::Options{.debugLabel = "b"});
    auto box = [](std::shared_ptr<ui::FocusNode> node, double left) {
        return ui::make<ui::Positioned>(
            {.left = left,
             .top = 10,
             .child = ui::make<ui::Focus>(
                 {.focusNode = node, .child = ui::make<ui::SizedBox>({.width = 40, .height = 40})})});
    };
    window_->setRootView(ui::make<ui::Stack>({.children = {box(a, 10), box(b, 100)}}));
    frame();
    key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    key(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(a->hasFocus());
    key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    key(QEvent::KeyRelease, Qt::Key_Tab, Qt::NoModifier);
    EXPECT_TRUE(b->hasFocus());
    key(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    key(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    key(QEvent::KeyRelease, Qt::Key_Backtab, Qt::ShiftModifier);
    key(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_TRUE(a->hasFocus());
}

}  // namespace
