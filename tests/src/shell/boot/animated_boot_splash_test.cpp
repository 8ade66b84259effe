#include "src/shell/boot/animated_boot_splash.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "logo_rig_fixture.h"
#include "src/shell/boot/boot_logo_transition.h"
#include "src/shell/boot/boot_splash_painter.h"
#include "src/theme/motion.h"
#include "toolkit/core/guard.h"
#include "toolkit/rendering/custom_paint.h"
#include "toolkit/testing/golden.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/custom_paint.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/stack.h"

namespace hv {
namespace {

using Motion = std::shared_ptr<const SpineLogoMotion>;
constexpr ui::Rect kHeaderLogo = ui::Rect::fromLTRB(20, 10, 60, 42);  // 40 x 32

TEST(BootSplashLayout, TheLogoSquareIsTwiceTheShorterSideWithinItsLimits) {
    struct Case {
        ui::Size window;
        double side;
    };
    for (const Case& c : {Case{{1000, 700}, 945}, Case{{400, 280}, 585}, Case{{360, 340}, 673.2}}) {
        const BootSplashLayout layout = bootSplashLayout(c.window);
        EXPECT_NEAR(layout.side, c.side, 1e-9);
        EXPECT_EQ(layout.square.center(), (ui::Offset{c.window.width / 2, c.window.height / 2}));
        EXPECT_EQ(layout.staticBox, ui::Rect::fromCenter(layout.square.center(), 134, 104));
    }
}

// Where the splash's transform puts the logo canvas (its centre and side) at flight progress a.
std::pair<ui::Offset, double> logoCanvasAt(const BootSplashLayout& layout, const BootFlight& flight,
                                           double a) {
    const double k = (flight.scale - 1) * a + 1;
    const ui::Offset origin = layout.square.center() + ui::Offset{flight.offset.dx * a, flight.offset.dy * a};
    const double unit = layout.unit() * k;
    const ui::Offset centre{origin.dx + k * (-layout.side / 2) + unit * (969 + 512),
                            origin.dy + k * (-layout.side / 2) + unit * (953 + 512)};
    return {centre, unit * 1024};
}

TEST(BootSplashLayout, TheFlightLandsTheLogoCanvasOnTheHeaderLogo) {
    const BootSplashLayout layout = bootSplashLayout({1280, 800});
    const BootFlight flight = bootFlightOnto(kHeaderLogo, layout.square);
    const auto [centre, side] = logoCanvasAt(layout, flight, 1);
    EXPECT_NEAR(centre.dx, kHeaderLogo.center().dx, 1e-9);
    EXPECT_NEAR(centre.dy, kHeaderLogo.center().dy, 1e-9);
    EXPECT_NEAR(side, 32, 1e-9);
    // Before the flight the logo canvas is 1 unit left of and 17 units above the square's centre.
    const auto [start, startSide] = logoCanvasAt(layout, flight, 0);
    EXPECT_NEAR(start.dx, 640 - layout.unit(), 1e-9);
    EXPECT_NEAR(start.dy, 400 - 17 * layout.unit(), 1e-9);
}

class AnimatedBootSplashTest : public ::testing::Test {
protected:
    explicit AnimatedBootSplashTest(ui::ViewTesterOptions options = {.size = {1280, 800}})
        : tester(std::move(options)) {}
    ~AnimatedBootSplashTest() override { SpineLogoMotion::debugSetLoad(std::nullopt); }

    void useMotion(ui::Future<Motion> load) { SpineLogoMotion::debugSetLoad(std::move(load)); }

    ui::ViewPtr splash(bool header = true) {
        std::vector<ui::ViewPtr> layers;
        if (header) {
            layers.push_back(
                ui::make<ui::Positioned>({.left = kHeaderLogo.left,
                                          .top = kHeaderLogo.top,
                                          .child = ui::make<HeaderBrandLogo>({.width = 40, .height = 32})}));
        }
        layers.push_back(ui::make<ui::Positioned>({
            .left = 0,
            .top = 0,
            .right = 0,
            .bottom = 0,
            .child = ui::make<AnimatedBootSplash>({
                .onEnd = [this] { ++ended; },
                .removeNativeSplash = [this] { ++nativeSplashRemovals; },
                .releaseFirstFrame = [this] { ++releases; },
            }),
        }));
        return ui::make<BootLogoTransitionScope>({
            .transition = transition,
            .child =
                ui::make<ui::Stack>({.textDirection = ui::TextDirection::ltr, .children = std::move(layers)}),
        });
    }

    // Frames every 10 ms, as a window would run them (animations count from their first frame).
    void play(ui::Duration total) {
        const ui::Duration step = ui::milliseconds(10);
        for (ui::Duration done{0}; done < total; done += step) tester.pump(std::min(step, total - done));
    }
    const BootSplashPainter& painter() {
        const ui::Found found = tester.find(ui::byType<ui::CustomPaint>());
        for (const auto& match : found.matches()) {
            auto& box = dynamic_cast<ui::RenderCustomPaint&>(*match.element->findRenderObject());
            if (auto* p = dynamic_cast<const BootSplashPainter*>(box.painter().get())) return *p;
        }
        throw std::runtime_error("no splash painter");
    }
    // The splash's opacity, read from a corner of its backdrop (the window behind is transparent).
    double cornerOpacity() { return qAlpha(tester.renderImage().pixel(2, 797)) / 255.0; }
    bool splashShown() { return tester.find(ui::byType<AnimatedBootSplash>()).exists(); }

    ui::ViewTester tester;
    std::shared_ptr<BootLogoTransition> transition = std::make_shared<BootLogoTransition>();
    int ended = 0;
    int nativeSplashRemovals = 0;
    int releases = 0;
};

TEST_F(AnimatedBootSplashTest, PlaysTheLogoThenFliesItOntoTheHeaderLogo) {
    useMotion(ui::Future<Motion>::value(testing::logoMotion()));
    tester.pump(splash());
    EXPECT_EQ(nativeSplashRemovals, 1);
    EXPECT_EQ(releases, 0);
    tester.pump();
    EXPECT_TRUE(painter().props().logoPainter) << "the animated logo is enabled after the first frame";
    EXPECT_TRUE(transition->pending());

    // The cross-fade takes 67.742 ms, the logo 1400 ms.
    play(ui::milliseconds(40));
    EXPECT_NEAR(painter().props().cross->value(), 40 / 67.742, 1e-9);
    play(ui::milliseconds(1400 - 40));
    EXPECT_EQ(painter().props().logo->value(), 1.0);
    // 1400 ms after the logo started, the flight onto the header logo begins.
    const BootFlight expected = bootFlightOnto(kHeaderLogo, bootSplashLayout({1280, 800}).square);
    EXPECT_EQ(painter().props().flightOffset, expected.offset);
    EXPECT_EQ(painter().props().flightScale, expected.scale);
    EXPECT_EQ(cornerOpacity(), 1.0);

    play(ui::milliseconds(250));
    // Halfway through the flight the cubic curve is at 0.5: the backdrop is half faded.
    EXPECT_NEAR(painter().props().flight->value(), 0.5, 1e-9);
    EXPECT_NEAR(cornerOpacity(), 0.5, 0.01);
    EXPECT_EQ(ended, 0);

    play(ui::milliseconds(260));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(transition->pending());
    play(ui::seconds(1));
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimatedBootSplashTest, ReadyWithoutAHeaderLogoPollsTwiceThenFades) {
    useMotion(ui::Future<Motion>::value(testing::logoMotion()));
    transition->markReady();
    tester.pump(splash(/*header*/ false));
    // Two more 50 ms polls after the logo, then the 220 ms fade; at 110 ms the ease curve is at 0.5.
    play(ui::milliseconds(1490));
    EXPECT_EQ(cornerOpacity(), 1.0);
    play(ui::milliseconds(10 + 110));
    EXPECT_NEAR(cornerOpacity(), 0.5, 0.01);
    EXPECT_EQ(painter().props().flight->value(), 0.0);
    play(ui::milliseconds(120));
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimatedBootSplashTest, WithoutAnyTargetWaitsTwoSecondsThenFades) {
    useMotion(ui::Future<Motion>::value(testing::logoMotion()));
    tester.pump(splash(/*header*/ false));
    play(ui::milliseconds(1400 + 1990));
    EXPECT_EQ(cornerOpacity(), 1.0);
    play(ui::milliseconds(10 + 230));
    EXPECT_EQ(ended, 1);
}

TEST_F(AnimatedBootSplashTest, AMotionArrivingLateStartsTheLogoThen) {
    ui::Completer<Motion> arrival;
    useMotion(arrival.future());
    tester.pump(splash());
    play(ui::milliseconds(600));
    EXPECT_FALSE(painter().props().logoPainter);
    arrival.complete(testing::logoMotion());
    tester.pump();
    EXPECT_TRUE(painter().props().logoPainter);
    play(ui::milliseconds(1390));
    EXPECT_EQ(painter().props().flight->value(), 0.0);
    play(ui::milliseconds(10 + 100));
    EXPECT_NEAR(painter().props().flight->value(), 0.2, 1e-9);
}

TEST_F(AnimatedBootSplashTest, AFailedLoadIsReportedAndTheStaticLogoFades) {
    std::vector<std::string> reported;
    const ui::ExceptionReporter previous = ui::setExceptionReporter(
        [&](std::string_view context, const std::exception_ptr&) { reported.emplace_back(context); });
    useMotion(ui::Future<Motion>::error(SpineRigError("Invalid logo rig: broken")));
    tester.pump(splash());
    tester.pump();
    EXPECT_EQ(reported, (std::vector<std::string>{"while loading the boot logo"}));
    play(ui::milliseconds(310));
    EXPECT_EQ(cornerOpacity(), 1.0);
    play(ui::milliseconds(10 + 110));
    EXPECT_NEAR(cornerOpacity(), 0.5, 0.01);
    play(ui::milliseconds(120));
    EXPECT_EQ(ended, 1);
    ui::setExceptionReporter(previous);
}

TEST_F(AnimatedBootSplashTest, RemovedBeforeTheEndNeverCallsBack) {
    useMotion(ui::Future<Motion>::value(testing::logoMotion()));
    tester.pump(splash());
    play(ui::milliseconds(1500));
    tester.pump(ui::make<ui::SizedBox>({}));
    play(ui::seconds(3));
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(transition->pending());
}

class ReducedMotionSplashTest : public AnimatedBootSplashTest {
protected:
    ReducedMotionSplashTest()
        : AnimatedBootSplashTest(
              {.size = {1280, 800}, .media = [](ui::MediaQueryData& d) { d.disableAnimations = true; }}) {}
};

TEST_F(ReducedMotionSplashTest, TheStaticLogoFades320MsAfterTheFirstFrame) {
    useMotion(ui::Future<Motion>::value(testing::logoMotion()));
    tester.pump(splash());
    tester.pump();
    EXPECT_EQ(nativeSplashRemovals, 1);
    play(ui::milliseconds(310));
    EXPECT_FALSE(painter().props().logoPainter) << "the animated logo is never shown";
    EXPECT_EQ(cornerOpacity(), 1.0);
    play(ui::milliseconds(10 + 110));
    EXPECT_NEAR(cornerOpacity(), 0.5, 0.01);
    play(ui::milliseconds(120));
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(transition->pending());
}

class NarrowWindowSplashTest : public AnimatedBootSplashTest {
protected:
    NarrowWindowSplashTest() : AnimatedBootSplashTest({.size = {767, 800}}) {}
};

TEST_F(NarrowWindowSplashTest, AMobileWindowFadesEvenWithAHeaderLogo) {
    useMotion(ui::Future<Motion>::value(testing::logoMotion()));
    tester.pump(splash());
    play(ui::milliseconds(1400 + 110));
    EXPECT_EQ(painter().props().flight->value(), 0.0);
    EXPECT_NEAR(cornerOpacity(), 0.5, 0.01);
}

// Two frames of the splash: the logo halfway through its animation, and the flight halfway to the header.
TEST_F(AnimatedBootSplashTest, FramesMatchTheGolden) {
    useMotion(ui::Future<Motion>::value(testing::logoMotion()));
    tester.setSize({800, 500});
    tester.pump(splash());
    play(ui::milliseconds(650));  // rig time 1.7 s: the plate is up, letters are arriving
    const QImage playing = tester.renderImage();
    play(ui::milliseconds(750 + 250));
    const QImage flying = tester.renderImage();
    QImage frames(1600, 500, QImage::Format_ARGB32_Premultiplied);
    frames.fill(Qt::transparent);
    QPainter painter(&frames);
    painter.drawImage(0, 0, playing);
    painter.drawImage(800, 0, flying);
    painter.end();
    const ui::GoldenResult result = ui::compareWithGolden(frames, "boot/splash_frames.png");
    EXPECT_TRUE(result.matched) << result.message;
}

}  // namespace
}  // namespace hv
