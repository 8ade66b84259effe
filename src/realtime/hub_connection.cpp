#include "src/realtime/hub_connection.h"

#include <algorithm>
#include <utility>

#include "src/auth/auth_session.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/utf8.h"

namespace hv {

namespace {

constexpr const char* kStoppedDuringNegotiation = "The connection was stopped during negotiation.";
constexpr const char* kInvocationCanceled =
    "Invocation canceled due to the underlying connection being closed.";

template <class E>
std::exception_ptr errorOf(std::string text) {
    return std::make_exception_ptr(E(std::move(text)));
}

ui::Duration monotonicNow() {
    return ui::Scheduler::instance().monotonicNow();
}

}  // namespace

std::string_view hubConnectionStateName(HubConnectionState state) {
    switch (state) {
        case HubConnectionState::disconnected:
            return "Disconnected";
        case HubConnectionState::connecting:
            return "Connecting";
        case HubConnectionState::connected:
            return "Connected";
        case HubConnectionState::disconnecting:
            return "Disconnecting";
        case HubConnectionState::reconnecting:
            return "Reconnecting";
    }
    return "Disconnected";
}

std::optional<ui::Duration> exponentialRetryDelay(int attempt) {
    const int clamped = std::clamp(attempt, 0, 30);
    const std::int64_t ms = clamped >= 5 ? 30'000 : std::min<std::int64_t>(30'000, 1000LL << clamped);
    return ui::milliseconds(ms);
}

ui::HttpHeaders hubRequestHeaders() {
    const auto& token = authSession().token();
    if (!token || token->empty()) return {};
    return {{"Authorization", "Bearer " + *token}};
}

void signalrLogger(HubLogLevel level, std::string_view message) {
    const char* name = nullptr;
    switch (level) {
        case HubLogLevel::information:
            return;
        case HubLogLevel::warning:
            name = "Warning";
            break;
        case HubLogLevel::error:
            name = "Error";
            break;
        case HubLogLevel::critical:
            name = "Critical";
            break;
    }
    std::string line = "[signalr] ";
    line += name;
    line += ": ";
    line += message;
    ui::debugLog(line);
}

std::string hubErrorText(const std::exception_ptr& error) {
    if (!error) return {};
    return ui::describeException(error);
}

// --- construction

std::shared_ptr<HubConnection> HubConnection::create(HubConnectionOptions options) {
    return std::shared_ptr<HubConnection>(new HubConnection(std::move(options)));
}

HubConnection::HubConnection(HubConnectionOptions options) : options_(std::move(options)) {
    if (!options_.headers) options_.headers = hubRequestHeaders;
    if (!options_.retryDelay) options_.retryDelay = exponentialRetryDelay;
    if (!options_.logger) options_.logger = signalrLogger;
    if (!options_.connector) options_.connector = connectHubSocket;
}

HubConnection::~HubConnection() {
    // Waiters that suspended work is awaiting are settled so that it can finish (it finds the
    // connection gone); nothing else is told.
    keepAliveTimer_.cancel();
    serverTimeoutTimer_.cancel();
    reconnectTimer_.cancel();
    failNegotiationWaiters();
    if (reconnectWait_ && !reconnectWait_->isCompleted()) reconnectWait_->complete();
    failPendingInvocations(nullptr);
    subscription_.cancel();
    if (socket_) socket_->close().ignore();
}

// --- public operations

ui::Future<void> HubConnection::start() {
    if (state_ != HubConnectionState::disconnected) {
        return ui::Future<void>::error(
            HubStateError("Cannot start a HubConnection that is not in the 'Disconnected' state."));
    }
    state_ = HubConnectionState::connecting;
    stopRequested_ = false;
    ui::Future<void> attempt = connectOnce(weak_from_this());
    ui::Completer<void> done;
    attempt.onComplete([weak = weak_from_this(), done](const ui::Future<void>& outcome) mutable {
        auto self = weak.lock();
        std::exception_ptr error = outcome.errorPtr();
        if (!error && (!self || self->state_ != HubConnectionState::connecting)) {
            // A stop came after the handshake but before this continuation.
            if (self && self->socket_) self->cleanUpSocket();
            error = errorOf<HubStateError>(kStoppedDuringNegotiation);
        }
        if (error) {
            if (self) {
                self->state_ = HubConnectionState::disconnected;
                self->log(HubLogLevel::error, "Failed to start the connection: " + hubErrorText(error));
            }
            done.completeError(error);
            return;
        }
        self->state_ = HubConnectionState::connected;
        done.complete();
    });
    startFuture_ = done.future();
    return done.future();
}

ui::Future<void> HubConnection::stop() {
    switch (state_) {
        case HubConnectionState::disconnected:
        case HubConnectionState::disconnecting:
            return ui::Future<void>::value();
        case HubConnectionState::connecting: {
            stopRequested_ = true;
            state_ = HubConnectionState::disconnecting;
            failNegotiationWaiters();
            cleanUpSocket();
            ui::Future<void> running = startFuture_ ? *startFuture_ : ui::Future<void>::value();
            return running.catchError([](std::exception_ptr) {}).then([weak = weak_from_this()] {
                auto self = weak.lock();
                if (self && self->state_ == HubConnectionState::disconnecting)
                    self->state_ = HubConnectionState::disconnected;
            });
        }
        case HubConnectionState::connected:
        case HubConnectionState::reconnecting:
            stopWith(nullptr);
            return ui::Future<void>::value();
    }
    return ui::Future<void>::value();
}

ui::Future<ui::Json> HubConnection::invoke(std::string method, ui::JsonArray arguments) {
    if (state_ != HubConnectionState::connected) {
        return ui::Future<ui::Json>::error(
            HubStateError("Cannot send data if the connection is not in the 'Connected' State."));
    }
    const std::string id = std::to_string(nextInvocationId_);
    std::string record;
    try {
        record = hubInvocationRecord(id, method, arguments);
    } catch (...) {
        return ui::Future<ui::Json>::error(std::current_exception());
    }
    ++nextInvocationId_;
    ui::Completer<ui::Json> waiter;
    pendingInvocations_.insert_or_assign(id, waiter);
    sendRecord(record);
    return waiter.future();
}

void HubConnection::on(std::string_view method, HubHandler handler) {
    handlers_[hubMethodKey(method)].push_back(std::make_shared<const HubHandler>(std::move(handler)));
}

void HubConnection::off(std::string_view method) {
    auto found = handlers_.find(hubMethodKey(method));
    if (found != handlers_.end()) handlers_.erase(found);
}

void HubConnection::onClose(HubErrorListener listener) {
    closeListeners_.push_back(std::move(listener));
}

void HubConnection::onReconnecting(HubErrorListener listener) {
    reconnectingListeners_.push_back(std::move(listener));
}

void HubConnection::onReconnected(std::function<void()> listener) {
    reconnectedListeners_.push_back(std::move(listener));
}

// --- one connection attempt

ui::Future<void> HubConnection::connectOnce(std::weak_ptr<HubConnection> weak) {
    ui::Future<std::shared_ptr<HubSocket>> socketFuture;
    ui::Timer openTimer;
    {
        auto self = weak.lock();
        if (!self) throw HubStateError("The connection is gone.");
        self->handshakeReceived_ = false;
        self->attemptCloseError_ = nullptr;
        self->buffer_.clear();
        ui::Completer<std::shared_ptr<HubSocket>> waiter;
        self->socketWaiter_ = waiter;
        socketFuture = waiter.future();
        openTimer = ui::startTimer(handshakeTimeout, [waiter]() mutable {
            if (!waiter.isCompleted()) waiter.completeError(HubTimeoutError("WebSocket opening timed out."));
        });
        ui::Future<std::shared_ptr<HubSocket>> connecting;
        try {
            const std::string socketUrl = hubSocketUrl(self->options_.url, self->options_.allowPlainLoopback);
            connecting = self->options_.connector(socketUrl, self->options_.headers());
        } catch (...) {
            connecting = ui::Future<std::shared_ptr<HubSocket>>::error(std::current_exception());
        }
        connecting.onComplete([waiter](const ui::Future<std::shared_ptr<HubSocket>>& done) mutable {
            if (done.hasError()) {
                if (!waiter.isCompleted()) {
                    waiter.completeError(done.errorPtr());
                } else {
                    done.ignore();
                }
                return;
            }
            std::shared_ptr<HubSocket> socket = done.get();
            if (waiter.isCompleted()) {
                // Too late: the attempt has already failed or been stopped.
                if (socket) socket->close().ignore();
                return;
            }
            waiter.complete(socket);
        });
    }

    std::shared_ptr<HubSocket> socket;
    try {
        socket = co_await socketFuture;
    } catch (...) {
        openTimer.cancel();
        throw;
    }
    openTimer.cancel();

    ui::Completer<void> handshake;
    ui::Timer handshakeTimer;
    {
        auto self = weak.lock();
        if (!self || self->stopRequested_ || !socket) {
            if (socket) socket->close().ignore();
            throw HubStateError(kStoppedDuringNegotiation);
        }
        self->socket_ = socket;
        self->handshakeWaiter_ = handshake;
        self->listenTo(socket);
        socket->send(hubHandshakeRequest());
        handshakeTimer = ui::startTimer(handshakeTimeout, [handshake]() mutable {
            if (!handshake.isCompleted())
                handshake.completeError(HubTimeoutError("Server timeout elapsed during the handshake."));
        });
    }

    std::exception_ptr failure;
    auto handshakeFuture = handshake.future();
    try {
        co_await handshakeFuture;
    } catch (...) {
        failure = std::current_exception();
    }
    handshakeTimer.cancel();

    auto self = weak.lock();
    if (!failure && (!self || self->socket_ != socket || self->stopRequested_)) {
        // The socket ended, or a stop came, between the reply and this continuation: without this a
        // connection could count as connected with no socket under it.
        failure = self && self->attemptCloseError_ ? self->attemptCloseError_
                                                   : errorOf<HubStateError>("WebSocket closed.");
    }
    if (failure) {
        if (self && self->socket_ == socket) self->cleanUpSocket();
        std::rethrow_exception(failure);
    }
    self->armServerTimeout();
    self->armKeepAlive();
}

void HubConnection::listenTo(const std::shared_ptr<HubSocket>& socket) {
    const std::uint64_t serial = ++socketSerial_;
    std::weak_ptr<HubConnection> weak = weak_from_this();
    auto current = [weak, serial]() -> std::shared_ptr<HubConnection> {
        auto self = weak.lock();
        return self && self->socket_ && self->socketSerial_ == serial ? self : nullptr;
    };
    subscription_ = socket->frames().listen(
        [current](const ui::WebSocketMessage& frame) {
            if (auto self = current()) self->receiveFrame(frame);
        },
        [current](std::exception_ptr error) {
            if (auto self = current()) self->handleClose(error);
        },
        [current] {
            if (auto self = current()) {
                self->handleClose(self->handshakeReceived_
                                      ? nullptr
                                      : errorOf<HubStateError>("WebSocket closed during handshake."));
            }
        });
}

// --- receiving

void HubConnection::receiveFrame(const ui::WebSocketMessage& frame) {
    if (!socket_) return;
    std::string decoded;
    std::string_view text = frame.data;
    if (frame.binary) {
        decoded = ui::decodeUtf8Lossy(frame.data);
        text = decoded;
    }
    armServerTimeout();
    const std::uint64_t serial = socketSerial_;
    auto keep = shared_from_this();  // a handler may drop the owner's reference
    const bool fits = buffer_.feed(text, [this, serial](std::string_view record) {
        if (socketSerial_ != serial || !socket_) return false;
        handleRecord(record);
        return socketSerial_ == serial && socket_ != nullptr;
    });
    if (!fits && socketSerial_ == serial && socket_) {
        // A server that sends no separator could otherwise make the client collect text for ever.
        const std::string error = "Hub record longer than " + std::to_string(kMaxHubRecordBytes) + " bytes.";
        log(HubLogLevel::error, error);
        handleClose(errorOf<HubStateError>(error));
    }
}

bool HubConnection::handleRecord(std::string_view record) {
    if (!handshakeReceived_) {
        handshakeReceived_ = true;
        if (!handshakeWaiter_ || handshakeWaiter_->isCompleted()) return true;
        const HubHandshakeOutcome outcome = readHubHandshake(record);
        if (outcome.ok) {
            handshakeWaiter_->complete();
        } else if (outcome.invalid) {
            handshakeWaiter_->completeError(HubStateError(outcome.error));
        } else {
            handshakeWaiter_->completeError(
                HubStateError("Server returned handshake error: " + outcome.error));
        }
        return true;
    }
    handleMessage(record);
    return true;
}

void HubConnection::handleMessage(std::string_view record) {
    ui::Json message;
    try {
        message = parseHubRecord(record);
    } catch (const std::exception& error) {
        // A record that is not JSON means the stream can no longer be trusted: drop this socket like a
        // broken one, so that the owner reconnects and reads again instead of missing an event.
        const std::string text = std::string("Invalid hub message: ") + error.what();
        log(HubLogLevel::error, text);
        handleClose(errorOf<HubStateError>(text));
        return;
    }
    if (!message.isObject()) return;
    const std::optional<std::int64_t> type = hubMessageType(message);
    if (!type) return;
    switch (static_cast<HubMessageType>(*type)) {
        case HubMessageType::invocation:
            dispatchInvocation(message);
            break;
        case HubMessageType::completion:
            completeInvocation(message);
            break;
        case HubMessageType::close:
            handleCloseMessage(message);
            break;
        default:
            break;  // pings only re-arm the server time-out; stream items and the rest are not used
    }
}

void HubConnection::dispatchInvocation(const ui::Json& message) {
    const ui::Json* target = message.find("target");
    // Every server call passes here: the lower-cased name goes into a reused buffer.
    thread_local std::string key;
    if (target != nullptr && target->isString()) {
        key.assign(target->asString());
    } else {
        key = hubText(target);
    }
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    static const ui::JsonArray noArguments;
    const ui::Json& arguments = message["arguments"];
    const ui::JsonArray& list = arguments.isArray() ? arguments.asArray() : noArguments;
    auto found = handlers_.find(std::string_view(key));
    if (found == handlers_.end() || found->second.empty()) {
        log(HubLogLevel::warning, "No client method with the name '" + hubText(target) + "' found.");
        return;
    }
    auto run = [this, target](const HubHandler& handler, const ui::JsonArray& arguments) {
        try {
            handler(arguments);
        } catch (...) {
            log(HubLogLevel::error, "A callback for the method '" + hubMethodKey(hubText(target)) +
                                        "' threw error '" + hubErrorText(std::current_exception()) + "'.");
        }
    };
    if (found->second.size() == 1) {
        // The common case. The handler is shared, so one that changes the handlers of its own name
        // keeps itself alive while it runs.
        const std::shared_ptr<const HubHandler> handler = found->second.front();
        run(*handler, list);
        return;
    }
    const auto handlers = found->second;
    for (const auto& handler : handlers) run(*handler, list);
}

void HubConnection::completeInvocation(const ui::Json& message) {
    const std::string id = hubText(message.find("invocationId"));
    auto found = pendingInvocations_.find(id);
    if (found == pendingInvocations_.end()) return;
    ui::Completer<ui::Json> waiter = found->second;
    pendingInvocations_.erase(found);
    const ui::Json* error = message.find("error");
    if (error != nullptr && !error->isNull()) {
        waiter.completeError(HubException(hubText(error)));
    } else {
        const ui::Json* result = message.find("result");
        waiter.complete(result != nullptr ? *result : ui::Json());
    }
}

void HubConnection::handleCloseMessage(const ui::Json& message) {
    std::exception_ptr error;
    const ui::Json* text = message.find("error");
    if (text != nullptr && !text->isNull())
        error = errorOf<HubStateError>("Server returned an error on close: " + hubText(text));
    if (error && (state_ == HubConnectionState::connecting || state_ == HubConnectionState::reconnecting))
        attemptCloseError_ = error;  // the running attempt fails with the server's reason
    const ui::Json& allowReconnect = message["allowReconnect"];
    if (allowReconnect.isBool() && allowReconnect.asBool()) {
        handleClose(error);  // closes the current socket first
    } else if (state_ == HubConnectionState::connecting) {
        stop().ignore();
    } else {
        stopWith(error);
    }
}

// --- sending and timers

void HubConnection::sendRecord(const std::string& text) {
    if (!socket_) return;
    socket_->send(text);
    armKeepAlive();
}

// Both timers keep a deadline that every frame moves; the timer itself is re-armed only when it fires
// early, so a busy connection does not re-arm a timer per frame.
void HubConnection::armKeepAlive() {
    lastSentAt_ = monotonicNow();
    if (keepAliveTimer_.isActive()) return;
    std::weak_ptr<HubConnection> weak = weak_from_this();
    struct Fire {
        std::weak_ptr<HubConnection> weak;
        void operator()() const {
            auto self = weak.lock();
            if (!self) return;
            const ui::Duration idle = monotonicNow() - self->lastSentAt_;
            if (idle < keepAliveInterval) {
                self->keepAliveTimer_ = ui::startTimer(keepAliveInterval - idle, Fire{weak});
                return;
            }
            if (self->state_ == HubConnectionState::connected) self->sendRecord(hubPingRecord());
        }
    };
    keepAliveTimer_ = ui::startTimer(keepAliveInterval, Fire{weak});
}

void HubConnection::armServerTimeout() {
    lastReceivedAt_ = monotonicNow();
    if (serverTimeoutTimer_.isActive()) return;
    std::weak_ptr<HubConnection> weak = weak_from_this();
    struct Fire {
        std::weak_ptr<HubConnection> weak;
        void operator()() const {
            auto self = weak.lock();
            if (!self) return;
            const ui::Duration silent = monotonicNow() - self->lastReceivedAt_;
            if (silent < serverTimeout) {
                self->serverTimeoutTimer_ = ui::startTimer(serverTimeout - silent, Fire{weak});
                return;
            }
            self->handleClose(errorOf<HubTimeoutError>(
                "Server timeout elapsed without receiving a message from the server."));
        }
    };
    serverTimeoutTimer_ = ui::startTimer(serverTimeout, Fire{weak});
}

// --- closing

void HubConnection::cleanUpSocket() {
    keepAliveTimer_.cancel();
    serverTimeoutTimer_.cancel();
    std::shared_ptr<HubSocket> socket = std::move(socket_);
    socket_ = nullptr;
    ++socketSerial_;  // late events of the old socket find another serial
    buffer_.clear();  // a partial record of the old socket is of no use to the next one
    auto subscription = std::exchange(subscription_, {});
    subscription.cancel();
    if (socket) socket->close().ignore();
}

void HubConnection::handleClose(std::exception_ptr error) {
    if (!socket_) return;  // already handled
    auto keep = shared_from_this();
    const bool hadHandshake = handshakeReceived_;
    cleanUpSocket();
    if (!hadHandshake && handshakeWaiter_ && !handshakeWaiter_->isCompleted()) {
        handshakeWaiter_->completeError(error ? error : errorOf<HubStateError>("WebSocket closed."));
        return;
    }
    failPendingInvocations(error);
    if (state_ != HubConnectionState::disconnecting && !stopRequested_) {
        if (state_ == HubConnectionState::connected) reconnect(weak_from_this(), error).ignore();
        return;
    }
    completeClose(error);
}

void HubConnection::completeClose(std::exception_ptr error) {
    if (state_ == HubConnectionState::disconnected) return;
    auto keep = shared_from_this();
    state_ = HubConnectionState::disconnected;
    const auto listeners = closeListeners_;
    for (const auto& listener : listeners) {
        try {
            listener(error);
        } catch (...) {
            log(HubLogLevel::error, "An onclose callback called with error '" + hubErrorText(error) +
                                        "' threw error '" + hubErrorText(std::current_exception()) + "'.");
        }
    }
}

void HubConnection::failPendingInvocations(std::exception_ptr error) {
    auto pending = std::exchange(pendingInvocations_, {});
    for (auto& [id, waiter] : pending) {
        if (waiter.isCompleted()) continue;
        waiter.completeError(error ? error : errorOf<HubStateError>(kInvocationCanceled));
    }
}

void HubConnection::failNegotiationWaiters() {
    if (socketWaiter_ && !socketWaiter_->isCompleted())
        socketWaiter_->completeError(HubStateError(kStoppedDuringNegotiation));
    if (handshakeWaiter_ && !handshakeWaiter_->isCompleted())
        handshakeWaiter_->completeError(HubStateError(kStoppedDuringNegotiation));
}

void HubConnection::stopWith(std::exception_ptr error) {
    auto keep = shared_from_this();
    if (state_ == HubConnectionState::connected) {
        stopRequested_ = true;
        state_ = HubConnectionState::disconnecting;
        failPendingInvocations(error);
        cleanUpSocket();
        completeClose(error);
    } else if (state_ == HubConnectionState::reconnecting) {
        stopRequested_ = true;
        failNegotiationWaiters();
        reconnectTimer_.cancel();
        state_ = HubConnectionState::disconnecting;
        if (reconnectWait_ && !reconnectWait_->isCompleted()) reconnectWait_->complete();
        cleanUpSocket();
        completeClose(error);
    }
}

// --- reconnecting

ui::Future<void> HubConnection::reconnect(std::weak_ptr<HubConnection> weak, std::exception_ptr error) {
    auto self = weak.lock();
    if (!self) co_return;
    std::optional<ui::Duration> delay = self->options_.retryDelay(0);
    if (!delay) {
        self->completeClose(error);
        co_return;
    }
    self->state_ = HubConnectionState::reconnecting;
    self->log(HubLogLevel::information,
              error ? "Connection reconnecting because of error '" + hubErrorText(error) + "'."
                    : std::string("Connection reconnecting."));
    const auto reconnecting = self->reconnectingListeners_;
    for (const auto& listener : reconnecting) {
        try {
            listener(error);
        } catch (...) {
        }
    }
    if (self->state_ != HubConnectionState::reconnecting) co_return;

    int attempt = 0;
    while (true) {
        ui::Completer<void> wait;
        self->reconnectWait_ = wait;
        self->reconnectTimer_ = ui::startTimer(*delay, [wait]() mutable {
            if (!wait.isCompleted()) wait.complete();
        });
        self.reset();
        auto waiting = wait.future();
        co_await waiting;

        self = weak.lock();
        if (!self || self->state_ != HubConnectionState::reconnecting) co_return;
        self.reset();
        auto connecting = connectOnce(weak);
        std::exception_ptr failure;
        try {
            co_await connecting;
        } catch (...) {
            failure = std::current_exception();
        }

        self = weak.lock();
        if (!self) co_return;
        if (!failure) {
            if (self->state_ != HubConnectionState::reconnecting) {
                self->cleanUpSocket();
                co_return;
            }
            self->state_ = HubConnectionState::connected;
            self->log(HubLogLevel::information, "HubConnection reconnected successfully.");
            const auto reconnected = self->reconnectedListeners_;
            for (const auto& listener : reconnected) {
                try {
                    listener();
                } catch (...) {
                }
            }
            co_return;
        }
        self->log(HubLogLevel::information, "Reconnect attempt failed: " + hubErrorText(failure));
        if (self->state_ == HubConnectionState::reconnecting) {
            ++attempt;
            delay = self->options_.retryDelay(attempt);
            if (!delay) {
                self->completeClose(failure);
                co_return;
            }
            continue;
        }
        if (self->state_ == HubConnectionState::disconnecting) self->completeClose(failure);
        co_return;
    }
}

void HubConnection::log(HubLogLevel level, std::string_view message) const {
    ui::runGuarded("while logging a hub message", [&] { options_.logger(level, message); });
}

}  // namespace hv
