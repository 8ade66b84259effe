#pragma once
// The error family of the game API and the one-line failure summary used by logs and diagnostics.
//
// Failures travel as exceptions inside futures (std::exception_ptr). The functions below accept any
// exception_ptr, including a null one, thrown texts (std::string, const char*) and exceptions that are
// not ours; none of them throws.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/core/json.h"

namespace hv {

// What one request looked like, attached to its failure. It never holds headers, so neither the
// session token nor access-proxy headers can reach logs or diagnostics through it; bodies of calls
// marked for redaction are left out.
struct ApiErrorDetails {
    std::string url{};
    std::string method = "POST";
    std::optional<std::string> requestBody{};
    std::optional<int> status{};
    std::optional<std::string> responseBody{};
    std::string requestId{};

    friend bool operator==(const ApiErrorDetails&, const ApiErrorDetails&) = default;
};

// Base of the application's own errors: a name ("Error" unless a subclass says otherwise) and a
// message. Its text form (and what()) is the message alone when the name is "Error" or empty, else
// name, ": " and message.
class HvError : public std::exception {
public:
    explicit HvError(std::string message, std::string name = "Error");

    const std::string& name() const noexcept { return name_; }
    const std::string& message() const noexcept { return message_; }
    const std::string& toString() const noexcept { return text_; }
    const char* what() const noexcept override { return text_.c_str(); }

private:
    friend struct ErrorAnnotations;
    struct Annotations;
    std::string name_;
    std::string message_;
    std::string text_;
    // Shared by copies of the error: the details attached by the client and the reported mark.
    std::shared_ptr<Annotations> annotations_;
};

// An error envelope of the server. Making one with the code "AccountBanned" raises the
// account-restriction event, with "ManagerNameRequired" the manager-name event, at once.
class ApiError : public HvError {
public:
    ApiError(std::string code, std::string message, std::optional<int> status = std::nullopt,
             std::optional<std::int64_t> retryInMilliseconds = std::nullopt);

    const std::string& code() const noexcept { return code_; }
    const std::optional<int>& status() const noexcept { return status_; }
    const std::optional<std::int64_t>& retryInMilliseconds() const noexcept { return retryInMilliseconds_; }

private:
    std::string code_;
    std::optional<int> status_;
    std::optional<std::int64_t> retryInMilliseconds_;
};

// A failed reply without an error envelope.
class ApiHttpError : public HvError {
public:
    ApiHttpError(int status, std::string message);
    int status() const noexcept { return status_; }

private:
    int status_;
};

// No reply within the time-out.
class ApiTimeoutError : public HvError {
public:
    explicit ApiTimeoutError(std::string message) : HvError(std::move(message), "ApiTimeoutError") {}
};

// No reply at all (connection, name resolution, TLS, reset).
class ApiNetworkError : public HvError {
public:
    ApiNetworkError() : HvError("Network request failed", "TypeError") {}
};

// The caller cancelled the request before it completed.
class ApiAbortError : public HvError {
public:
    ApiAbortError() : HvError("Aborted", "AbortError") {}
};

// A 2xx reply whose body is not JSON.
class ApiInvalidResponseError : public HvError {
public:
    explicit ApiInvalidResponseError(std::string message) : HvError(std::move(message)) {}
};

// The error object behind `error` when it is (or derives from) E, else null. The pointer stays valid
// as long as `error` does.
template <class E>
const E* errorAs(const std::exception_ptr& error) noexcept {
    if (!error) return nullptr;
    try {
        std::rethrow_exception(error);
    } catch (const E& e) {
        return &e;
    } catch (...) {
        return nullptr;
    }
}

// The server's "retryInMilliseconds": a JSON number's integer part (toward zero); anything else none.
std::optional<std::int64_t> readRetryMilliseconds(const ui::Json& value);

// Attaches request details to an error object (thrown texts never carry any).
void attachApiErrorDetails(const std::exception_ptr& error, const ApiErrorDetails& details);
std::optional<ApiErrorDetails> apiErrorDetailsOf(const std::exception_ptr& error);

// An HvError's message; a thrown text as it is; otherwise the exception's what().
std::string describeError(const std::exception_ptr& error);
// An HvError's name; "String" for a thrown text; otherwise the exception's type name without its
// namespace (and without one leading underscore).
std::string errorTypeName(const std::exception_ptr& error);
// ApiNetworkError, or any exception object whose description mentions a failed fetch or network
// request ("failed to fetch|network request failed|load failed|networkerror", any letter case).
bool isNetworkFailure(const std::exception_ptr& error);
// One line: the main part, "HTTP <status>", "<method> <path>" and "request <id>", joined by " · ".
std::string describeApiFailure(const std::exception_ptr& error);

bool hasApiErrorCode(const std::exception_ptr& error, std::string_view code);
inline bool isStatsUnavailable(const std::exception_ptr& error) {
    return hasApiErrorCode(error, "StatsUnavailable");
}
inline bool isMatchStillPlaying(const std::exception_ptr& error) {
    return hasApiErrorCode(error, "MatchStillPlaying");
}
// Failures worth one more try: no reply, a time-out, HTTP 502/503/504, "GameServerUnavailable".
bool isTransientFailure(const std::exception_ptr& error);

// Marks an error object as reported; answers false when it was marked already. Thrown texts and
// other plain values cannot be marked: they answer true every time.
bool markErrorReported(const std::exception_ptr& error);

}  // namespace hv
