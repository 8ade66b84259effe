#include "toolkit/core/scheduler.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QObject>
#include <QTimer>
#include <condition_variable>

#include "toolkit/core/guard.h"

namespace ui {

struct Timer::Entry {
    Scheduler* scheduler = nullptr;
    std::function<void()> oneShot;
    std::function<void(Timer&)> periodic;
    Duration period{0};
    Scheduler::TimerKey key{0, 0};
    bool active = true;
    std::int64_t tick = 0;
};

void Timer::cancel() {
    if (entry_ && entry_->active) {
        entry_->active = false;
        if (entry_->scheduler != nullptr) entry_->scheduler->removeTimer(*entry_);
    }
}

bool Timer::isActive() const { return entry_ && entry_->active; }

std::int64_t Timer::tick() const { return entry_ ? entry_->tick : 0; }

// --- cross-thread inbox

void CrossThreadInbox::post(std::function<void()> task) {
    std::function<void()> waker;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        waker = waker_;
    }
    if (waker) waker();
}

std::vector<std::function<void()>> CrossThreadInbox::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(tasks_, {});
}

void CrossThreadInbox::setWaker(std::function<void()> waker) {
    std::lock_guard lock(mutex_);
    waker_ = std::move(waker);
}

void CrossThreadInbox::beginWork() {
    std::lock_guard lock(mutex_);
    ++running_;
}

void CrossThreadInbox::endWork() {
    {
        std::lock_guard lock(mutex_);
        --running_;
    }
    idle_.notify_all();
}

bool CrossThreadInbox::busy() {
    std::lock_guard lock(mutex_);
    return running_ > 0 || !tasks_.empty();
}

void CrossThreadInbox::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
}

// --- the real clock on Qt's event loop

namespace {

class QtTimeSource final : public TimeSource {
public:
    QtTimeSource() {
        elapsed_.start();
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
    }

    void attach(Scheduler* scheduler) {
        scheduler_ = scheduler;
        QObject::connect(&timer_, &QTimer::timeout, &context_, [this] {
            runGuarded("while running timers", [this] { scheduler_->runDueTimers(); });
        });
    }

    std::int64_t wallMicros() const override { return QDateTime::currentMSecsSinceEpoch() * 1000; }
    std::int64_t monotonicMicros() const override { return elapsed_.nsecsElapsed() / 1000; }

    void armWakeup(std::int64_t due) override {
        const std::int64_t delayMs = std::max<std::int64_t>(0, (due - monotonicMicros() + 999) / 1000);
        timer_.start(static_cast<int>(std::min<std::int64_t>(delayMs, 24LL * 3600 * 1000)));
    }
    void cancelWakeup() override { timer_.stop(); }

    void requestMicrotaskDrain() override {
        if (drainPosted_) return;
        drainPosted_ = true;
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                drainPosted_ = false;
                scheduler_->flushMicrotasks();
            },
            Qt::QueuedConnection);
    }

    void requestCrossThreadDrain() override {
        QMetaObject::invokeMethod(&context_, [this] { scheduler_->drainInbox(); }, Qt::QueuedConnection);
    }

private:
    Scheduler* scheduler_ = nullptr;
    QElapsedTimer elapsed_;
    QObject context_;
    QTimer timer_;
    bool drainPosted_ = false;
};

Scheduler* currentScheduler = nullptr;

Scheduler& realScheduler() {
    static Scheduler* real = [] {
        auto source = std::make_unique<QtTimeSource>();
        auto* raw = source.get();
        auto* scheduler = new Scheduler(std::move(source));  // lives for the whole process
        raw->attach(scheduler);
        return scheduler;
    }();
    return *real;
}

}  // namespace

// --- scheduler

Scheduler::Scheduler(std::unique_ptr<TimeSource> source)
    : source_(std::move(source)), inbox_(std::make_shared<CrossThreadInbox>()) {
    inbox_->setWaker([source = source_.get()] { source->requestCrossThreadDrain(); });
}

Scheduler::~Scheduler() {
    inbox_->setWaker({});
    for (auto& [key, entry] : timers_) {
        entry->active = false;
        entry->scheduler = nullptr;
    }
}

Scheduler& Scheduler::instance() { return currentScheduler != nullptr ? *currentScheduler : realScheduler(); }

Scheduler* Scheduler::install(Scheduler* scheduler) { return std::exchange(currentScheduler, scheduler); }

void Scheduler::scheduleMicrotask(std::function<void()> task) {
    const bool wasEmpty = microtasks_.empty();
    microtasks_.push_back(std::move(task));
    if (wasEmpty && !draining_) source_->requestMicrotaskDrain();
}

void Scheduler::flushMicrotasks() {
    if (draining_) return;  // the outer drain picks up what is queued
    draining_ = true;
    while (!microtasks_.empty()) {
        auto task = std::move(microtasks_.front());
        microtasks_.pop_front();
        runGuarded("while running a microtask", task);
    }
    draining_ = false;
}

Timer Scheduler::arm(Duration delay, std::shared_ptr<Timer::Entry> entry) {
    entry->scheduler = this;
    const auto due = source_->monotonicMicros() + std::max<std::int64_t>(0, delay.count());
    entry->key = TimerKey{due, timerSequence_++};
    timers_.emplace(entry->key, entry);
    rearmWakeup();
    return Timer(std::move(entry));
}

Timer Scheduler::startTimer(Duration delay, std::function<void()> callback) {
    auto entry = std::make_shared<Timer::Entry>();
    entry->oneShot = std::move(callback);
    return arm(delay, std::move(entry));
}

Timer Scheduler::startPeriodicTimer(Duration period, std::function<void(Timer&)> callback) {
    auto entry = std::make_shared<Timer::Entry>();
    entry->periodic = std::move(callback);
    entry->period = std::max(period, Duration(0));
    const auto delay = entry->period;
    return arm(delay, std::move(entry));
}

void Scheduler::removeTimer(Timer::Entry& entry) {
    timers_.erase(entry.key);
    rearmWakeup();
}

void Scheduler::rearmWakeup() {
    if (timers_.empty()) {
        source_->cancelWakeup();
    } else {
        source_->armWakeup(timers_.begin()->first.due);
    }
}

std::int64_t Scheduler::nextDueMicros() const { return timers_.empty() ? -1 : timers_.begin()->first.due; }

void Scheduler::fire(std::shared_ptr<Timer::Entry> entry) {
    timers_.erase(entry->key);
    ++entry->tick;
    Timer handle(entry);
    if (entry->periodic) {
        // Re-arm before running so that the callback can cancel it.
        const auto next = entry->key.due + std::max<std::int64_t>(entry->period.count(), 1);
        entry->key = TimerKey{next, timerSequence_++};
        timers_.emplace(entry->key, entry);
        runGuarded("while running a periodic timer", [&] { entry->periodic(handle); });
    } else {
        entry->active = false;
        auto callback = std::move(entry->oneShot);
        runGuarded("while running a timer", callback);
    }
    flushMicrotasks();
}

bool Scheduler::runNextTimerDueBy(std::int64_t limitMicros) {
    if (timers_.empty()) return false;
    auto first = timers_.begin();
    if (first->first.due > limitMicros) return false;
    fire(first->second);
    return true;
}

void Scheduler::runDueTimers() {
    flushMicrotasks();
    // Timers armed while running with zero delay are due "now" too, but run on the next wake-up so a
    // timer that re-arms itself at zero delay cannot starve the event loop.
    const auto now = source_->monotonicMicros();
    const auto lastSequence = timerSequence_;
    while (!timers_.empty()) {
        auto first = timers_.begin();
        if (first->first.due > now || first->first.sequence >= lastSequence) break;
        fire(first->second);
    }
    rearmWakeup();
}

void Scheduler::drainInbox() {
    for (auto& task : inbox_->take()) {
        runGuarded("while delivering a worker result", task);
        flushMicrotasks();
    }
}

int Scheduler::scheduleFrameCallback(FrameCallback callback, bool rescheduling) {
    (void)rescheduling;
    scheduleFrame();
    const int id = ++nextFrameCallbackId_;
    transientCallbacks_.emplace(id, std::move(callback));
    return id;
}

void Scheduler::cancelFrameCallbackWithId(int id) { transientCallbacks_.erase(id); }

void Scheduler::addPersistentFrameCallback(FrameCallback callback) {
    persistentCallbacks_.push_back(std::move(callback));
}

void Scheduler::addPostFrameCallback(FrameCallback callback) { postFrameCallbacks_.push_back(std::move(callback)); }

void Scheduler::scheduleFrame() {
    if (hasScheduledFrame_) return;
    hasScheduledFrame_ = true;
    if (frameRequestHandler_) runGuarded("while requesting a frame", frameRequestHandler_);
}

void Scheduler::setFrameRequestHandler(std::function<void()> handler) {
    frameRequestHandler_ = std::move(handler);
    if (hasScheduledFrame_ && frameRequestHandler_) runGuarded("while requesting a frame", frameRequestHandler_);
}

void Scheduler::handleBeginFrame(Duration rawTimeStamp) {
    hasScheduledFrame_ = false;
    rawFrameTimeStamp_ = rawTimeStamp;
    phase_ = SchedulerPhase::transientCallbacks;
    auto callbacks = std::exchange(transientCallbacks_, {});
    for (auto& entry : callbacks) {
        auto& callback = entry.second;
        runGuarded("while running a frame callback", [&] { callback(rawTimeStamp); });
    }
    phase_ = SchedulerPhase::midFrameMicrotasks;
    flushMicrotasks();
}

void Scheduler::handleDrawFrame() {
    phase_ = SchedulerPhase::persistentCallbacks;
    // Index loop: a persistent callback may register another one.
    for (std::size_t i = 0; i < persistentCallbacks_.size(); ++i) {
        auto callback = persistentCallbacks_[i];
        runGuarded("while drawing a frame", [&] { callback(rawFrameTimeStamp_); });
    }
    phase_ = SchedulerPhase::postFrameCallbacks;
    auto post = std::exchange(postFrameCallbacks_, {});
    for (auto& callback : post) {
        runGuarded("while running a post-frame callback", [&] { callback(rawFrameTimeStamp_); });
    }
    phase_ = SchedulerPhase::idle;
    flushMicrotasks();
}

}  // namespace ui
