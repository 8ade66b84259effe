#pragma once
// The telemetry queue: named events with text properties, kept in the client's store so that they
// survive a restart, and sent to the update service in batches of up to 100 with exponential
// back-off, an attempt limit (10 failed sends drop an event) and a bound of 500 queued events.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "src/vantor_updates/vantor_store.h"
#include "src/vantor_updates/vantor_support.h"
#include "src/vantor_updates/vantor_transport.h"
#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"

namespace hv {

// A point in time for an event property, in milliseconds (or finer) since the epoch.
struct VantorTime {
    std::chrono::microseconds sinceEpoch{0};
};
// The value of an event property; monostate means "no value" (left out of the event).
using VantorPropertyValue = std::variant<std::monostate, std::string, bool, std::int64_t, double, VantorTime>;
using VantorProperties = std::vector<std::pair<std::string, VantorPropertyValue>>;

struct EventTrackerOptions {
    std::string eventsUrl{};
    std::string queueKey{};
    ui::Duration flushInterval = ui::seconds(10);
    std::size_t batchSize = 100;
    std::size_t queueLimit = 500;
    int attemptLimit = 10;
    std::set<std::string> redactedKeys{};
};

struct VantorQueuedEvent {
    std::string id{};
    std::string event{};
    std::string time{};
    std::vector<std::pair<std::string, std::string>> props{};
    int attempts = 0;
    bool durable = false;
};

// A property value as the queue keeps it ("3" for 3.0, "2.5", "true", UTC ISO times).
std::string vantorPropertyText(const VantorPropertyValue& value);

class VantorEventTracker {
public:
    VantorEventTracker(std::function<VantorContext()> context, std::function<bool()> consent,
                       VantorErrorCallback onError, EventTrackerOptions options, std::shared_ptr<VantorStore> store,
                       std::shared_ptr<VantorTransport> transport);
    ~VantorEventTracker();

    // Queues an event; never throws (a failure goes to the error callback).
    void track(const std::string& event, const VantorProperties& properties = {});
    // Merges the stored queue with events tracked before; once.
    void load();
    void start(bool foreground);
    void setForeground(bool foreground);
    // Sends the oldest batch: the number the service accepted, 0 when nothing was sent or it failed.
    ui::Future<int> flush();
    void close();

    const std::vector<VantorQueuedEvent>& queue() const { return *queue_; }
    std::int64_t nextAttempt() const { return nextAttempt_; }
    bool isSending() const { return sending_; }

private:
    void trim(bool onLoad);
    void save();
    void recordFailure(const std::vector<std::string>& batch, std::optional<int> status);
    static std::string queueText(const std::vector<VantorQueuedEvent>& queue);

    std::function<VantorContext()> context_;
    std::function<bool()> consent_;
    VantorErrorCallback onError_;
    EventTrackerOptions options_;
    std::shared_ptr<VantorStore> store_;
    std::shared_ptr<VantorTransport> transport_;
    // Shared with the store's lazy producer, which may run after the tracker is gone.
    std::shared_ptr<std::vector<VantorQueuedEvent>> queue_ = std::make_shared<std::vector<VantorQueuedEvent>>();
    bool loaded_ = false;
    bool started_ = false;
    bool sending_ = false;
    bool closed_ = false;
    std::int64_t nextAttempt_ = 0;
    std::int64_t generation_ = 0;
    ui::Timer flushTimer_;
    ui::Liveness alive_;
};

}  // namespace hv
