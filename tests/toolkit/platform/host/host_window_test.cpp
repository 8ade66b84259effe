// The host window on fake time: frames when asked for, painting the layer tree, Qt input reaching the
// views with cursors, resizes, keys, close interception and a held-back first frame.
#include "toolkit/platform/host/host_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <functional>

#include "toolkit/animation/animation_controller.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/painting/box_decoration.h"
#include "toolkit/platform/host/view_host.h"
#include "toolkit/platform/reduced_motion.h"
#include "toolkit/platform/system_font.h"
#include "toolkit/testing/probe.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/layout.h"

namespace {

using probe::Log;
using probe::Probe;

ui::ViewPtr filled(ui::Color color, ui::ViewPtr child = nullptr) {
    return ui::make<ui::DecoratedBox>({.decoration = ui::BoxDecoration::make({.color = color}),
                                       .child = child ? child : ui::SizedBox::expand()});
}

class HostWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ensureTestApplication();
        ui::HardwareKeyboard::instance().clearState();
        clock_ = std::make_unique<ui::FakeClock>();
        window_ = std::make_unique<ui::HostWindow>(
            ui::HostWindowOptions{.title = "test", .initialSize = {200, 100}, .minimumSize = {50, 50}});
    }
    void TearDown() override {
        window_.reset();
        clock_.reset();
        ui::HardwareKeyboard::instance().clearState();
    }
    QImage grab() { return window_->grab().toImage(); }
    void send(QEvent& event) { QApplication::sendEvent(window_.get(), &event); }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, at, window_->mapToGlobal(at), button, buttons, Qt::NoModifier);
        send(e);
    }

    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<ui::HostWindow> window_;
};

TEST_F(HostWindowTest, PaintsTheViewsAndRunsAFrameOnlyWhenOneIsAskedFor) {
    window_->setRootView(filled(ui::Color(0xFFFF0000)));
    QImage first = grab();  // painting runs the pending frame first
    EXPECT_EQ(first.size(), QSize(200, 100));
    EXPECT_EQ(first.pixelColor(100, 50), QColor(255, 0, 0));
    const auto frames = window_->host().frameCount();
    EXPECT_GE(frames, 1u);

    clock_->advance(ui::milliseconds(100));
    EXPECT_EQ(window_->host().frameCount(), frames);  // nothing changed, no frame

    window_->setRootView(filled(ui::Color(0xFF0000FF)));
    EXPECT_TRUE(window_->host().hasScheduledFrame());
    clock_->advance(ui::milliseconds(17));  // the frame timer (about 60 per second) fires
    EXPECT_EQ(window_->host().frameCount(), frames + 1);
    EXPECT_FALSE(window_->host().hasScheduledFrame());
    EXPECT_EQ(grab().pixelColor(10, 10), QColor(0, 0, 255));
    EXPECT_EQ(window_->host().frameCount(), frames + 1);  // painting an up-to-date tree runs no frame
}

TEST_F(HostWindowTest, AnimationsKeepTheirFramePaceWhenTheWindowRepaints) {
    window_->setRootView(filled(ui::Color(0xFFFF0000)));
    (void)grab();
    auto controller = std::make_shared<ui::AnimationController>(
        ui::AnimationControllerOptions{.duration = ui::milliseconds(1000)});
    controller->forward();
    const auto frames = window_->host().frameCount();
    clock_->advance(ui::milliseconds(17));
    EXPECT_EQ(window_->host().frameCount(), frames + 1);
    (void)grab();  // a repaint with the next tick scheduled runs no frame of its own
    (void)grab();
    EXPECT_EQ(window_->host().frameCount(), frames + 1);
    clock_->advance(ui::milliseconds(170));
    EXPECT_EQ(window_->host().frameCount(), frames + 11);  // one frame per 16.7 ms
    controller->stop();
    controller->dispose();
}

TEST_F(HostWindowTest, QtMouseInputReachesTheViewsWithCursors) {
    auto log = std::make_shared<Log>();
    window_->setRootView(ui::make<ui::Center>(
        {.child = ui::make<Probe>({.name = "button",
                                   .log = log,
                                   .cursor = ui::MouseCursor::click(),
                                   .logHover = false,
                                   .child = ui::make<ui::SizedBox>({.width = 40, .height = 20})})}));
    window_->show();
    (void)grab();
    EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), window_->mapToGlobal(QPointF(5, 5)));
    send(enter);
    mouse(QEvent::MouseMove, {100, 50}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window_->cursor().shape(), Qt::PointingHandCursor);
    mouse(QEvent::MouseButtonPress, {90, 45}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {90, 45}, Qt::LeftButton, Qt::NoButton);
    mouse(QEvent::MouseMove, {5, 5}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(window_->cursor().shape(), Qt::ArrowCursor);

    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:exit"}));
    EXPECT_EQ(log->localPositions[1], (ui::Offset{10, 5}));
}

TEST_F(HostWindowTest, AResizeLaysOutAtTheNewSize) {
    window_->setRootView(filled(ui::Color(0xFF00FF00)));
    window_->show();
    (void)grab();
    window_->resize(300, 150);
    const QImage image = grab();
    EXPECT_EQ(image.size(), QSize(300, 150));
    EXPECT_EQ(image.pixelColor(290, 140), QColor(0, 255, 0));
    EXPECT_EQ(window_->host().configuration().size, (ui::Size{300, 150}));
}

// A window that notes the region of every repaint Qt asks of it.
class RecordingWindow final : public ui::HostWindow {
public:
    using HostWindow::HostWindow;
    std::vector<QRegion> painted;

protected:
    void paintEvent(QPaintEvent* event) override {
        painted.push_back(event->region());
        HostWindow::paintEvent(event);
    }
};

TEST(HostWindowDamage, AFrameRepaintsOnlyWhatChanged) {
    ui::ensureTestApplication();
    auto clock = std::make_unique<ui::FakeClock>();
    auto window = std::make_unique<RecordingWindow>(
        ui::HostWindowOptions{.title = "test", .initialSize = {300, 100}, .minimumSize = {50, 50}});
    auto view = [](ui::Color middle) {
        auto cell = [](ui::Color c) {
            return ui::make<ui::Expanded>({.child = ui::make<ui::RepaintBoundary>({.child = filled(c)})});
        };
        return ui::make<ui::Row>(
            {.crossAxisAlignment = ui::CrossAxisAlignment::stretch,
             .children = {cell(ui::Color(0xFFFF0000)), cell(middle), cell(ui::Color(0xFF0000FF))}});
    };
    window->setRootView(view(ui::Color(0xFF00FF00)));
    window->show();
    QApplication::processEvents();
    ASSERT_FALSE(window->painted.empty());
    EXPECT_EQ(window->painted.back().boundingRect(), QRect(0, 0, 300, 100));

    window->painted.clear();
    window->setRootView(view(ui::Color(0xFFFFFF00)));
    clock->advance(ui::milliseconds(17));
    QApplication::processEvents();
    ASSERT_EQ(window->painted.size(), 1u);
    // The middle third, give or take the margin of a pixel.
    const QRect repainted = window->painted.front().boundingRect();
    EXPECT_TRUE(repainted.contains(QRect(100, 0, 100, 100)));
    EXPECT_TRUE(QRect(98, 0, 104, 100).contains(repainted));
    EXPECT_EQ(window->grab().toImage().pixelColor(150, 50), QColor(255, 255, 0));

    window->painted.clear();
    clock->advance(ui::milliseconds(100));
    QApplication::processEvents();
    EXPECT_TRUE(window->painted.empty());  // nothing changed, nothing repainted
    window.reset();
    clock.reset();
}

TEST(HostWindowDamage, AGrabOrRenderThatRunsThePendingFrameLeavesItsDamageToTheWindow) {
    ui::ensureTestApplication();
    struct Case {
        const char* name;
        std::function<QImage(QWidget&)> paintElsewhere;
    };
    const Case cases[] = {
        {"grab", [](QWidget& w) { return w.grab().toImage(); }},
        {"render", [](QWidget& w) {
             QImage image(w.size(), QImage::Format_ARGB32);
             w.render(&image);
             return image;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto clock = std::make_unique<ui::FakeClock>();
        auto window = std::make_unique<RecordingWindow>(
            ui::HostWindowOptions{.title = "test", .initialSize = {300, 100}, .minimumSize = {50, 50}});
        window->setRootView(filled(ui::Color(0xFFFF0000)));
        window->show();
        QApplication::processEvents();
        window->setRootView(filled(ui::Color(0xFF00FF00)));  // a frame is now pending
        EXPECT_EQ(c.paintElsewhere(*window).pixelColor(150, 50), QColor(0, 255, 0));
        window->painted.clear();
        // Asked for while painting, the window's own repaint comes a turn of the event loop later.
        for (int turn = 0; turn < 3; ++turn) QApplication::processEvents();
        EXPECT_EQ(window->painted.size(), 1u);  // the window itself shows the new frame too
        EXPECT_TRUE(!window->painted.empty() && window->painted.front().contains(QRect(0, 0, 300, 100)));
        window.reset();
        clock.reset();
    }
}

TEST_F(HostWindowTest, KeysIncludingTabGoToTheViews) {
    std::vector<std::string> keys;
    window_->host().setKeyEventHandler([&](const ui::KeyEvent& e) {
        keys.push_back(e.describe());
        return true;
    });
    window_->setRootView(filled(ui::Color(0xFF000000)));
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
    send(tab);
    QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    send(pageDown);
    QKeyEvent pageDownUp(QEvent::KeyRelease, Qt::Key_PageDown, Qt::NoModifier);
    send(pageDownUp);
    EXPECT_EQ(keys, (std::vector<std::string>{"Key down(Tab)", "Key down(Page Down)", "Key up(Page Down)"}));
}

TEST_F(HostWindowTest, AHeldFirstFrameShowsOnlyTheBackgroundUntilEveryHoldEnds) {
    window_->setRootView(filled(ui::Color(0xFFFF0000)));
    window_->deferFirstFrame();
    window_->deferFirstFrame();
    const QColor background(0, 0, 0);
    EXPECT_EQ(grab().pixelColor(100, 50), background);
    EXPECT_GE(window_->host().frameCount(), 1u);  // frames are still built and laid out
    EXPECT_FALSE(window_->firstFramePainted());

    window_->allowFirstFrame();
    EXPECT_TRUE(window_->firstFrameDeferred());
    EXPECT_EQ(grab().pixelColor(100, 50), background);
    EXPECT_FALSE(window_->firstFramePainted());

    window_->allowFirstFrame();
    window_->allowFirstFrame();  // one more than held: nothing to undo
    EXPECT_FALSE(window_->firstFrameDeferred());
    EXPECT_EQ(grab().pixelColor(100, 50), QColor(255, 0, 0));
    EXPECT_TRUE(window_->firstFramePainted());
}

TEST_F(HostWindowTest, AnInterceptedCloseOnlyReportsTheRequest) {
    std::vector<ui::WindowEvent> events;
    auto remover = window_->addWindowEventListener([&](ui::WindowEvent e) { events.push_back(e); });
    window_->show();
    window_->setPreventClose(true);
    EXPECT_FALSE(window_->close());
    EXPECT_TRUE(window_->isVisible());
    EXPECT_NE(std::find(events.begin(), events.end(), ui::WindowEvent::closeRequested), events.end());

    window_->destroyWindow();
    EXPECT_FALSE(window_->isVisible());
    remover();
}

TEST_F(HostWindowTest, WindowStateChangesAreReported) {
    std::vector<ui::WindowEvent> events;
    auto remover = window_->addWindowEventListener([&](ui::WindowEvent e) {
        if (e != ui::WindowEvent::resize && e != ui::WindowEvent::move) events.push_back(e);
    });
    window_->show();
    window_->maximize();
    EXPECT_TRUE(window_->maximizedNotifier().value());
    window_->unmaximize();
    EXPECT_FALSE(window_->maximizedNotifier().value());
    window_->setFullScreen(true);
    window_->setFullScreen(false);
    EXPECT_EQ(events, (std::vector<ui::WindowEvent>{ui::WindowEvent::maximize, ui::WindowEvent::unmaximize,
                                                    ui::WindowEvent::enterFullScreen,
                                                    ui::WindowEvent::leaveFullScreen}));
    // Moves and resizes settle into one "moved"/"resized" after a quiet while.
    events.clear();
    window_->setBounds(ui::Rect::fromLTWH(40, 30, 320, 240));
    EXPECT_EQ(window_->bounds().size(), (ui::Size{320, 240}));  // the frame, borders included
    clock_->advance(ui::milliseconds(300));
    EXPECT_NE(std::find(events.begin(), events.end(), ui::WindowEvent::resized), events.end());
    EXPECT_FALSE(ui::HostWindow::displays().empty());
    remover();
}

TEST_F(HostWindowTest, TheLifecycleFollowsFocusMinimisingAndHiding) {
    ui::AppLifecycle& lifecycle = ui::appLifecycle();
    window_->show();
    QApplication::setActiveWindow(window_.get());
    EXPECT_EQ(lifecycle.state(), ui::AppLifecycleState::resumed);
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(lifecycle.state(), ui::AppLifecycleState::inactive);
    window_->minimize();
    EXPECT_EQ(lifecycle.state(), ui::AppLifecycleState::hidden);
    window_->focusWindow();
    QApplication::setActiveWindow(window_.get());
    EXPECT_EQ(lifecycle.state(), ui::AppLifecycleState::resumed);
    window_->setFullScreen(true);
    EXPECT_TRUE(window_->fullScreenNotifier().value());
    window_->setFullScreen(false);
    EXPECT_FALSE(window_->fullScreenNotifier().value());
    window_->hide();
    EXPECT_EQ(lifecycle.state(), ui::AppLifecycleState::hidden);
}

TEST_F(HostWindowTest, ReducedMotionAndFontChangesReachTheViews) {
    ui::ReducedMotion& motion = ui::reducedMotion();
    if (ui::ReducedMotion::switchFromEnvironment()) GTEST_SKIP() << "HV_REDUCED_MOTION is set";
    EXPECT_FALSE(window_->host().mediaData().disableAnimations);
    motion.setPreferred(true);
    EXPECT_TRUE(window_->host().mediaData().disableAnimations);
    motion.setPreferred(false);
    EXPECT_FALSE(window_->host().mediaData().disableAnimations);

    int fontChanges = 0;
    ui::Remover stop = ui::systemFontChanges().addListener([&] { ++fontChanges; });
    const QFont before = QApplication::font();
    QFont bigger = before;
    bigger.setPointSizeF(before.pointSizeF() + 3);
    QApplication::setFont(bigger);
    QApplication::processEvents();  // Qt posts the change to the windows
    QApplication::setFont(before);
    QApplication::processEvents();
    EXPECT_EQ(fontChanges, 2);
    stop();
}

TEST_F(HostWindowTest, CursorsMapToQtShapes) {
    EXPECT_EQ(ui::qtCursorShape(ui::MouseCursor::text()), Qt::IBeamCursor);
    EXPECT_EQ(ui::qtCursorShape(ui::MouseCursor::resizeUpDown()), Qt::SizeVerCursor);
    EXPECT_EQ(ui::qtCursorShape(ui::MouseCursor::none()), Qt::BlankCursor);
    EXPECT_EQ(ui::qtCursorShape(ui::MouseCursor::grabbing()), Qt::ClosedHandCursor);
    EXPECT_EQ(ui::qtCursorShape(ui::MouseCursor::resizeColumn()), Qt::SplitHCursor);
}

}  // namespace
