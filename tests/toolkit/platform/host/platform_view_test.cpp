// Platform views in a real window with a plain QWidget as the native widget: the widget follows
// layout, scrolling, clips and translate/scale transforms, hides when its view is not painted, and
// toolkit content painted after the view shows above it and takes the pointer there.
#include "toolkit/platform/host/platform_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/host/host_window.h"
#include "toolkit/platform/host/platform_view_compositor.h"
#include "toolkit/testing/test_application.h"
#include "toolkit/views/effects.h"
#include "toolkit/views/flex.h"
#include "toolkit/views/gesture_detector.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/scroll_controller.h"
#include "toolkit/views/scroll_view.h"
#include "toolkit/views/stack.h"

namespace {

// A native widget that fills itself green and counts the presses Qt gives it.
class NativeStandIn final : public QWidget {
public:
    NativeStandIn() {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0, 255, 0));
        setPalette(p);
    }
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

class PlatformViews : public ::testing::Test {
protected:
    void SetUp() override {
        ui::ensureTestApplication();
        clock_ = std::make_unique<ui::FakeClock>();
        window_ = std::make_unique<ui::HostWindow>(ui::HostWindowOptions{
            .title = "views", .initialSize = {200, 100}, .minimumSize = {50, 50}, .isMainWindow = false});
        auto widget = std::make_unique<NativeStandIn>();
        native_ = widget.get();
        controller_ = std::make_shared<ui::PlatformViewController>(std::move(widget));
        window_->show();
    }
    void TearDown() override {
        window_.reset();
        controller_.reset();
        clock_.reset();
    }
    void show(ui::ViewPtr view) {
        window_->setRootView(std::move(view));
        frame();
    }
    void frame() {
        clock_->advance(ui::milliseconds(20));
        (void)window_->grab();
    }
    ui::ViewPtr view() { return ui::make<ui::PlatformView>({.controller = controller_}); }
    QRect widgetInWindow() const { return QRect(native_->mapTo(window_.get(), QPoint(0, 0)), native_->size()); }
    QRect shownInWindow() const {
        QWidget* holder = native_->parentWidget();
        return holder && holder->isVisible() ? holder->geometry() : QRect();
    }

    std::unique_ptr<ui::FakeClock> clock_;
    std::unique_ptr<ui::HostWindow> window_;
    std::shared_ptr<ui::PlatformViewController> controller_;
    NativeStandIn* native_ = nullptr;
};

ui::ViewPtr sized(double w, double h, ui::ViewPtr child) {
    return ui::make<ui::SizedBox>({.width = w, .height = h, .child = std::move(child)});
}

TEST_F(PlatformViews, TheWidgetFollowsLayoutScrollingAndClipping) {
    auto scroll = std::make_shared<ui::ScrollController>();
    auto page = [&](double above) {
        return ui::make<ui::SingleChildScrollView>(
            {.controller = scroll,
             .child = ui::make<ui::Column>({.crossAxisAlignment = ui::CrossAxisAlignment::start,
                                            .children = {ui::make<ui::SizedBox>({.height = above}),
                                                         sized(120, 80, view()),
                                                         ui::make<ui::SizedBox>({.height = 400})}})});
    };
    show(page(50));
    ASSERT_TRUE(controller_->placement().has_value());
    EXPECT_EQ(controller_->placement()->rect, ui::Rect::fromLTWH(0, 50, 120, 80));
    EXPECT_EQ(controller_->placement()->visibleRect, ui::Rect::fromLTWH(0, 50, 120, 50));  // the viewport clips
    EXPECT_EQ(widgetInWindow(), QRect(0, 50, 120, 80));
    EXPECT_EQ(shownInWindow(), QRect(0, 50, 120, 50));

    show(page(10));  // layout moves it
    EXPECT_EQ(widgetInWindow(), QRect(0, 10, 120, 80));
    EXPECT_EQ(shownInWindow(), QRect(0, 10, 120, 80));

    scroll->jumpTo(30);
    frame();
    EXPECT_EQ(widgetInWindow(), QRect(0, -20, 120, 80));
    EXPECT_EQ(shownInWindow(), QRect(0, 0, 120, 60));

    scroll->jumpTo(200);  // scrolled out
    frame();
    EXPECT_FALSE(controller_->placement()->visible);
    EXPECT_TRUE(shownInWindow().isNull());

    show(ui::make<ui::SizedBox>({}));  // left the tree
    EXPECT_FALSE(controller_->placement().has_value());
    EXPECT_FALSE(native_->parentWidget()->isVisible());
}

TEST_F(PlatformViews, TransformsThatTranslateAndScaleAreFollowed) {
    struct Case {
        const char* name;
        ui::Matrix4 transform;
        double opacity;
        ui::Rect rect;
        bool visible;
        bool axisAligned;
    };
    const Case cases[] = {
        {"a route sliding in", ui::Matrix4::translationValues(60, 0), 1.0, ui::Rect::fromLTWH(60, 0, 80, 40), true,
         true},
        {"scaled up", ui::Matrix4::diagonal3Values(2, 1.5), 1.0, ui::Rect::fromLTWH(0, 0, 160, 60), true, true},
        {"rotated: the bounding box, here outside the window", ui::Matrix4::rotationZ(3.14159265358979 / 2), 1.0,
         ui::Rect::fromLTWH(-40, 0, 40, 80), false, false},
        {"rotated back into the window", ui::Matrix4::translationValues(50, 0) * ui::Matrix4::rotationZ(3.14159265358979 / 2),
         1.0, ui::Rect::fromLTWH(10, 0, 40, 80), true, false},
        {"half faded", ui::Matrix4::identity(), 0.5, ui::Rect::fromLTWH(0, 0, 80, 40), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        show(ui::make<ui::Align>(
            {.alignment = ui::Alignment::topLeft(),
             .child = ui::make<ui::Opacity>(
                 {.opacity = c.opacity, .child = ui::make<ui::Transform>({.transform = c.transform, .child = sized(80, 40, view())})})}));
        ASSERT_TRUE(controller_->placement().has_value());
        const ui::Rect& r = controller_->placement()->rect;
        EXPECT_NEAR(r.left, c.rect.left, 1e-6);
        EXPECT_NEAR(r.top, c.rect.top, 1e-6);
        EXPECT_NEAR(r.right, c.rect.right, 1e-6);
        EXPECT_NEAR(r.bottom, c.rect.bottom, 1e-6);
        EXPECT_EQ(controller_->placement()->visible, c.visible);
        EXPECT_EQ(controller_->placement()->axisAligned, c.axisAligned);
        EXPECT_EQ(native_->parentWidget()->isVisible(), c.visible);
    }

    // A fully transparent view is not painted at all: its widget hides.
    show(ui::make<ui::Opacity>({.opacity = 0.0, .child = sized(80, 40, view())}));
    EXPECT_FALSE(controller_->placement().has_value());
    EXPECT_FALSE(native_->parentWidget()->isVisible());
}

TEST_F(PlatformViews, ToolkitContentPaintedAfterTheViewShowsAboveItAndTakesThePointerThere) {
    int taps = 0;
    show(ui::make<ui::Stack>(
        {.fit = ui::StackFit::expand,
         .children = {view(), ui::make<ui::Positioned>(
                                  {.left = 10,
                                   .top = 10,
                                   .width = 30,
                                   .height = 20,
                                   .child = ui::make<ui::GestureDetector>(
                                       {.onTap = [&] { ++taps; },
                                        .child = ui::make<ui::ColoredBox>({.color = ui::Color(0xFFFF0000)})})})}}));
    // The box, give or take the pixel its painting may reach for anti-aliasing.
    const QRect cover = window_->platformViews().overlayRegion().boundingRect();
    EXPECT_TRUE(cover.contains(QRect(10, 10, 30, 20))) << cover.x() << "," << cover.y() << " " << cover.width();
    EXPECT_TRUE(QRect(9, 9, 32, 22).contains(cover)) << cover.x() << "," << cover.y() << " " << cover.width();
    const QImage shot = window_->grab().toImage();
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(255, 0, 0));   // the toolkit's box, above the view
    EXPECT_EQ(shot.pixelColor(100, 50), QColor(0, 255, 0));  // the native widget

    // Qt gives the pointer to the overlay over the box and to the native widget elsewhere.
    QWidget* overBox = window_->childAt(20, 20);
    ASSERT_NE(overBox, nullptr);
    EXPECT_NE(overBox, native_);
    EXPECT_EQ(window_->childAt(100, 50), native_);
    const QPointF at(20, 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, overBox->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, overBox->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(overBox, &press);
    QApplication::sendEvent(overBox, &release);
    frame();
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(native_->presses, 0);
}

TEST_F(PlatformViews, TheControllerKeepsItsWidgetWhenTheWindowGoesFirst) {
    show(view());
    EXPECT_EQ(native_->parentWidget()->parentWidget(), window_.get());
    window_.reset();
    ASSERT_NE(controller_->widget(), nullptr);
    EXPECT_EQ(controller_->widget()->parentWidget(), nullptr);
    EXPECT_FALSE(controller_->placement().has_value());
}

}  // namespace
