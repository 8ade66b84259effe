#pragma once
// Event streams. A `StreamController<T>` feeds a `Stream<T>`; listeners get data, errors and done.
//
// - Single-subscription controllers buffer events until their one listener arrives; a second
//   listen throws StateError.
// - Broadcast controllers deliver to the listeners present when an event is added; events with no
//   listener are dropped.
// - Delivery is asynchronous (one microtask per event, in order) unless the controller is `sync`.
// - A cancelled subscription receives nothing more, also for events already queued.

#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"

namespace ui {

template <class T>
class StreamController;

namespace detail {

template <class T>
struct StreamListener {
    std::function<void(const T&)> onData;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
    bool cancelled = false;
};

template <class T>
struct StreamCore {
    bool broadcast = false;
    bool sync = false;
    bool closed = false;
    bool everListened = false;
    std::vector<std::shared_ptr<StreamListener<T>>> listeners;
    // Single-subscription buffer before the listener arrives.
    std::deque<std::variant<T, std::exception_ptr, std::monostate>> buffer;
    std::function<void()> onListen;
    std::function<void()> onCancel;
    Completer<void> done;

    using Event = std::variant<T, std::exception_ptr, std::monostate>;

    void deliverTo(const std::shared_ptr<StreamListener<T>>& listener, const Event& event) {
        if (listener->cancelled) return;
        if (event.index() == 0) {
            if (listener->onData) runGuarded("while delivering a stream event", [&] { listener->onData(std::get<0>(event)); });
        } else if (event.index() == 1) {
            if (listener->onError) {
                runGuarded("while delivering a stream error", [&] { listener->onError(std::get<1>(event)); });
            } else {
                reportException("Unhandled stream error", std::get<1>(event));
            }
        } else {
            listener->cancelled = true;
            if (listener->onDone) runGuarded("while closing a stream", listener->onDone);
        }
    }

    void dispatch(Event event) {
        if (listeners.empty()) {
            if (!broadcast) buffer.push_back(std::move(event));
            return;
        }
        auto targets = listeners;
        if (sync) {
            for (auto& l : targets) deliverTo(l, event);
            return;
        }
        Scheduler::instance().scheduleMicrotask(
            [targets = std::move(targets), event = std::move(event), keep = keepAlive.lock()]() mutable {
                if (!keep) return;
                for (auto& l : targets) keep->deliverTo(l, event);
            });
    }

    std::weak_ptr<StreamCore> keepAlive;
};

}  // namespace detail

template <class T>
class StreamSubscription {
public:
    StreamSubscription() = default;
    void cancel() {
        auto core = core_.lock();
        if (!listener_ || listener_->cancelled) return;
        listener_->cancelled = true;
        if (!core) return;
        std::erase(core->listeners, listener_);
        if (core->listeners.empty() && core->onCancel) runGuarded("while cancelling a stream", core->onCancel);
    }
    bool isCancelled() const { return !listener_ || listener_->cancelled; }

private:
    template <class>
    friend class Stream;
    StreamSubscription(std::weak_ptr<detail::StreamCore<T>> core, std::shared_ptr<detail::StreamListener<T>> l)
        : core_(std::move(core)), listener_(std::move(l)) {}
    std::weak_ptr<detail::StreamCore<T>> core_;
    std::shared_ptr<detail::StreamListener<T>> listener_;
};

template <class T>
class Stream {
public:
    Stream() = default;

    StreamSubscription<T> listen(std::function<void(const T&)> onData,
                                 std::function<void(std::exception_ptr)> onError = {},
                                 std::function<void()> onDone = {}) const {
        if (!core_) throw StateError("Stream has no controller");
        if (!core_->broadcast && core_->everListened) throw StateError("Stream has already been listened to");
        core_->everListened = true;
        auto listener = std::make_shared<detail::StreamListener<T>>();
        listener->onData = std::move(onData);
        listener->onError = std::move(onError);
        listener->onDone = std::move(onDone);
        core_->listeners.push_back(listener);
        if (core_->onListen) runGuarded("while listening to a stream", core_->onListen);
        if (!core_->broadcast) {
            auto buffered = std::exchange(core_->buffer, {});
            for (auto& event : buffered) core_->dispatch(std::move(event));
        } else if (core_->closed) {
            core_->dispatch(std::monostate{});
        }
        return StreamSubscription<T>(core_, listener);
    }

    bool isBroadcast() const { return core_ && core_->broadcast; }

private:
    template <class>
    friend class StreamController;
    explicit Stream(std::shared_ptr<detail::StreamCore<T>> core) : core_(std::move(core)) {}
    std::shared_ptr<detail::StreamCore<T>> core_;
};

template <class T>
class StreamController {
public:
    explicit StreamController(bool broadcast = false, bool sync = false)
        : core_(std::make_shared<detail::StreamCore<T>>()) {
        core_->broadcast = broadcast;
        core_->sync = sync;
        core_->keepAlive = core_;
    }
    static StreamController broadcastController(bool sync = false) { return StreamController(true, sync); }

    Stream<T> stream() const { return Stream<T>(core_); }

    void add(T event) {
        if (core_->closed) throw StateError("Cannot add an event after closing");
        core_->dispatch(std::move(event));
    }
    void addError(std::exception_ptr error) {
        if (core_->closed) throw StateError("Cannot add an error after closing");
        core_->dispatch(std::move(error));
    }
    // Sends done; the returned future completes when it was delivered (or at once for no listener).
    Future<void> close() {
        if (!core_->closed) {
            core_->closed = true;
            core_->dispatch(std::monostate{});
            if (!core_->done.isCompleted()) core_->done.complete();
        }
        return core_->done.future();
    }

    bool isClosed() const { return core_->closed; }
    bool hasListener() const { return !core_->listeners.empty(); }
    void setOnListen(std::function<void()> f) { core_->onListen = std::move(f); }
    void setOnCancel(std::function<void()> f) { core_->onCancel = std::move(f); }

private:
    std::shared_ptr<detail::StreamCore<T>> core_;
};

}  // namespace ui
