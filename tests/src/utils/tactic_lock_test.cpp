// The tactic lock ticker on fake time: one timer aimed just after the next lock time, resumes, updates
// and disposal; and the builder view over it.

#include "src/utils/tactic_lock.h"

#include <gtest/gtest.h>

#include "src/utils/js_date.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/app_lifecycle.h"
#include "toolkit/testing/view_tester.h"
#include "toolkit/views/layout.h"

namespace hv {
namespace {

using Texts = std::vector<std::optional<std::string>>;
constexpr std::int64_t minute = 60'000;

// 2026-01-01T00:00:00Z, the fake clock's start.
constexpr std::int64_t start = 1'767'225'600'000;

TEST(TacticLockTicker, NotifiesJustAfterEachLockTime) {
    ui::FakeClock clock;
    ui::AppLifecycle lifecycle;
    TacticLockTicker ticker({"2026-01-01T00:05:00Z", "2026-01-01T00:10:00Z", std::nullopt, "bogus"}, {},
                            &lifecycle);
    std::vector<std::int64_t> heard;
    ui::Remover stop = ticker.addListener([&] { heard.push_back(clock.nowMs()); });
    EXPECT_EQ(ticker.timesKey(),
              std::to_string(start + 5 * minute) + "," + std::to_string(start + 10 * minute));
    clock.advance(ui::milliseconds(5 * minute));
    EXPECT_TRUE(heard.empty());  // not at the lock time itself
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(heard, std::vector{start + 5 * minute + 1});
    clock.advance(ui::milliseconds(10 * minute));
    EXPECT_EQ(heard, (std::vector{start + 5 * minute + 1, start + 10 * minute + 1}));
    EXPECT_FALSE(ticker.hasPendingTimer());
    EXPECT_EQ(clock.pendingTimers(), 0u);
    stop();
}

TEST(TacticLockTicker, PastTimesArmNothingAndResumesNotify) {
    ui::FakeClock clock;
    ui::AppLifecycle lifecycle;
    TacticLockTicker ticker({"2025-12-31T23:00:00Z"}, {}, &lifecycle);
    int heard = 0;
    ui::Remover stop = ticker.addListener([&] { ++heard; });
    EXPECT_FALSE(ticker.hasPendingTimer());
    clock.runAllTimers();
    EXPECT_EQ(heard, 0);
    lifecycle.setState(ui::AppLifecycleState::hidden);
    lifecycle.setState(ui::AppLifecycleState::resumed);
    EXPECT_EQ(heard, 1);
    stop();
}

TEST(TacticLockTicker, ResumeNotifiesAndReArmsAfterALateTimer) {
    ui::FakeClock clock;
    ui::AppLifecycle lifecycle;
    TacticLockTicker ticker({"2026-01-01T01:00:00Z", "2026-01-01T02:00:00Z"}, {}, &lifecycle);
    int heard = 0;
    ui::Remover stop = ticker.addListener([&] { ++heard; });
    // The wall clock jumps past the first lock while the monotonic timer has not fired yet (sleep).
    clock.setWallMs(start + 90 * minute);
    lifecycle.setState(ui::AppLifecycleState::paused);
    lifecycle.setState(ui::AppLifecycleState::resumed);
    EXPECT_EQ(heard, 1);
    clock.advance(ui::milliseconds(30 * minute + 1));
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(ticker.hasPendingTimer());
    stop();
}

TEST(TacticLockTicker, UpdateRearmsOnlyForANewSetOfTimes) {
    ui::FakeClock clock;
    ui::AppLifecycle lifecycle;
    TacticLockTicker ticker({"2026-01-01T00:05:00Z", "2026-01-01T00:10:00Z"}, {}, &lifecycle);
    int heard = 0;
    ui::Remover stop = ticker.addListener([&] { ++heard; });
    clock.advance(ui::milliseconds(2 * minute));
    ticker.update({"2026-01-01T00:10:00Z", "2026-01-01T00:05:00Z", "2026-01-01T00:05:00.000Z"});
    clock.advance(ui::milliseconds(3 * minute + 1));  // the original timer still fires on time
    EXPECT_EQ(heard, 1);
    ticker.update({"2026-01-01T00:06:00Z"});
    EXPECT_EQ(ticker.timesKey(), std::to_string(start + 6 * minute));
    clock.advance(ui::milliseconds(minute));
    EXPECT_EQ(heard, 2);
    clock.runAllTimers();
    EXPECT_EQ(heard, 2);  // 00:10 is no longer of interest
    stop();
}

TEST(TacticLockTicker, FarLockTimeArmsTheLongestTimerAndReArms) {
    ui::FakeClock clock;
    ui::AppLifecycle lifecycle;
    TacticLockTicker ticker({"2026-01-31T00:00:00Z"}, {}, &lifecycle);
    int heard = 0;
    ui::Remover stop = ticker.addListener([&] { ++heard; });
    clock.advance(ui::milliseconds(TacticLockTicker::maxTimerMs));
    EXPECT_EQ(heard, 1);  // the capped timer fired and notified
    EXPECT_TRUE(ticker.hasPendingTimer());
    clock.advance(ui::milliseconds(30LL * 24 * 60 * minute - TacticLockTicker::maxTimerMs + 1));
    EXPECT_EQ(heard, 2);
    EXPECT_FALSE(ticker.hasPendingTimer());
    stop();
}

TEST(TacticLockTicker, DisposedTickerNeverNotifies) {
    ui::FakeClock clock;
    ui::AppLifecycle lifecycle;
    auto ticker = std::make_unique<TacticLockTicker>(Texts{"2026-01-01T00:05:00Z"}, TacticLockTicker::Clock{},
                                                     &lifecycle);
    int heard = 0;
    ui::Remover stop = ticker->addListener([&] { ++heard; });
    ticker->dispose();
    clock.runAllTimers();
    lifecycle.setState(ui::AppLifecycleState::hidden);
    lifecycle.setState(ui::AppLifecycleState::resumed);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(clock.pendingTimers(), 0u);
    stop();
    // A ticker destroyed without dispose leaves no timer or resume listener behind either.
    ticker = std::make_unique<TacticLockTicker>(Texts{"2026-01-01T00:05:00Z"}, TacticLockTicker::Clock{},
                                                &lifecycle);
    ticker.reset();
    EXPECT_EQ(clock.pendingTimers(), 0u);
    lifecycle.setState(ui::AppLifecycleState::hidden);
    lifecycle.setState(ui::AppLifecycleState::resumed);
}

TEST(TacticLock, ReadsLockTexts) {
    EXPECT_EQ(parseTacticLockTime(std::nullopt), std::nullopt);
    EXPECT_EQ(parseTacticLockTime("later"), std::nullopt);
    EXPECT_EQ(parseTacticLockTime("2026-01-01T00:00:00Z"), start);
    EXPECT_TRUE(tacticLockPassed("2026-01-01T00:00:00Z", start));
    EXPECT_FALSE(tacticLockPassed("2026-01-01T00:00:00Z", start - 1));
    EXPECT_FALSE(tacticLockPassed(std::nullopt, start));
}

TEST(TacticLockBuilder, RebuildsWhenTheLockPasses) {
    ui::ViewTester tester;
    std::vector<TacticLockStatus> seen;
    auto view = [&](std::optional<std::string> lock) {
        return ui::make<TacticLockBuilder>({
            .lockTime = std::move(lock),
            .builder =
                [&](ui::BuildContext&, const TacticLockStatus& status) {
                    seen.push_back(status);
                    return ui::make<ui::SizedBox>({});
                },
        });
    };
    tester.pump(view("2026-01-01T00:01:00Z"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen.back(), (TacticLockStatus{start + minute, false}));
    tester.advance(ui::milliseconds(minute + 1));
    tester.pump();
    EXPECT_EQ(seen.back(), (TacticLockStatus{start + minute, true}));

    tester.pump(view("2026-01-01T00:05:00Z"));
    EXPECT_EQ(seen.back(), (TacticLockStatus{start + 5 * minute, false}));
    const std::size_t builds = seen.size();
    tester.advance(ui::milliseconds(4 * minute - 2));  // 1 ms before the lock time
    tester.pump();
    EXPECT_EQ(seen.size(), builds);
    tester.advance(ui::milliseconds(2));
    tester.pump();
    EXPECT_EQ(seen.back(), (TacticLockStatus{start + 5 * minute, true}));

    tester.pump(view(std::nullopt));
    EXPECT_EQ(seen.back(), (TacticLockStatus{std::nullopt, false}));
    tester.pump(ui::make<ui::SizedBox>({}));
    EXPECT_EQ(tester.clock().pendingTimers(), 0u);
}

}  // namespace
}  // namespace hv
