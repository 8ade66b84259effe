#pragma once
// Tactic lock times: a match's tactics can be changed until its lock time. `TacticLockTicker` notifies
// its listeners once just after each lock time of interest passes (one timer, aimed 1 ms after the
// next lock time; no polling) and again whenever the application returns to the foreground, since a
// timer may fire late while it is in the background. `TacticLockBuilder` rebuilds its content through
// a ticker of its one lock time.
//
//   auto ticker =
//   std::make_shared<TacticLockTicker>(std::vector<std::optional<std::string>>{match.lockTime}); ui::Remover
//   stop = ticker->addListener([&] { refreshLockNotice(); });
//   ...
//   ticker->dispose();

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/views/view.h"

namespace ui {
class AppLifecycle;
}

namespace hv {

// A lock time text of the game server as milliseconds since the epoch; none when absent or unreadable.
std::optional<std::int64_t> parseTacticLockTime(const std::optional<std::string>& text);
// True when the text reads as a time and `nowMs` is at or after it.
bool tacticLockPassed(const std::optional<std::string>& text, std::int64_t nowMs);
// The same against the scheduler's wall clock.
bool tacticLockPassed(const std::optional<std::string>& text);

class TacticLockTicker final : public ui::ChangeNotifier {
public:
    // Wall-clock milliseconds since the epoch.
    using Clock = std::function<std::int64_t()>;
    // The scheduler's wall clock in microseconds divided by 1000, rounded down.
    static std::int64_t wallClockNow();
    static constexpr std::int64_t maxTimerMs = 2147483647;

    // Reads the lock times (absent or unreadable ones are ignored), listens for resumes of `lifecycle`
    // (the application's when null) and arms the timer.
    explicit TacticLockTicker(const std::vector<std::optional<std::string>>& lockTimes,
                              Clock clock = wallClockNow, ui::AppLifecycle* lifecycle = nullptr);
    ~TacticLockTicker() override;

    // Takes new lock times; re-arms only when the set of times changed.
    void update(const std::vector<std::optional<std::string>>& lockTimes);
    // Stops for good: no timer fires and resumes are ignored afterwards.
    void dispose() override;

    // Distinct lock times, ascending, and their decimal values joined by ",".
    const std::vector<std::int64_t>& lockTimes() const { return times_; }
    const std::string& timesKey() const { return key_; }
    bool hasPendingTimer() const { return timer_.isActive(); }

private:
    void setTimes(const std::vector<std::optional<std::string>>& lockTimes);
    void schedule();
    void onResume();

    Clock clock_;
    std::vector<std::int64_t> times_;
    std::string key_;
    ui::Timer timer_;
    ui::Remover stopResume_;
    bool disposed_ = false;
};

// What a lock builder's content receives: the lock time (none when absent or unreadable) and whether
// it has passed.
struct TacticLockStatus {
    std::optional<std::int64_t> lockMs;
    bool passed = false;
    friend bool operator==(const TacticLockStatus&, const TacticLockStatus&) = default;
};

struct TacticLockBuilderProps {
    std::optional<std::string> lockTime;
    std::function<ui::ViewPtr(ui::BuildContext&, const TacticLockStatus&)> builder = nullptr;
    ui::Key key = {};
};

// Rebuilds its content when its lock time passes and when the application resumes.
class TacticLockBuilder final : public ui::StatefulView {
public:
    using Props = TacticLockBuilderProps;
    explicit TacticLockBuilder(Props props) : StatefulView(props.key), props_(std::move(props)) {}
    const Props& props() const { return props_; }
    std::unique_ptr<ui::StateBase> createState() const override;

private:
    Props props_;
};

}  // namespace hv
