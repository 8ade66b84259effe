#pragma once
// The single-threaded event model every part of the client runs on.
//
// - Microtasks run in FIFO order after the current event (and before the next frame or timer).
// - Timers run by due time, and timers due at the same time in the order they were armed; the
//   microtasks scheduled by a timer run before the next timer.
// - Frame hooks: the host window asks for frames; a frame runs transient (ticker) callbacks, then the
//   microtasks, then persistent callbacks (build, layout, paint), then post-frame callbacks.
//
// The clock behind it is real in the client (Qt's event loop) and fake in tests (`FakeClock`), so
// client code never sleeps and never uses Qt timers directly.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace ui {

using Duration = std::chrono::microseconds;
constexpr Duration milliseconds(std::int64_t ms) { return std::chrono::milliseconds(ms); }
constexpr Duration seconds(double s) { return Duration(static_cast<std::int64_t>(s * 1'000'000.0)); }
inline double inSeconds(Duration d) { return static_cast<double>(d.count()) / 1'000'000.0; }
inline std::int64_t inMilliseconds(Duration d) { return d.count() / 1000; }

enum class SchedulerPhase { idle, transientCallbacks, midFrameMicrotasks, persistentCallbacks, postFrameCallbacks };

class Scheduler;

// A handle to a one-shot or periodic timer. Copies refer to the same timer.
class Timer {
public:
    Timer() = default;
    void cancel();
    bool isActive() const;
    // Number of times a periodic timer has fired (1 after a one-shot fired).
    std::int64_t tick() const;

private:
    friend class Scheduler;
    struct Entry;
    explicit Timer(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
    std::shared_ptr<Entry> entry_;
};

// What the scheduler needs of a clock. The real one lives on Qt's event loop; the fake one lives in
// tests. Times are in microseconds.
class TimeSource {
public:
    virtual ~TimeSource() = default;
    virtual std::int64_t wallMicros() const = 0;       // since the Unix epoch
    virtual std::int64_t monotonicMicros() const = 0;  // arbitrary origin, never goes back
    // The earliest timer is now due at `monotonicMicros`; wake the scheduler then.
    virtual void armWakeup(std::int64_t /*monotonicMicros*/) {}
    virtual void cancelWakeup() {}
    // The microtask queue went from empty to non-empty outside a drain.
    virtual void requestMicrotaskDrain() {}
    // Work was posted from another thread.
    virtual void requestCrossThreadDrain() {}
};

// Thread-safe inbox for results delivered from worker threads. Shared so that a worker that finishes
// after its scheduler is gone drops its result harmlessly.
class CrossThreadInbox {
public:
    void post(std::function<void()> task);
    std::vector<std::function<void()>> take();
    void setWaker(std::function<void()> waker);
    void beginWork();
    void endWork();
    // Blocks until every work item begun so far has posted its result (tests only).
    void waitIdle();
    // Work is running or results wait to be delivered.
    bool busy();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::function<void()> waker_;
    int running_ = 0;
    std::condition_variable_any idle_;
};

class Scheduler {
public:
    explicit Scheduler(std::unique_ptr<TimeSource> source);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The scheduler in force: the innermost installed one (a FakeClock installs its own), else the
    // process's real scheduler, created on first use on Qt's event loop.
    static Scheduler& instance();
    // Installs `scheduler` as current until the returned previous one is reinstalled (FakeClock).
    static Scheduler* install(Scheduler* scheduler);

    // --- time
    std::int64_t nowMs() const { return source_->wallMicros() / 1000; }
    std::int64_t wallMicros() const { return source_->wallMicros(); }
    Duration monotonicNow() const { return Duration(source_->monotonicMicros()); }

    // --- microtasks
    void scheduleMicrotask(std::function<void()> task);
    // Runs microtasks until the queue is empty (including those scheduled while draining).
    void flushMicrotasks();
    std::size_t pendingMicrotasks() const { return microtasks_.size(); }

    // --- timers
    Timer startTimer(Duration delay, std::function<void()> callback);
    Timer startPeriodicTimer(Duration period, std::function<void(Timer&)> callback);
    std::size_t activeTimerCount() const { return timers_.size(); }
    // Monotonic due time of the earliest timer, or -1.
    std::int64_t nextDueMicros() const;
    // Runs every timer due at or before the source's monotonic now, each followed by microtasks.
    void runDueTimers();
    // Runs the earliest timer if it is due at or before `limitMicros` (fake clocks step through time
    // with this). Returns false when none is.
    bool runNextTimerDueBy(std::int64_t limitMicros);

    // --- cross-thread delivery
    std::shared_ptr<CrossThreadInbox> inbox() const { return inbox_; }
    void drainInbox();

    // --- frames
    using FrameCallback = std::function<void(Duration timeStamp)>;
    int scheduleFrameCallback(FrameCallback callback, bool rescheduling = false);
    void cancelFrameCallbackWithId(int id);
    void addPersistentFrameCallback(FrameCallback callback);
    void addPostFrameCallback(FrameCallback callback);
    // Asks the host for a frame (once until it arrives).
    void scheduleFrame();
    bool hasScheduledFrame() const { return hasScheduledFrame_; }
    // The host window installs this; it is told whenever a frame is wanted.
    void setFrameRequestHandler(std::function<void()> handler);
    // The host (or a test) runs a frame in two halves.
    void handleBeginFrame(Duration rawTimeStamp);
    void handleDrawFrame();
    void runFrame(Duration rawTimeStamp) {
        handleBeginFrame(rawTimeStamp);
        handleDrawFrame();
    }
    SchedulerPhase phase() const { return phase_; }
    Duration rawFrameTimeStamp() const { return rawFrameTimeStamp_; }
    std::size_t transientCallbackCount() const { return transientCallbacks_.size(); }

    TimeSource& timeSource() { return *source_; }

private:
    friend class Timer;
    struct TimerKey {
        std::int64_t due;
        std::uint64_t sequence;
        bool operator<(const TimerKey& o) const { return due != o.due ? due < o.due : sequence < o.sequence; }
    };
    Timer arm(Duration delay, std::shared_ptr<Timer::Entry> entry);
    void removeTimer(Timer::Entry& entry);
    void rearmWakeup();
    void fire(std::shared_ptr<Timer::Entry> entry);

    std::unique_ptr<TimeSource> source_;
    std::deque<std::function<void()>> microtasks_;
    bool draining_ = false;
    std::map<TimerKey, std::shared_ptr<Timer::Entry>> timers_;
    std::uint64_t timerSequence_ = 0;
    std::shared_ptr<CrossThreadInbox> inbox_;

    std::map<int, FrameCallback> transientCallbacks_;
    int nextFrameCallbackId_ = 0;
    std::vector<FrameCallback> persistentCallbacks_;
    std::vector<FrameCallback> postFrameCallbacks_;
    bool hasScheduledFrame_ = false;
    std::function<void()> frameRequestHandler_;
    SchedulerPhase phase_ = SchedulerPhase::idle;
    Duration rawFrameTimeStamp_{0};
};

// Shorthands on the current scheduler.
inline void scheduleMicrotask(std::function<void()> task) { Scheduler::instance().scheduleMicrotask(std::move(task)); }
inline Timer startTimer(Duration delay, std::function<void()> callback) {
    return Scheduler::instance().startTimer(delay, std::move(callback));
}
inline Timer startPeriodicTimer(Duration period, std::function<void(Timer&)> callback) {
    return Scheduler::instance().startPeriodicTimer(period, std::move(callback));
}
// Wall-clock milliseconds since the Unix epoch, from the current scheduler's clock.
inline std::int64_t nowMs() { return Scheduler::instance().nowMs(); }

}  // namespace ui
