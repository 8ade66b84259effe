#pragma once
// Failed reads: a log line once per failure, the last 25 failures for the diagnostics report, and the
// per-screen record of failed reads by read key from which panels decide whether to show their data, a
// failure with its reason, or a quiet "no data yet" state.

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/api/errors.h"
#include "toolkit/core/future.h"

namespace hv {

struct RememberedReadFailure {
    std::int64_t atMs = 0;
    std::string context{};
    std::string summary{};  // describeApiFailure of the failure
    std::optional<ApiErrorDetails> details{};
};

// Logs and remembers a failed read: "[read] <context> failed: <summary>". An ApiError
// "StatsUnavailable" or "MatchStillPlaying" is neither logged nor remembered, and an error object
// already reported is not reported again (thrown texts are reported every time).
void reportReadFailure(std::string_view context, const std::exception_ptr& error);
inline void logReadFailure(std::string_view context, const std::exception_ptr& error) {
    reportReadFailure(context, error);
}
// A copy of the remembered failures, at most 25, oldest first.
std::vector<RememberedReadFailure> recentReadFailures();

// Writes the log line; by default to the debug log, followed by " (", the error's text form and ")".
using ReadFailureLogger = std::function<void(const std::string& message, const std::exception_ptr& error)>;
// Installs a logger (an empty function restores the default) and returns the previous one.
ReadFailureLogger setReadFailureLogger(ReadFailureLogger logger);

enum class PanelReadStatus { loading, ready, failed, notCounted };

struct PanelRead {
    PanelReadStatus status = PanelReadStatus::loading;
    std::optional<std::string> summary{};
};

// The failed reads of one load of a screen or controller. Copies refer to the same record, so a
// handler can hold it while the reads run.
class ReadFailures {
public:
    ReadFailures();

    bool hasFailure(std::string_view key) const;
    std::optional<std::string> summaryOf(std::string_view key) const;
    bool notCounted(std::string_view key) const;
    // Failed with the first failed key (in the given order), else not counted when any key is,
    // else ready.
    PanelRead panelRead(const std::vector<std::string>& keys) const;

    // Records one failed read: "StatsUnavailable" and "MatchStillPlaying" make the key not counted;
    // any other failure is stored under the key and reported with the key as context.
    void record(const std::string& key, const std::exception_ptr& error) const;

    // The failure handler of one read: records the error and gives the fallback instead.
    template <class T>
    std::function<T(std::exception_ptr)> handler(std::string key, T fallback) const {
        return
            [self = *this, key = std::move(key), fallback = std::move(fallback)](std::exception_ptr error) {
                self.record(key, error);
                return fallback;
            };
    }

    const std::map<std::string, std::exception_ptr>& failures() const { return state_->failures; }
    const std::set<std::string>& notCountedKeys() const { return state_->notCountedKeys; }

private:
    struct State {
        std::map<std::string, std::exception_ptr> failures;
        std::set<std::string> notCountedKeys;
    };
    std::shared_ptr<State> state_;
};

// The failure handler of a read without a ReadFailures: reports the failure under `context` and gives
// the fallback.
template <class T>
std::function<T(std::exception_ptr)> readFallback(std::string context, T fallback) {
    return [context = std::move(context), fallback = std::move(fallback)](std::exception_ptr error) {
        reportReadFailure(context, error);
        return fallback;
    };
}

// Awaits a screen read; when it fails the failure is recorded under `key` and the read completes with
// the fallback instead.
template <class T>
ui::Future<T> guardRead(const ReadFailures& failures, std::string key, ui::Future<T> read, T fallback) {
    return read.catchError(failures.handler<T>(std::move(key), std::move(fallback)));
}

}  // namespace hv
