#include "src/realtime/state_connection.h"

#include <QString>
#include <QUrl>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <unordered_map>

#include "src/realtime/request_once_id.h"
#include "src/realtime/state_events.h"
#include "src/utils/js_date.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"

namespace hv {

namespace {

using HubPtr = std::shared_ptr<HubConnectionBase>;

constexpr std::string_view kAvailabilityEvent = "UpdateGameServerAvailability";
constexpr std::string_view kSeasonTurnoverEvent = "UpdateSeasonTurnedOver";

std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

std::string errorMessage(const std::exception_ptr& error) {
    std::string message = hubErrorText(error);
    return message.empty() ? "Unknown error" : message;
}

// The address without user information: a password in a configured URL stays out of diagnostics.
std::string withoutUserInfo(const std::string& url) {
    QUrl parsed(QString::fromStdString(url));
    if (!parsed.isValid() || parsed.userInfo().isEmpty()) return url;
    parsed.setUserInfo(QString());
    return parsed.toString().toStdString();
}

std::optional<std::int64_t> dateOf(const ui::Json& value) {
    if (!value.isString()) return std::nullopt;
    return parseJsDate(value.asString());
}

std::int64_t randomTurnoverDelayMs() {
    static std::mt19937_64 generator{std::random_device{}()};
    return std::uniform_int_distribution<std::int64_t>(0, 29'999)(generator);
}

// A listener set whose removers are safe to call at any time.
template <class... Args>
class Listeners {
public:
    ui::Remover add(std::function<void(Args...)> listener) {
        const std::uint64_t id = ++nextId_;
        entries_->push_back({id, std::move(listener)});
        std::weak_ptr<std::vector<Entry>> weak = entries_;
        return [weak, id] {
            if (auto entries = weak.lock())
                std::erase_if(*entries, [id](const Entry& e) { return e.id == id; });
        };
    }
    std::size_t size() const { return entries_->size(); }
    void notify(std::string_view context, Args... args) const {
        const auto copy = *entries_;
        for (const Entry& entry : copy) {
            if (!isPresent(entry.id)) continue;  // removed by an earlier listener
            ui::runGuarded(context, [&] { entry.callback(args...); });
        }
    }

private:
    struct Entry {
        std::uint64_t id;
        std::function<void(Args...)> callback;
    };
    bool isPresent(std::uint64_t id) const {
        return std::any_of(entries_->begin(), entries_->end(), [id](const Entry& e) { return e.id == id; });
    }
    std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
    std::uint64_t nextId_ = 0;
};

}  // namespace

// --- names

std::string_view stateTopicKindName(StateTopicKind kind) {
    switch (kind) {
        case StateTopicKind::auction:
            return "auction";
        case StateTopicKind::allStar:
            return "allStar";
        case StateTopicKind::competition:
            return "competition";
        case StateTopicKind::country:
            return "country";
        case StateTopicKind::election:
            return "election";
        case StateTopicKind::forumBoard:
            return "forumBoard";
        case StateTopicKind::forumThread:
            return "forumThread";
        case StateTopicKind::market:
            return "market";
        case StateTopicKind::match:
            return "match";
        case StateTopicKind::team:
            return "team";
        case StateTopicKind::user:
            return "user";
        case StateTopicKind::world:
            return "world";
    }
    return "user";
}

std::string_view stateTopicHubName(StateTopicKind kind) {
    switch (kind) {
        case StateTopicKind::auction:
            return "Auction";
        case StateTopicKind::allStar:
            return "AllStar";
        case StateTopicKind::competition:
            return "Competition";
        case StateTopicKind::country:
            return "Country";
        case StateTopicKind::election:
            return "Election";
        case StateTopicKind::forumBoard:
            return "ForumBoard";
        case StateTopicKind::forumThread:
            return "ForumThread";
        case StateTopicKind::market:
            return "Market";
        case StateTopicKind::match:
            return "Match";
        case StateTopicKind::team:
            return "Team";
        case StateTopicKind::user:
            return "User";
        case StateTopicKind::world:
            return "World";
    }
    return "User";
}

std::string StateTopic::key() const {
    std::string out(stateTopicKindName(kind));
    if (id) {
        out += ':';
        out += *id;
    }
    return out;
}

std::string_view stateConnectionStatusName(StateConnectionStatus status) {
    switch (status) {
        case StateConnectionStatus::idle:
            return "idle";
        case StateConnectionStatus::connecting:
            return "connecting";
        case StateConnectionStatus::connected:
            return "connected";
        case StateConnectionStatus::reconnecting:
            return "reconnecting";
        case StateConnectionStatus::disconnected:
            return "disconnected";
    }
    return "idle";
}

// --- the connection's state

struct StateConnection::Core : std::enable_shared_from_this<Core> {
    struct TopicEntry {
        StateTopic topic;
        int refCount = 0;
        std::optional<std::int64_t> joinedGeneration;
        bool joining = false;
        ui::Future<void> ready = ui::Future<void>::value();
    };
    struct HandlerEntry {
        std::uint64_t id;
        std::shared_ptr<const StateEventHandler> handler;
    };
    struct Hold {
        ui::Completer<void> settled;
        ui::Timer timer;
    };

    explicit Core(StateConnectionOptions o) : options(std::move(o)), serial(nextSerial()) {
        if (!options.hubFactory) options.hubFactory = buildStateHub;
        if (options.hubUrl.empty()) options.hubUrl = stateHubUrl();
        if (!options.clock) options.clock = [] { return ui::nowMs(); };
        if (!options.logger) {
            options.logger = [](std::string_view message) {
                ui::debugLog("[state] " + std::string(message));
            };
        }
        if (!options.turnoverDelayMs) options.turnoverDelayMs = randomTurnoverDelayMs;
    }

    StateConnectionOptions options;
    const std::uint64_t serial;
    HubPtr hub;
    std::optional<ui::Future<HubPtr>> startFuture;
    bool wanted = false;
    ui::Timer retryTimer;
    int retryAttempt = 0;
    std::unordered_map<std::string, std::vector<HandlerEntry>> eventHandlers;
    std::uint64_t nextHandlerId = 0;
    std::vector<std::string> topicOrder;
    std::unordered_map<std::string, std::shared_ptr<TopicEntry>> topics;
    std::vector<std::shared_ptr<Hold>> holds;
    Listeners<> resyncListeners;
    Listeners<> turnoverListeners;
    Listeners<bool> availabilityListeners;
    std::optional<bool> gameServerAvailable;
    std::optional<std::int64_t> catchingUpAt;
    std::optional<std::int64_t> aheadAt;
    std::vector<ui::Completer<void>> waiters;
    StateConnectionStatus status = StateConnectionStatus::idle;
    ui::ValueNotifier<StateConnectionStatus> statusNotifier{StateConnectionStatus::idle};
    std::int64_t generation = 0;
    bool needsResync = false;
    std::optional<std::string> lastError;
    std::optional<std::int64_t> lastErrorAtMs;
    std::optional<std::int64_t> connectedAtMs;
    std::deque<StateConnectionLogEntry> log;
    ui::Timer turnoverTimer;

    // --- logging and status

    void write(std::string level, std::string message) {
        log.push_back({.atMs = options.clock(), .level = std::move(level), .message = message});
        while (log.size() > logLimit) log.pop_front();
        ui::runGuarded("while logging the state connection", [&] { options.logger(message); });
    }
    void info(std::string message) { write("info", std::move(message)); }

    void recordError(const std::string& label, const std::exception_ptr& error) {
        const std::string message = errorMessage(error);
        lastError = message;
        lastErrorAtMs = options.clock();
        write("error", label + ": " + message);
    }

    void setStatus(StateConnectionStatus next) {
        if (status == next) return;
        status = next;
        statusNotifier.setValue(next);
        info("status: " + std::string(stateConnectionStatusName(next)));
    }

    void completeWaiters() {
        auto pending = std::exchange(waiters, {});
        for (auto& waiter : pending) {
            if (!waiter.isCompleted()) waiter.complete();
        }
    }
    void failWaiters(const std::exception_ptr& error) {
        auto pending = std::exchange(waiters, {});
        for (auto& waiter : pending) {
            if (!waiter.isCompleted()) waiter.completeError(error);
        }
    }

    // --- the hub

    HubPtr buildHub() {
        HubPtr built = options.hubFactory(options.hubUrl);
        std::weak_ptr<Core> weak = weak_from_this();
        for (const StateEventReads& entry : stateEventTable()) {
            const std::string event(entry.event);
            built->on(event, [weak, event](const ui::JsonArray& arguments) {
                if (auto core = weak.lock()) core->dispatch(event, arguments);
            });
        }
        std::weak_ptr<HubConnectionBase> weakHub = built;
        auto current = [weak, weakHub]() -> std::shared_ptr<Core> {
            auto core = weak.lock();
            auto hub = weakHub.lock();
            return core && hub && core->hub == hub ? core : nullptr;
        };
        built->onReconnecting([current](std::exception_ptr error) {
            if (auto core = current()) core->dropped(error);
        });
        built->onReconnected([current] {
            if (auto core = current()) core->connected();
        });
        built->onClose([current](std::exception_ptr error) {
            if (auto core = current()) core->closed(error);
        });
        return built;
    }

    void dispatch(const std::string& event, const ui::JsonArray& arguments) {
        static const ui::Json noPayload = ui::Json::object();
        const ui::Json& payload =
            !arguments.empty() && arguments.front().isObject() ? arguments.front() : noPayload;
        if (const ui::Json* origin = payload.find("origin"); origin != nullptr && origin->isString()) {
            if (takeRequestOnceId(*origin)) return;  // the echo of this client's own request
        }
        const auto found = eventHandlers.find(event);
        if (found == eventHandlers.end()) return;
        if (found->second.size() == 1) {
            const std::shared_ptr<const StateEventHandler> handler = found->second.front().handler;
            runHandler(event, *handler, payload);
            return;
        }
        const auto handlers = found->second;
        for (const HandlerEntry& entry : handlers) {
            if (!hasHandler(event, entry.id)) continue;  // removed by an earlier handler
            runHandler(event, *entry.handler, payload);
        }
    }

    // One handler's failure is reported and the other handlers of the event still run.
    static void runHandler(const std::string& event, const StateEventHandler& handler,
                           const ui::Json& payload) {
        try {
            handler(payload);
        } catch (...) {
            ui::reportException("while handling the state event " + event, std::current_exception());
        }
    }

    bool hasHandler(const std::string& event, std::uint64_t id) const {
        const auto found = eventHandlers.find(event);
        return found != eventHandlers.end() &&
               std::any_of(found->second.begin(), found->second.end(),
                           [id](const HandlerEntry& e) { return e.id == id; });
    }

    std::uint64_t addHandler(const std::string& event, StateEventHandler handler) {
        const std::uint64_t id = ++nextHandlerId;
        eventHandlers[event].push_back({id, std::make_shared<const StateEventHandler>(std::move(handler))});
        return id;
    }

    void removeHandler(const std::string& event, std::uint64_t id) {
        auto found = eventHandlers.find(event);
        if (found == eventHandlers.end()) return;
        std::erase_if(found->second, [id](const HandlerEntry& e) { return e.id == id; });
        if (found->second.empty()) eventHandlers.erase(found);
    }

    // --- connecting

    static ui::Future<HubPtr> ensureConnected(std::weak_ptr<Core> weak) {
        auto core = weak.lock();
        if (!core) throw HubStateError("The state connection is gone.");
        core->wanted = true;
        if (core->hub && core->hub->state() == HubConnectionState::connected) {
            // Until Connected has run (generation, rejoin) the hub is not ready for topics: wait for it.
            if (core->status == StateConnectionStatus::connected || !core->startFuture) co_return core->hub;
            auto starting = *core->startFuture;
            core.reset();
            HubPtr hub = co_await starting;
            co_return hub;
        }
        if (core->hub && (core->hub->state() == HubConnectionState::connecting ||
                          core->hub->state() == HubConnectionState::reconnecting)) {
            ui::Completer<void> waiter;
            core->waiters.push_back(waiter);
            core.reset();
            auto waiting = waiter.future();
            co_await waiting;
            core = weak.lock();
            if (core && core->hub && core->hub->state() == HubConnectionState::connected) co_return core->hub;
            throw HubStateError("The state connection is not available.");
        }
        if (!core->hub) {
            core->hub = core->buildHub();
            core->startFuture.reset();
        }
        if (!core->startFuture) core->startHub();
        auto starting = *core->startFuture;
        core.reset();
        HubPtr hub = co_await starting;
        co_return hub;
    }

    void startHub() {
        setStatus(StateConnectionStatus::connecting);
        HubPtr starting = hub;
        ui::Future<void> started = starting->start();
        ui::Completer<HubPtr> result;
        startFuture = result.future();
        std::weak_ptr<Core> weak = weak_from_this();
        started.onComplete([weak, starting, result](const ui::Future<void>& done) mutable {
            auto core = weak.lock();
            const bool current = core && core->hub == starting;
            if (done.hasError()) {
                const std::exception_ptr error = done.errorPtr();
                if (current) core->startFailed(error);
                result.completeError(error);
                return;
            }
            if (current) core->connected();
            result.complete(starting);
        });
    }

    void connected() {
        retryAttempt = 0;
        ++generation;
        connectedAtMs = options.clock();
        lastError.reset();
        lastErrorAtMs.reset();
        setStatus(StateConnectionStatus::connected);
        completeWaiters();
        std::vector<ui::Future<void>> joins;
        for (const std::string& key : topicOrder) {
            const auto& entry = topics.at(key);
            if (!entry->joining && entry->joinedGeneration != generation) {
                joins.push_back(join(key, entry).catchError([](std::exception_ptr) {}));
            }
        }
        // The joins wait for the server: a stop, a drop or a new hub meanwhile makes this connection
        // old, and its resync belongs to the next one.
        ui::waitAll(std::move(joins)).then([weak = weak_from_this(), connectedHub = std::weak_ptr(hub),
                                            joinedIn = generation] {
            auto core = weak.lock();
            if (!core || !core->hub || core->hub != connectedHub.lock()) return;
            if (core->generation != joinedIn || core->status != StateConnectionStatus::connected) return;
            if (!core->needsResync) return;
            core->needsResync = false;
            core->announceResync();
        });
    }

    void startFailed(const std::exception_ptr& error) {
        startFuture.reset();
        needsResync = true;
        recordError("start failed", error);
        setStatus(StateConnectionStatus::disconnected);
        failWaiters(error);
        scheduleRetry();
    }

    void dropped(const std::exception_ptr& error) {
        needsResync = true;
        if (error) recordError("dropped", error);
        setStatus(StateConnectionStatus::reconnecting);
    }

    void closed(const std::exception_ptr& error) {
        needsResync = true;
        if (error) {
            recordError("closed", error);
        } else {
            info("closed");
        }
        hub.reset();
        startFuture.reset();
        setStatus(wanted ? StateConnectionStatus::disconnected : StateConnectionStatus::idle);
        failWaiters(error ? error : std::make_exception_ptr(HubStateError("The state connection closed.")));
        scheduleRetry();
    }

    void scheduleRetry() {
        if (!wanted || retryTimer.isActive()) return;
        const std::int64_t delayMs =
            retryAttempt >= 5 ? 30'000 : std::min<std::int64_t>(30'000, 1000LL << retryAttempt);
        ++retryAttempt;
        info("retrying in " + std::to_string(delayMs) + " ms (attempt " + std::to_string(retryAttempt) + ")");
        retryTimer = ui::startTimer(ui::milliseconds(delayMs), [weak = weak_from_this()] {
            auto core = weak.lock();
            if (!core) return;
            core->retryTimer = {};
            if (!core->wanted) return;
            ensureConnected(weak)
                .catchError([weak](std::exception_ptr) -> HubPtr {
                    if (auto core = weak.lock()) core->scheduleRetry();
                    return nullptr;
                })
                .ignore();
        });
    }

    void announceResync() {
        info("resync announced to " + std::to_string(resyncListeners.size()) + " listeners");
        resyncListeners.notify("while running a resync listener");
    }

    // --- topics

    bool joinedNow(const TopicEntry& entry) const {
        return entry.joinedGeneration && hub && hub->state() == HubConnectionState::connected &&
               generation == *entry.joinedGeneration;
    }

    bool isStored(const std::string& key, const std::shared_ptr<TopicEntry>& entry) const {
        const auto found = topics.find(key);
        return found != topics.end() && found->second == entry;
    }

    static std::string methodOf(const char* verb, const StateTopic& topic) {
        return std::string(verb) + std::string(stateTopicHubName(topic.kind));
    }
    static ui::JsonArray argumentsOf(const StateTopic& topic) {
        if (!topic.id) return {};
        return {ui::Json(*topic.id)};
    }

    ui::Future<void> join(const std::string& key, const std::shared_ptr<TopicEntry>& entry) {
        entry->joining = true;
        ui::Future<void> joined = joinTopic(weak_from_this(), key, entry);
        entry->ready = joined;
        joined.ignore();  // a failed join is recorded; nobody has to look at it
        return joined;
    }

    static ui::Future<void> joinTopic(std::weak_ptr<Core> weak, std::string key,
                                      std::shared_ptr<TopicEntry> entry) {
        std::exception_ptr failure;
        try {
            auto connecting = ensureConnected(weak);
            HubPtr connectedHub = co_await connecting;
            auto core = weak.lock();
            if (core && core->isStored(key, entry)) {
                const std::int64_t noted = core->generation;
                core.reset();
                auto subscribing =
                    connectedHub->invoke(methodOf("Subscribe", entry->topic), argumentsOf(entry->topic));
                co_await subscribing;
                core = weak.lock();
                if (core && core->isStored(key, entry)) {
                    entry->joinedGeneration = noted;
                    core->info("joined " + key);
                } else {
                    // Released while the server was joining it: leave again.
                    connectedHub->invoke(methodOf("Unsubscribe", entry->topic), argumentsOf(entry->topic))
                        .ignore();
                }
            }
        } catch (...) {
            failure = std::current_exception();
        }
        entry->joining = false;
        if (failure) {
            if (auto core = weak.lock()) core->recordError("could not join " + key, failure);
            std::rethrow_exception(failure);
        }
    }

    StateTopicSubscription subscribe(const StateTopic& topic) {
        const std::string key = topic.key();
        std::shared_ptr<TopicEntry> entry;
        if (auto found = topics.find(key); found != topics.end()) {
            entry = found->second;
            ++entry->refCount;
        } else {
            entry = std::make_shared<TopicEntry>();
            entry->topic = topic;
            entry->refCount = 1;
            topics.emplace(key, entry);
            topicOrder.push_back(key);
        }
        if (!entry->joining && !joinedNow(*entry)) join(key, entry);
        auto released = std::make_shared<bool>(false);
        return {.ready = entry->ready, .release = [weak = weak_from_this(), key, released] {
                    if (*released) return;
                    *released = true;
                    if (auto core = weak.lock()) core->release(key);
                }};
    }

    void release(const std::string& key) {
        const auto found = topics.find(key);
        if (found == topics.end()) return;
        const std::shared_ptr<TopicEntry> entry = found->second;
        if (entry->refCount >= 2) {
            --entry->refCount;
            return;
        }
        topics.erase(found);
        std::erase(topicOrder, key);
        if (joinedNow(*entry))
            hub->invoke(methodOf("Unsubscribe", entry->topic), argumentsOf(entry->topic)).ignore();
    }

    // --- holds

    ui::Future<void> waitForHolds() {
        if (holds.empty()) return ui::Future<void>::value();
        std::vector<ui::Future<void>> pending;
        pending.reserve(holds.size());
        for (const auto& hold : holds) pending.push_back(hold->settled.future());
        return ui::waitAll(std::move(pending));
    }

    void holdUntil(ui::Future<void> work) {
        auto hold = std::make_shared<Hold>();
        holds.push_back(hold);
        std::weak_ptr<Core> weakCore = weak_from_this();
        std::weak_ptr<Hold> weakHold = hold;
        auto settle = [weakCore, weakHold] {
            auto hold = weakHold.lock();
            if (!hold || hold->settled.isCompleted()) return;
            hold->timer.cancel();
            if (auto core = weakCore.lock()) std::erase(core->holds, hold);
            hold->settled.complete();
        };
        hold->timer = ui::startTimer(holdAtMost, settle);
        work.onComplete([settle](const ui::Future<void>& done) {
            done.ignore();
            settle();
        });
    }

    // --- built-in events and the season turnover

    void availability(const ui::Json& payload) {
        const ui::Json& available = payload["isAvailable"];
        if (!available.isBool()) return;
        gameServerAvailable = available.asBool();
        catchingUpAt = dateOf(payload["catchingUpAt"]);
        aheadAt = dateOf(payload["aheadAt"]);
        availabilityListeners.notify("while running a game-server availability listener", available.asBool());
    }

    void scheduleTurnover() {
        // A burst of turnover events is one turnover: the pending timer covers the later ones.
        if (turnoverTimer.isActive()) return;
        const std::int64_t delay = std::clamp<std::int64_t>(options.turnoverDelayMs(), 0, 29'999);
        turnoverTimer = ui::startTimer(ui::milliseconds(delay), [weak = weak_from_this()] {
            auto core = weak.lock();
            if (!core) return;
            core->turnoverTimer = {};
            core->turnOver();
        });
    }

    void turnOver() {
        info("season turned over: reading everything again");
        turnoverListeners.notify("while running a season-turnover listener");
        announceResync();
    }

    void stop() {
        wanted = false;
        needsResync = true;
        gameServerAvailable.reset();
        catchingUpAt.reset();
        aheadAt.reset();
        retryTimer.cancel();
        retryTimer = {};
        HubPtr detached = std::move(hub);
        hub.reset();
        startFuture.reset();
        info("stopped with the session");
        setStatus(StateConnectionStatus::idle);
        failWaiters(std::make_exception_ptr(HubStateError("The state connection was stopped.")));
        if (detached) detached->stop().ignore();
    }
};

// --- public face

StateConnection::StateConnection(StateConnectionOptions options)
    : core_(std::make_shared<Core>(std::move(options))) {
    std::weak_ptr<Core> weak = core_;
    core_->addHandler(std::string(kAvailabilityEvent), [weak](const ui::Json& payload) {
        if (auto core = weak.lock()) core->availability(payload);
    });
    core_->addHandler(std::string(kSeasonTurnoverEvent), [weak](const ui::Json&) {
        if (auto core = weak.lock()) core->scheduleTurnover();
    });
}

StateConnection::~StateConnection() {
    core_->retryTimer.cancel();
    core_->turnoverTimer.cancel();
    for (auto& hold : core_->holds) {
        hold->timer.cancel();
        if (!hold->settled.isCompleted()) hold->settled.complete();
    }
    core_->failWaiters(std::make_exception_ptr(HubStateError("The state connection was stopped.")));
    if (auto hub = std::move(core_->hub)) hub->stop().ignore();
}

std::uint64_t StateConnection::serial() const {
    return core_->serial;
}

ui::Future<std::shared_ptr<HubConnectionBase>> StateConnection::ensureConnected() {
    return Core::ensureConnected(core_);
}

StateTopicSubscription StateConnection::subscribeTopic(const StateTopic& topic) {
    return core_->subscribe(topic);
}

ui::Remover StateConnection::onEvent(std::string event, StateEventHandler handler) {
    const std::uint64_t id = core_->addHandler(event, std::move(handler));
    ensureConnected()
        .catchError([](std::exception_ptr) -> std::shared_ptr<HubConnectionBase> { return nullptr; })
        .ignore();
    return [weak = std::weak_ptr<Core>(core_), event = std::move(event), id] {
        if (auto core = weak.lock()) core->removeHandler(event, id);
    };
}

ui::Remover StateConnection::onResync(std::function<void()> listener) {
    return core_->resyncListeners.add(std::move(listener));
}

ui::Remover StateConnection::onSeasonTurnover(std::function<void()> listener) {
    return core_->turnoverListeners.add(std::move(listener));
}

ui::Remover StateConnection::onGameServerAvailability(std::function<void(bool)> listener) {
    return core_->availabilityListeners.add(std::move(listener));
}

void StateConnection::scheduleSeasonTurnover() {
    core_->scheduleTurnover();
}

void StateConnection::announceSeasonTurnover() {
    core_->turnOver();
}

void StateConnection::stop() {
    core_->stop();
}

ui::Future<void> StateConnection::waitForHolds() {
    return core_->waitForHolds();
}

void StateConnection::holdRequestsUntil(ui::Future<void> work) {
    core_->holdUntil(std::move(work));
}

std::size_t StateConnection::pendingHoldCount() const {
    return core_->holds.size();
}

StateConnectionStatus StateConnection::status() const {
    return core_->status;
}

const ui::ValueNotifier<StateConnectionStatus>& StateConnection::statusNotifier() const {
    return core_->statusNotifier;
}

std::optional<bool> StateConnection::gameServerAvailable() const {
    return core_->gameServerAvailable;
}

std::optional<std::int64_t> StateConnection::catchingUpAtMs() const {
    return core_->catchingUpAt;
}

std::optional<std::int64_t> StateConnection::aheadAtMs() const {
    return core_->aheadAt;
}

std::int64_t StateConnection::generation() const {
    return core_->generation;
}

StateConnectionDiagnostics StateConnection::diagnostics() const {
    StateConnectionDiagnostics out;
    out.status = core_->status;
    out.hubUrl = withoutUserInfo(core_->options.hubUrl);
    out.retryAttempt = core_->retryAttempt;
    out.lastError = core_->lastError;
    out.lastErrorAtMs = core_->lastErrorAtMs;
    out.connectedAtMs = core_->connectedAtMs;
    out.topics = core_->topicOrder;
    out.log.assign(core_->log.begin(), core_->log.end());
    return out;
}

// --- defaults

std::string stateHubUrl() {
    const char* base = std::getenv("HV_API_BASE_URL");
    std::string url = base != nullptr && *base != '\0' ? base : HV_DEFAULT_API_BASE_URL;
    return url + "/hubs/state";
}

std::shared_ptr<HubConnectionBase> buildStateHub(const std::string& url) {
    return HubConnection::create(
        {.url = url, .headers = hubRequestHeaders, .retryDelay = exponentialRetryDelay});
}

StateConnection& stateConnection() {
    static auto* connection = new StateConnection();  // lives for the whole run
    return *connection;
}

const ui::Provider<std::shared_ptr<StateConnection>> stateConnectionProvider{
    [](ui::Ref&) -> std::shared_ptr<StateConnection> {
        // The process-wide instance is never destroyed: the pointer does not own it.
        return std::shared_ptr<StateConnection>(&stateConnection(), [](StateConnection*) {});
    },
    {.name = "stateConnectionProvider"}};

}  // namespace hv
