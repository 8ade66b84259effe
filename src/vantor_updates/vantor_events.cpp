#include "src/vantor_updates/vantor_events.h"

#include <algorithm>
#include <cmath>

#include "toolkit/core/json.h"

namespace hv {

namespace {

using ui::Json;
constexpr int kMaxAttempts = 100000;

std::optional<VantorQueuedEvent> readStoredEvent(const Json& entry) {
    if (!entry.isObject()) return std::nullopt;
    const Json& id = entry["id"];
    const Json& event = entry["event"];
    const Json& time = entry["time"];
    const Json& props = entry["props"];
    const Json& attempts = entry["attempts"];
    const Json* durable = entry.find("durable");
    if (!id.isString() || !event.isString() || !time.isString() || !props.isObject() || !attempts.isInt()) {
        return std::nullopt;
    }
    if (attempts.asInt() < 0 || attempts.asInt() > kMaxAttempts) return std::nullopt;
    if (durable != nullptr && !(durable->isBool() && durable->asBool())) return std::nullopt;
    VantorQueuedEvent out{id.asString(), event.asString(), time.asString()};
    for (const auto& [key, value] : props.asObject()) {
        if (value.isString()) out.props.emplace_back(key, value.asString());
    }
    out.attempts = static_cast<int>(attempts.asInt());
    out.durable = durable != nullptr;
    return out;
}

Json eventJson(const VantorQueuedEvent& event, bool stored) {
    ui::JsonObject out;
    out.set("id", Json(event.id));
    out.set("event", Json(event.event));
    out.set("time", Json(event.time));
    ui::JsonObject props;
    for (const auto& [key, value] : event.props) props.set(key, Json(value));
    out.set("props", Json(std::move(props)));
    if (stored) {
        out.set("attempts", Json(event.attempts));
        if (event.durable) out.set("durable", Json(true));
    }
    return Json(std::move(out));
}

}  // namespace

std::string vantorPropertyText(const VantorPropertyValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
        std::string operator()(std::int64_t number) const { return std::to_string(number); }
        std::string operator()(double number) const { return ui::jsNumberToString(number); }
        std::string operator()(const VantorTime& time) const {
            const std::int64_t micros = time.sinceEpoch.count();
            const std::int64_t millis = micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
            return isoUtcMillis(millis);
        }
    };
    return std::visit(Visitor{}, value);
}

VantorEventTracker::VantorEventTracker(std::function<VantorContext()> context, std::function<bool()> consent,
                                       VantorErrorCallback onError, EventTrackerOptions options,
                                       std::shared_ptr<VantorStore> store, std::shared_ptr<VantorTransport> transport)
    : context_(std::move(context)),
      consent_(std::move(consent)),
      onError_(std::move(onError)),
      options_(std::move(options)),
      store_(std::move(store)),
      transport_(std::move(transport)) {}

VantorEventTracker::~VantorEventTracker() {
    flushTimer_.cancel();
}

void VantorEventTracker::track(const std::string& event, const VantorProperties& properties) {
    try {
        if (closed_ || event.empty()) return;
        if (consent_ && !consent_()) return;
        VantorQueuedEvent queued{newId(), event, isoUtcMillis(nowMillis())};
        for (const auto& [key, value] : properties) {
            if (std::holds_alternative<std::monostate>(value)) continue;
            queued.props.emplace_back(key, options_.redactedKeys.count(key) != 0 ? "[REDACTED]"
                                                                                  : vantorPropertyText(value));
        }
        queue_->push_back(std::move(queued));
        if (queue_->size() > options_.queueLimit) trim(false);
        save();
        if (queue_->size() >= options_.batchSize) runReporting(flush(), onError_);
    } catch (...) {
        reportError(onError_, std::current_exception());
    }
}

void VantorEventTracker::trim(bool onLoad) {
    auto& queue = *queue_;
    while (queue.size() > options_.queueLimit) {
        const auto oldest = std::find_if(queue.begin(), queue.end(), [](const VantorQueuedEvent& e) { return !e.durable; });
        if (oldest != queue.end()) {
            queue.erase(oldest);
            continue;
        }
        if (!onLoad) queue.pop_back();
        break;
    }
}

std::string VantorEventTracker::queueText(const std::vector<VantorQueuedEvent>& queue) {
    ui::JsonArray list;
    list.reserve(queue.size());
    for (const auto& event : queue) list.push_back(eventJson(event, true));
    return Json(std::move(list)).dump();
}

void VantorEventTracker::save() {
    if (!loaded_) return;
    store_->writeLazy(options_.queueKey, [queue = queue_]() -> std::optional<std::string> { return queueText(*queue); });
}

void VantorEventTracker::load() {
    if (loaded_) return;
    loaded_ = true;
    std::vector<VantorQueuedEvent> merged;
    try {
        if (const auto text = store_->read(options_.queueKey)) {
            const Json stored = Json::parse(*text);
            if (stored.isArray()) {
                for (const auto& entry : stored.asArray()) {
                    if (auto event = readStoredEvent(entry)) merged.push_back(std::move(*event));
                }
            }
        }
    } catch (...) {
        reportError(onError_, std::current_exception());
        merged.clear();
    }
    for (const auto& event : *queue_) {
        const bool known = std::any_of(merged.begin(), merged.end(), [&](const auto& e) { return e.id == event.id; });
        if (!known) merged.push_back(event);
    }
    *queue_ = std::move(merged);
    trim(true);
    save();
}

void VantorEventTracker::start(bool foreground) {
    if (closed_ || started_) return;
    started_ = true;
    setForeground(foreground);
    runReporting(flush(), onError_);
}

void VantorEventTracker::setForeground(bool foreground) {
    if (closed_ || !started_) return;
    flushTimer_.cancel();
    if (foreground) {
        flushTimer_ = ui::startPeriodicTimer(options_.flushInterval, [this, token = alive_.token()](ui::Timer&) {
            if (token) runReporting(flush(), onError_);
        });
    } else {
        runReporting(store_->flush(), onError_);
        runReporting(flush(), onError_);
    }
}

ui::Future<int> VantorEventTracker::flush() {
    if (closed_ || !loaded_ || !started_ || sending_ || queue_->empty() || nowMillis() < nextAttempt_) co_return 0;
    const VantorContext context = context_();
    if (!context.deviceId || context.deviceId->empty()) co_return 0;
    auto token = alive_.token();
    const std::int64_t generation = generation_;
    const std::size_t count = std::min(options_.batchSize, queue_->size());
    std::vector<std::string> batch;
    ui::JsonArray events;
    for (std::size_t i = 0; i < count; ++i) {
        batch.push_back((*queue_)[i].id);
        events.push_back(eventJson((*queue_)[i], false));
    }
    sending_ = true;
    ui::JsonObject body;
    body.set("deviceId", Json(*context.deviceId));
    if (context.userId) body.set("userId", Json(*context.userId));
    body.set("platform", Json(context.platform));
    if (context.appVersion) body.set("appVersion", Json(*context.appVersion));
    body.set("events", Json(std::move(events)));

    std::optional<VantorResponse> response;
    std::exception_ptr failure;
    try {
        auto posting = transport_->postJson(options_.eventsUrl, Json(std::move(body)));
        response = co_await posting;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token || generation_ != generation) co_return 0;

    int accepted = 0;
    if (failure) {
        recordFailure(batch, std::nullopt);
        reportError(onError_, failure);
    } else if (response->status >= 200 && response->status <= 299) {
        try {
            const Json answer = Json::parse(response->body);
            const Json& value = answer["accepted"];
            if (value.isNumber() && std::isfinite(value.asDouble())) {
                accepted = static_cast<int>(std::clamp(std::trunc(value.asDouble()), -1e9, 1e9));
            }
        } catch (const ui::JsonFormatError&) {
            accepted = 0;
        }
        std::erase_if(*queue_, [&](const VantorQueuedEvent& e) {
            return std::find(batch.begin(), batch.end(), e.id) != batch.end();
        });
        nextAttempt_ = 0;
        save();
    } else {
        recordFailure(batch, response->status);
        if (response->status != 429) {
            reportError(onError_, std::make_exception_ptr(VantorHttpException("track", response->status)));
        }
    }
    sending_ = false;
    if (!closed_ && nextAttempt_ == 0 && queue_->size() >= options_.batchSize) runReporting(flush(), onError_);
    co_return accepted;
}

void VantorEventTracker::recordFailure(const std::vector<std::string>& batch, std::optional<int> status) {
    int highest = 1;
    const bool tooManyRequests = status == 429;
    std::erase_if(*queue_, [&](VantorQueuedEvent& event) {
        if (std::find(batch.begin(), batch.end(), event.id) == batch.end()) return false;
        event.attempts = std::min(event.attempts + 1, kMaxAttempts);
        highest = std::max(highest, event.attempts);
        return !event.durable && event.attempts >= options_.attemptLimit && !tooManyRequests;
    });
    nextAttempt_ = nowMillis() + ui::inMilliseconds(retryDelay(std::clamp(highest, 1, 7), true));
    save();
}

void VantorEventTracker::close() {
    if (closed_) return;
    flushTimer_.cancel();
    save();
    closed_ = true;
    ++generation_;
}

}  // namespace hv
