// Translation of Qt's mouse, wheel, touch and gesture events into the toolkit's, seen by a global
// route of the host's pointer router.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTouchEvent>
#include <QWheelEvent>
#include <sstream>

#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/host/qt_input.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/views/layout.h"

namespace {

using ui::PointerEvent;

class HostInput : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ensureTestApplication();
        ui::HardwareKeyboard::instance().clearState();
        clock_ = std::make_unique<ui::FakeClock>();
        host_ = std::make_unique<ui::ViewHost>(ui::ViewConfiguration{ui::Size{400, 300}, 1.0});
        host_->setRootView(ui::make<ui::SizedBox>({}));
        host_->runFrame(ui::Duration(0));
        input_ = std::make_unique<ui::QtInputTranslator>(*host_);
        ui::PointerBinding::instance().router().addGlobalRoute([this](const PointerEvent& e) { record(e); });
    }
    void TearDown() override {
        input_.reset();
        host_.reset();
        clock_.reset();
        ui::HardwareKeyboard::instance().clearState();
    }
    void record(const PointerEvent& e) {
        std::ostringstream line;
        line << ui::toString(e.type()) << " p" << e.pointer() << " " << ui::toString(e.kind()) << " b"
             << e.buttons() << " @" << e.position().dx << "," << e.position().dy;
        if (auto* s = e.as<ui::PointerScrollEvent>())
            line << " d" << s->scrollDelta().dx << "," << s->scrollDelta().dy;
        if (auto* z = e.as<ui::PointerPanZoomUpdateEvent>())
            line << " s" << z->scale() << " pan" << z->pan().dx;
        if (auto* z = e.as<ui::PointerScaleEvent>()) line << " s" << z->scale();
        if (e.modifiers().any()) line << " " << e.modifiers().describe();
        events.push_back(line.str());
    }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QMouseEvent event(type, at, at, button, buttons, modifiers);
        input_->mouseEvent(event);
    }
    void wheel(QPointF at, QPoint angleDelta, QPoint pixelDelta = {},
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWheelEvent event(at, at, pixelDelta, angleDelta, Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        input_->wheelEvent(event);
    }

    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<ui::ViewHost> host_;
    std::unique_ptr<ui::QtInputTranslator> input_;
    std::vector<std::string> events;
};

TEST_F(HostInput, MousePressesStartContactsAndExtraButtonsAreMoves) {
    input_->enterEvent({5, 5}, ui::Duration(0));
    mouse(QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {20, 10}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonPress, {20, 10}, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {20, 10}, Qt::LeftButton, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, {20, 10}, Qt::RightButton, Qt::NoButton);
    mouse(QEvent::MouseButtonPress, {30, 10}, Qt::LeftButton, Qt::LeftButton);  // a new contact, a new id
    mouse(QEvent::MouseButtonRelease, {30, 10}, Qt::LeftButton, Qt::NoButton);
    input_->leaveEvent(ui::Duration(0));

    EXPECT_EQ(events, (std::vector<std::string>{
                          "added p0 mouse b0 @5,5",
                          "hover p0 mouse b0 @10,10",
                          "down p1 mouse b1 @10,10",
                          "move p1 mouse b1 @20,10",
                          "move p1 mouse b3 @20,10",
                          "move p1 mouse b2 @20,10",
                          "up p1 mouse b0 @20,10",
                          "down p2 mouse b1 @30,10",
                          "up p2 mouse b0 @30,10",
                          "removed p2 mouse b0 @30,10",
                      }));
}

TEST_F(HostInput, AMouseReleasedOutsideTheWindowLeavesAfterTheRelease) {
    mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);  // adds the mouse first
    input_->leaveEvent(ui::Duration(0));  // dragged out: the contact goes on
    mouse(QEvent::MouseMove, {500, 10}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {500, 10}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(events, (std::vector<std::string>{"added p0 mouse b0 @10,10", "down p1 mouse b1 @10,10",
                                                "move p1 mouse b1 @500,10", "up p1 mouse b0 @500,10",
                                                "removed p1 mouse b0 @500,10"}));
    EXPECT_FALSE(input_->mouseInside());
    EXPECT_EQ(host_->pointersDown(), 0u);
}

TEST_F(HostInput, MouseEventsMadeUpFromTouchAreDropped) {
    QPointingDevice screen("test touch screen", 4242, QInputDevice::DeviceType::TouchScreen,
                           QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
    QMouseEvent synthesized(QEvent::MouseButtonPress, {10, 10}, {10, 10}, {10, 10}, Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier, &screen);
    EXPECT_FALSE(input_->mouseEvent(synthesized));
    EXPECT_TRUE(events.empty());
}

TEST_F(HostInput, WheelNotchesScrollAndShiftTurnsThemSideways) {
    wheel({50, 50}, {0, -120});                         // one notch towards the user: down
    wheel({50, 50}, {0, 240});                          // two notches up
    wheel({50, 50}, {0, -120}, {}, Qt::ShiftModifier);  // Shift: sideways
    wheel({50, 50}, {0, 0}, {0, -7});                   // a trackpad's pixel delta as it is
    wheel({50, 50}, {0, 0});                            // nothing to scroll: no event
    EXPECT_EQ(events, (std::vector<std::string>{
                          "added p0 mouse b0 @50,50",
                          "scroll p0 mouse b0 @50,50 d0,100",
                          "scroll p0 mouse b0 @50,50 d0,-200",
                          "scroll p0 mouse b0 @50,50 d100,0 shiftLeft",
                          "scroll p0 mouse b0 @50,50 d0,7",
                      }));
}

TEST_F(HostInput, TouchPointsAreSeparatePointersAndACancelEndsThemAll) {
    QPointingDevice screen("test touch screen", 4243, QInputDevice::DeviceType::TouchScreen,
                           QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
    auto point = [](int id, QEventPoint::State state, QPointF at) {
        QEventPoint p(id, state, at, at);
        return p;
    };
    QTouchEvent begin(QEvent::TouchBegin, &screen, Qt::NoModifier,
                      {point(7, QEventPoint::Pressed, {10, 10}), point(8, QEventPoint::Pressed, {100, 10})});
    input_->touchEvent(begin);
    QTouchEvent update(
        QEvent::TouchUpdate, &screen, Qt::NoModifier,
        {point(7, QEventPoint::Updated, {15, 10}), point(8, QEventPoint::Stationary, {100, 10})});
    input_->touchEvent(update);
    QTouchEvent release(
        QEvent::TouchUpdate, &screen, Qt::NoModifier,
        {point(7, QEventPoint::Released, {15, 10}), point(8, QEventPoint::Stationary, {100, 10})});
    input_->touchEvent(release);
    QTouchEvent cancel(QEvent::TouchCancel, &screen, Qt::NoModifier, QList<QEventPoint>{});
    input_->touchEvent(cancel);

    EXPECT_EQ(events, (std::vector<std::string>{"down p1 touch b1 @10,10", "down p2 touch b1 @100,10",
                                                "move p1 touch b1 @15,10", "up p1 touch b0 @15,10",
                                                "cancel p2 touch b0 @100,10"}));
    EXPECT_EQ(host_->pointersDown(), 0u);
}

TEST_F(HostInput, TrackpadGesturesBecomePanZoomAndALonePinchAScaleSignal) {
    QPointingDevice pad("test trackpad", 4244, QInputDevice::DeviceType::TouchPad,
                        QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 2, 0);
    auto gesture = [&](Qt::NativeGestureType type, double value, QPointF delta = {}) {
        QNativeGestureEvent e(type, &pad, 2, {60, 40}, {60, 40}, {60, 40}, value, delta);
        input_->nativeGestureEvent(e);
    };
    gesture(Qt::ZoomNativeGesture, 0.5);
    gesture(Qt::BeginNativeGesture, 0);
    gesture(Qt::ZoomNativeGesture, 1.0);
    gesture(Qt::PanNativeGesture, 0, {3, 0});
    gesture(Qt::EndNativeGesture, 0);
    EXPECT_EQ(events,
              (std::vector<std::string>{
                  "scale p1 trackpad b0 @60,40 s1.5", "panZoomStart p2 trackpad b0 @60,40",
                  "panZoomUpdate p2 trackpad b0 @60,40 s2 pan0",
                  "panZoomUpdate p2 trackpad b0 @60,40 s2 pan3", "panZoomEnd p2 trackpad b0 @60,40"}));
}

}  // namespace
