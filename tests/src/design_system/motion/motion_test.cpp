#include <gtest/gtest.h>

#include <cmath>

#include "src/design_system/hv_effects.h"
#include "src/design_system/motion/ambient_ticker.h"
#include "src/design_system/motion/edge_fade_ramp.h"
#include "toolkit/core/fake_clock.h"

namespace hv {
namespace {

TEST(EdgeFadeRamp, ExistsForPositiveLengthsAndComparesByLength) {
    for (double length : {0.0, -4.0, std::nan("")}) EXPECT_FALSE(EdgeFadeRamp::create(length)) << length;
    const auto ramp = EdgeFadeRamp::create(24);
    ASSERT_TRUE(ramp);
    EXPECT_EQ(ramp->values(), (std::array<double, 3>{0, 24, 0}));
    EXPECT_EQ(*ramp, *EdgeFadeRamp::create(24));
    EXPECT_FALSE(*ramp == *EdgeFadeRamp::create(24.5));
    EXPECT_EQ(ramp->factorAt(-3), 0);
    EXPECT_EQ(ramp->factorAt(6), 0.25);
    EXPECT_EQ(ramp->factorAt(48), 1);
}

class AmbientTickerTest : public ::testing::Test {
protected:
    ~AmbientTickerTest() override { AmbientClock::instance().setSuspended(false); }
    ui::FakeClock clock;
    int ticks = 0;
};

TEST_F(AmbientTickerTest, AskForFramesOnlyWhenRunningUnmutedOffTheClockAndNotSuspended) {
    AmbientTicker ticker([this](ui::Duration) { ++ticks; });
    ticker.setMuted(true);
    ticker.start();
    EXPECT_FALSE(ticker.scheduled()) << "a muted ticker asks for no frame";
    ticker.setMuted(false);
    EXPECT_TRUE(ticker.scheduled());

    ticker.setMuted(true);
    ticker.joinClock();
    ticker.setMuted(false);
    EXPECT_FALSE(ticker.scheduled()) << "on the clock its frames are the clock's";
    EXPECT_TRUE(AmbientClock::instance().hasScheduledFrame());
    ticker.leaveClock();
    EXPECT_TRUE(ticker.scheduled());

    ticker.setMuted(true);
    AmbientClock::instance().setSuspended(true);
    ticker.setMuted(false);
    EXPECT_FALSE(ticker.scheduled()) << "ambient motion is suspended";
    AmbientClock::instance().setSuspended(false);
    EXPECT_TRUE(ticker.scheduled()) << "resuming asks for a frame again";
    ticker.stop();
}

TEST_F(AmbientTickerTest, TheClockTicksItsMembersAndSuspensionTakesThemOff) {
    AmbientTicker a([this](ui::Duration) { ++ticks; });
    AmbientTicker b([this](ui::Duration) { ++ticks; });
    a.start();
    b.start();
    a.joinClock();
    b.joinClock();
    EXPECT_EQ(AmbientClock::instance().members(), 2u);
    clock.scheduler().runFrame(ui::milliseconds(16));
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(AmbientClock::instance().hasScheduledFrame());

    // Software rendering suspends ambient motion: every ticker leaves the clock and stops asking.
    HvEffects::softwareRendering().setValue(true);
    EXPECT_TRUE(AmbientClock::instance().suspended());
    EXPECT_FALSE(a.onClock());
    EXPECT_FALSE(a.scheduled());
    EXPECT_FALSE(AmbientClock::instance().hasScheduledFrame());
    clock.scheduler().runFrame(ui::milliseconds(32));
    EXPECT_EQ(ticks, 2);
    a.joinClock();
    EXPECT_FALSE(a.onClock()) << "no joining while suspended";

    HvEffects::softwareRendering().setValue(false);
    EXPECT_TRUE(a.scheduled());
    EXPECT_TRUE(b.scheduled());
    a.stop();
    b.stop();
}

}  // namespace
}  // namespace hv
