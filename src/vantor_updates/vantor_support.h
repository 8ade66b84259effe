#pragma once
// What every part of the update client shares: the request context, its exception types, retry
// delays, identifiers, time, JSON decoding and error routing.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/core/future.h"
#include "toolkit/core/json.h"

namespace hv {

// Receives every failure of the client; never lets one reach the user.
using VantorErrorCallback = std::function<void(std::exception_ptr error)>;

// Who and what one request is about; the client builds a fresh one for every request.
struct VantorContext {
    std::string platform{};
    std::optional<std::string> appVersion{};
    std::optional<std::string> language{};
    std::optional<std::string> deviceId{};
    std::optional<std::string> userId{};
};

// An answer outside 2xx. Text form: "Vantor <label> HTTP <status>".
class VantorHttpException : public std::runtime_error {
public:
    VantorHttpException(std::string label, int status)
        : std::runtime_error("Vantor " + label + " HTTP " + std::to_string(status)),
          label_(std::move(label)),
          status_(status) {}
    const std::string& label() const { return label_; }
    int status() const { return status_; }

private:
    std::string label_;
    int status_;
};

// A remote configuration that cannot be accepted. Text form: "VantorConfigException: <message>".
class VantorConfigException : public std::runtime_error {
public:
    explicit VantorConfigException(std::string message)
        : std::runtime_error("VantorConfigException: " + message), message_(std::move(message)) {}
    const std::string& message() const { return message_; }

private:
    std::string message_;
};

// The exponential back-off of the client: 1 s for attempts up to 1, doubling per attempt up to 60 s;
// with jitter up to a quarter more.
ui::Duration retryDelay(int attempt, bool jitter = true);
// A random version 4 UUID.
std::string newId();
// Wall-clock milliseconds since the epoch from the scheduler's clock.
std::int64_t nowMillis();
// UTC ISO-8601 with milliseconds and "Z".
std::string isoUtcMillis(std::int64_t millisSinceEpoch);
// Decodes JSON text; texts of 65536 characters or more are decoded on a worker.
ui::Future<ui::Json> decodeJson(std::string text);
// The text trimmed of Unicode white space; nullopt when absent or empty after trimming.
std::optional<std::string> trimToNull(const std::optional<std::string>& text);
std::string stripTrailingSlashes(std::string_view text);
// Calls the callback, swallowing anything it throws.
void reportError(const VantorErrorCallback& callback, std::exception_ptr error) noexcept;

// Lets a task run without waiting for it; a failure goes to the callback.
template <class T>
void runReporting(const ui::Future<T>& task, VantorErrorCallback callback) {
    task.onComplete([callback = std::move(callback)](const ui::Future<T>& done) {
        if (done.hasError()) reportError(callback, done.errorPtr());
    });
}

}  // namespace hv
