#pragma once
// Tickers call back once per frame while active, with the time elapsed since they started.
//
// `start()` asks for a frame at once; each frame's transient-callback phase ticks every active,
// unmuted ticker. A muted ticker keeps its clock running but asks for no frames. `stop()` completes
// the future returned by `start()`; `stop(true)` cancels instead, and only `orCancel()` observers
// see the cancellation (as a TickerCanceled error).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/scheduler.h"

namespace ui {

class TickerCanceled : public std::runtime_error {
public:
    TickerCanceled() : std::runtime_error("The ticker was canceled") {}
};

// What `Ticker::start` returns: completes when the ticker stops normally and never completes when it
// is cancelled; `orCancel()` completes normally or fails with TickerCanceled.
class TickerFuture {
public:
    TickerFuture() = default;
    static TickerFuture complete();
    const Future<void>& future() const { return primary_; }
    Future<void> orCancel() const;
    auto operator co_await() const { return primary_.operator co_await(); }

private:
    friend class Ticker;
    struct Shared {
        Completer<void> primary;
        std::optional<Completer<void>> secondary;
        bool cancelled = false;
        bool done = false;
    };
    explicit TickerFuture(std::shared_ptr<Shared> shared) : shared_(shared), primary_(shared->primary.future()) {}
    void finish(bool cancelled);
    std::shared_ptr<Shared> shared_;
    Future<void> primary_;
};

class Ticker {
public:
    using TickerCallback = std::function<void(Duration elapsed)>;
    explicit Ticker(TickerCallback onTick, std::string debugLabel = {});
    virtual ~Ticker();
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

    TickerFuture start();
    void stop(bool canceled = false);
    virtual void dispose();

    bool muted() const { return muted_; }
    virtual void setMuted(bool value);
    // Active (started and not stopped).
    bool isActive() const { return future_.has_value(); }
    // Active and not muted: frames are being asked for.
    bool isTicking() const { return isActive() && !muted_ && scheduled(); }
    bool scheduled() const { return animationId_ != 0; }
    const std::string& debugLabel() const { return debugLabel_; }

protected:
    virtual bool shouldScheduleTick() const { return !muted_ && isActive() && !scheduled(); }
    virtual void scheduleTick(bool rescheduling = false);
    virtual void unscheduleTick();
    void tick(Duration timeStamp);

private:
    TickerCallback onTick_;
    std::string debugLabel_;
    std::optional<TickerFuture> future_;
    bool muted_ = false;
    int animationId_ = 0;
    std::optional<Duration> startTime_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Creates tickers. States implement it (or hold one of the helpers below) so that their tickers
// follow the ambient ticker mode.
class TickerProvider {
public:
    virtual ~TickerProvider() = default;
    virtual std::unique_ptr<Ticker> createTicker(Ticker::TickerCallback onTick) = 0;
};

// A provider whose tickers are muted while `enabled` is false; the view layer binds `enabled` to the
// ticker-mode scope of the state's subtree. It does not own the tickers it creates.
class TickerModeProvider : public TickerProvider {
public:
    TickerModeProvider();
    ~TickerModeProvider() override;
    std::unique_ptr<Ticker> createTicker(Ticker::TickerCallback onTick) override;
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }

private:
    class TrackedTicker;
    bool enabled_ = true;
    std::shared_ptr<std::vector<TrackedTicker*>> tickers_;
};

}  // namespace ui
