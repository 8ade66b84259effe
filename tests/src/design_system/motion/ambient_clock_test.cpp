#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <vector>

#include "src/design_system/motion/ambient_ticker.h"
#include "tests/src/design_system/motion/frame_pump.h"
#include "toolkit/core/guard.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"
#include "toolkit/views/ticker_mode.h"

namespace hv {
namespace {

class AmbientClockTest : public ::testing::Test {
protected:
    AmbientClockTest() { resetAmbientClock(); }
    ~AmbientClockTest() override { resetAmbientClock(); }

    // A ticker that records the frame times of its ticks.
    std::unique_ptr<AmbientTicker> recorder(std::vector<double>& ticks, AmbientRate rate) {
        return std::make_unique<AmbientTicker>([this, &ticks](ui::Duration) { ticks.push_back(pump.nowMs()); },
                                               rate);
    }
    static bool contains(const std::vector<double>& times, double t) {
        return std::find(times.begin(), times.end(), t) != times.end();
    }

    testing::FramePump pump;
};

TEST_F(AmbientClockTest, FirstTickOnTheNextFrameLaterOnesOnTheGridOfTheRate) {
    pump.runTo(10);
    std::vector<double> ticks;
    auto ticker = recorder(ticks, AmbientRate::ambient30);
    ticker->start();
    pump.runTo(11);
    ASSERT_EQ(ticks.size(), 1u) << "the first tick is not aligned to any grid";
    EXPECT_EQ(ticks[0], 10) << "in the next frame, which the pump runs at once";
    EXPECT_TRUE(ticker->registered());
    EXPECT_FALSE(ticker->scheduled()) << "between ticks it waits on the clock, not on a frame of its own";
    // Due at 10 + 33.33; the timer runs 4 ms ahead of it.
    EXPECT_NEAR(*ambientGridSnapshot(AmbientRate::ambient30).due, 10 + 1000.0 / 30, 1e-9);
    EXPECT_NEAR(*ambientClockArmedAt(), 10 + 1000.0 / 30 - 4, 1e-9);

    pump.runTo(1011);
    ASSERT_GE(ticks.size(), 30u);
    EXPECT_LE(ticks.size(), 32u) << "about 30 ticks a second";
    for (std::size_t i = 2; i < ticks.size(); ++i) {
        EXPECT_NEAR(ticks[i] - ticks[i - 1], 1000.0 / 30, 1.5) << "tick " << i;
    }
    EXPECT_LT(pump.frames(), 40) << "no frames between slots";
}

TEST_F(AmbientClockTest, CompatibleRatesShareFrames) {
    std::vector<double> a, b, slow;
    auto first = recorder(a, AmbientRate::ambient30);
    auto second = recorder(b, AmbientRate::ambient30);
    auto half = recorder(slow, AmbientRate::ambient15);
    pump.runTo(10);
    first->start();
    pump.runTo(20);
    second->start();
    pump.runTo(27);
    half->start();
    pump.runTo(800);

    ASSERT_GT(b.size(), 5u);
    for (std::size_t i = 1; i < b.size(); ++i) EXPECT_TRUE(contains(a, b[i])) << "second ticker, tick " << i;
    ASSERT_GT(slow.size(), 5u);
    for (std::size_t i = 1; i < slow.size(); ++i) EXPECT_TRUE(contains(a, slow[i])) << "ambient15, tick " << i;
    // Every second one of the ambient30 frames.
    for (std::size_t i = 2; i < slow.size(); ++i) EXPECT_NEAR(slow[i] - slow[i - 1], 2000.0 / 30, 1.5);
}

TEST_F(AmbientClockTest, Every50msJoinsTheSmooth60LatticeOnlyWhenASmooth60TickerWaits) {
    struct Case {
        const char* name;
        AmbientRate other;
        bool aligned;
    };
    for (const Case& c : {Case{"with smooth60", AmbientRate::smooth60, true},
                          Case{"with ambient30 only", AmbientRate::ambient30, false}}) {
        resetAmbientClock();
        std::vector<double> ticks, fifty;
        auto other = recorder(ticks, c.other);
        auto every50 = recorder(fifty, AmbientRate::every50ms);
        const double start = pump.nowMs() + 3;
        pump.runTo(start);
        other->start();
        pump.runTo(start + 7);
        every50->start();
        pump.runTo(start + 8);
        ASSERT_EQ(fifty.size(), 1u) << c.name;
        const double joinedAt = fifty[0];
        const auto otherDue = *ambientGridSnapshot(c.other).due;
        const auto due = *ambientGridSnapshot(AmbientRate::every50ms).due;
        if (c.aligned) {
            const double steps = (due - otherDue) / (1000.0 / 60);
            EXPECT_NEAR(steps, std::round(steps), 1e-6) << c.name;
            EXPECT_GE(due, joinedAt + 5) << c.name;
        } else {
            EXPECT_EQ(due, joinedAt + 50) << c.name;
        }
        other->stop();
        every50->stop();
    }
}

TEST_F(AmbientClockTest, TheFloorHoldsEveryRateToFourTicksASecondAndDroppingItReanchors) {
    setAmbientMinIntervalMs(250);
    std::vector<double> fast, ticks;
    auto smooth = recorder(fast, AmbientRate::smooth60);
    smooth->start();
    pump.runTo(1001);
    EXPECT_GE(fast.size(), 4u);
    EXPECT_LE(fast.size(), 5u) << "one tick per 250 ms whatever the rate";

    // The floor drops: a ticker joining the waiting grid pulls its due back to within one step.
    setAmbientMinIntervalMs(0);
    auto late = recorder(ticks, AmbientRate::smooth60);
    late->start();
    pump.runFor(1);
    const double now = pump.nowMs();
    const auto due = *ambientGridSnapshot(AmbientRate::smooth60).due;
    EXPECT_GT(due, now - 1e-9);
    EXPECT_LE(due, now + 1000.0 / 60 + 1e-9);
    const std::size_t before = fast.size();
    pump.runFor(200);
    EXPECT_GE(fast.size() - before, 10u) << "back to 60 a second";
}

TEST_F(AmbientClockTest, DeferredNextTickStaysRegisteredAndItsLoneGridSkipsAhead) {
    std::vector<double> ticks;
    bool deferOnce = false;
    std::unique_ptr<AmbientTicker> ticker;
    ticker = std::make_unique<AmbientTicker>(
        [&](ui::Duration) {
            ticks.push_back(pump.nowMs());
            if (std::exchange(deferOnce, false)) ticker->deferNextTick(ui::milliseconds(200));
        },
        AmbientRate::ambient30);
    ticker->start();
    pump.runTo(100);
    deferOnce = true;
    const std::size_t before = ticks.size();
    pump.runFor(40);
    ASSERT_EQ(ticks.size(), before + 1);
    const double deferredAt = ticks.back();
    EXPECT_TRUE(ticker->registered());
    EXPECT_TRUE(ticker->notBefore());
    pump.runTo(deferredAt + 190);
    EXPECT_EQ(ticks.size(), before + 1) << "no tick before notBefore - 5 ms";
    pump.runTo(deferredAt + 240);
    ASSERT_GE(ticks.size(), before + 2);
    EXPECT_GE(ticks[before + 1], deferredAt + 200 - 5 - 4);
    EXPECT_LT(ticks[before + 1], deferredAt + 200 + 1000.0 / 30) << "the first slot not earlier than notBefore - 5";
    EXPECT_FALSE(ticker->notBefore()) << "each tick clears the wish";
}

TEST_F(AmbientClockTest, MutingOrStoppingTheLastWaitingTickerLetsTheClockGoIdle) {
    std::vector<double> ticks;
    auto ticker = recorder(ticks, AmbientRate::ambient30);
    ticker->start();
    pump.runFor(2);
    ASSERT_TRUE(ticker->registered());
    ticker->setMuted(true);
    EXPECT_FALSE(ticker->registered());
    EXPECT_EQ(ambientGridSnapshot(AmbientRate::ambient30).waiting, 0u);
    EXPECT_FALSE(ambientClockArmedAt());
    pump.runFor(200);
    EXPECT_EQ(ticks.size(), 1u);

    ticker->setMuted(false);
    pump.runFor(1);
    EXPECT_EQ(ticks.size(), 2u) << "unmuting asks for a frame at once";
    EXPECT_TRUE(ticker->registered());
    ticker->stop();
    EXPECT_FALSE(ticker->registered());
    EXPECT_FALSE(ambientClockArmedAt());
}

TEST_F(AmbientClockTest, FrozenTickersAskForNothingAndTickInTheNextFrameWhenThawed) {
    std::vector<double> a, b, muted;
    auto running = recorder(a, AmbientRate::ambient30);
    auto other = recorder(b, AmbientRate::smooth60);
    auto silent = recorder(muted, AmbientRate::ambient30);
    running->start();
    silent->setMuted(true);
    silent->start();
    pump.runFor(5);
    ASSERT_TRUE(running->registered());

    setAmbientFramesFrozen(true);
    EXPECT_FALSE(running->registered());
    EXPECT_FALSE(ambientClockArmedAt());
    other->start();
    EXPECT_FALSE(other->scheduled()) << "starting while frozen asks for no frame";
    EXPECT_FALSE(pump.clock.scheduler().hasScheduledFrame());
    const std::size_t before = a.size();
    pump.runFor(500);
    EXPECT_EQ(a.size(), before);
    EXPECT_TRUE(b.empty());

    setAmbientFramesFrozen(false);
    const double thawedAt = pump.nowMs();
    pump.runFor(1);
    EXPECT_EQ(a.size(), before + 1);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0], thawedAt) << "in the next frame";
    EXPECT_TRUE(muted.empty()) << "a muted ticker stays quiet";
}

TEST_F(AmbientClockTest, RunOnAmbientFrameDefersOnlyToANearSlot) {
    int runs = 0;
    auto count = [&runs] { ++runs; };

    // Idle clock: at once.
    runOnAmbientFrame(count);
    EXPECT_EQ(runs, 1);

    std::vector<double> ticks;
    auto ticker = recorder(ticks, AmbientRate::ambient30);
    ticker->start();
    pump.runFor(1);
    // The slot is within 1000/30 ms and no frame is requested: it waits for the firing.
    runOnAmbientFrame(count);
    EXPECT_EQ(runs, 1);
    const double armedFor = *ambientClockArmedAt();
    pump.runTo(std::ceil(armedFor));
    EXPECT_EQ(runs, 2) << "runs right after the next firing";
    EXPECT_EQ(ticks.size(), 2u) << "in time for the released tickers' frame";

    // A frame already requested: at once.
    pump.clock.scheduler().scheduleFrame();
    runOnAmbientFrame(count);
    EXPECT_EQ(runs, 3);
    pump.frameIfRequested();

    // Frozen: within 5 s.
    setAmbientFramesFrozen(true);
    runOnAmbientFrame(count);
    pump.clock.advance(ui::milliseconds(4999));
    EXPECT_EQ(runs, 3);
    pump.clock.advance(ui::milliseconds(1));
    EXPECT_EQ(runs, 4);
    // Thawing flushes what is waiting at once.
    runOnAmbientFrame(count);
    setAmbientFramesFrozen(false);
    EXPECT_EQ(runs, 5);
}

TEST_F(AmbientClockTest, AThrowingDeferredUpdateIsReportedAndTheClockCarriesOn) {
    std::vector<std::string> reports;
    auto previous = ui::setExceptionReporter(
        [&reports](std::string_view context, const std::exception_ptr& error) {
            reports.push_back(std::string(context) + ": " + ui::describeException(error));
        });
    std::vector<double> ticks;
    auto ticker = recorder(ticks, AmbientRate::ambient30);
    ticker->start();
    pump.runFor(1);
    int after = 0;
    runOnAmbientFrame([] { throw std::runtime_error("boom"); });
    runOnAmbientFrame([&after] { ++after; });
    pump.runFor(40);
    ui::setExceptionReporter(previous);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("boom"), std::string::npos);
    EXPECT_EQ(after, 1) << "the next deferred update still runs";
    // The clock's time base is the frame time again: it keeps its grid.
    const std::size_t before = ticks.size();
    pump.runFor(200);
    EXPECT_NEAR(static_cast<double>(ticks.size() - before), 6, 1);
}

TEST_F(AmbientClockTest, DisposedTickersLeaveTheLiveSetAndTheirGrid) {
    const std::size_t live = liveAmbientTickerCount();
    int disposed = 0;
    std::vector<double> ticks;
    {
        auto ticker = std::make_unique<AmbientTicker>([&ticks](ui::Duration) { ticks.push_back(0); },
                                                      AmbientRate::ambient15, [&disposed] { ++disposed; });
        EXPECT_EQ(liveAmbientTickerCount(), live + 1);
        ticker->start();
        pump.runFor(1);
        ticker->dispose();
        EXPECT_EQ(disposed, 1);
        EXPECT_EQ(ambientGridSnapshot(AmbientRate::ambient15).waiting, 0u);
        EXPECT_EQ(liveAmbientTickerCount(), live);
    }
    EXPECT_EQ(disposed, 1) << "the dispose callback runs once";
    pump.runFor(100);
    EXPECT_EQ(ticks.size(), 1u);
}

// A state whose ambient tickers follow the ticker mode of its place.
class TickingBox final : public ui::StatefulView {
public:
    explicit TickingBox(int* ticks) : StatefulView({}), ticks_(ticks) {}
    std::unique_ptr<ui::StateBase> createState() const override;
    int* ticks_;
};

class TickingBoxState final : public AmbientTickerProviderStateMixin<TickingBox> {
public:
    void initState() override {
        ticker = createTicker([this](ui::Duration) { ++*view().ticks_; });
        ticker->start();
    }
    void dispose() override {
        ticker->dispose();
        AmbientTickerProviderStateMixin<TickingBox>::dispose();
    }
    ui::ViewPtr build(ui::BuildContext&) override { return ui::make<ui::SizedBox>({.width = 10, .height = 10}); }
    using AmbientTickerProviderStateMixin<TickingBox>::ambientTickers;
    std::unique_ptr<ui::Ticker> ticker;
};

std::unique_ptr<ui::StateBase> TickingBox::createState() const { return std::make_unique<TickingBoxState>(); }

TEST(AmbientTickerSet, FollowsTickerModeAndItsOwnSwitch) {
    resetAmbientClock();
    ui::ViewTester tester;
    int ticks = 0;
    auto show = [&](bool enabled) {
        tester.pump(ui::make<ui::TickerMode>({.enabled = enabled, .child = std::make_shared<TickingBox>(&ticks)}));
    };
    show(true);
    tester.pump(ui::milliseconds(500));
    const int running = ticks;
    EXPECT_GE(running, 1);
    auto& state = tester.find(ui::byType<TickingBox>()).state<TickingBoxState>();
    EXPECT_TRUE(state.ticker->isActive());
    EXPECT_FALSE(state.ticker->muted());

    show(false);
    EXPECT_TRUE(state.ticker->muted()) << "ticker mode off mutes the state's tickers";
    show(true);
    EXPECT_FALSE(state.ticker->muted());
    state.ambientTickers().setEnabled(false);
    EXPECT_TRUE(state.ticker->muted()) << "the set's switch mutes them too";
    state.ambientTickers().setEnabled(true);
    EXPECT_FALSE(state.ticker->muted());
    EXPECT_EQ(state.ambientTickers().size(), 1u);

    tester.pump(ui::make<ui::SizedBox>({}));
    resetAmbientClock();
}

}  // namespace
}  // namespace hv
