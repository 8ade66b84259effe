#include "src/api/errors.h"

#include <cxxabi.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <typeinfo>

#include "src/api/change_channels.h"
#include "toolkit/core/script_text.h"

namespace hv {

struct HvError::Annotations {
    std::optional<ApiErrorDetails> details;
    bool reported = false;
};

namespace {

std::string textFormOf(const std::string& name, const std::string& message) {
    if (name.empty() || name == "Error") return message;
    return name + ": " + message;
}

enum class Thrown { none, hv, text, exception, other };

struct Inspected {
    Thrown kind = Thrown::none;
    const HvError* hv = nullptr;
    const std::exception* exception = nullptr;
    std::string text;  // for thrown texts
};

Inspected inspect(const std::exception_ptr& error) {
    Inspected out;
    if (!error) return out;
    try {
        std::rethrow_exception(error);
    } catch (const HvError& e) {
        out.kind = Thrown::hv;
        out.hv = &e;
        out.exception = &e;
    } catch (const std::exception& e) {
        out.kind = Thrown::exception;
        out.exception = &e;
    } catch (const std::string& text) {
        out.kind = Thrown::text;
        out.text = text;
    } catch (const char* text) {
        out.kind = Thrown::text;
        out.text = text != nullptr ? text : "";
    } catch (...) {
        out.kind = Thrown::other;
    }
    return out;
}

// Annotations of exceptions that are not ours, found by the address of the exception object. The
// table keeps the exceptions it annotates alive, so an address is never reused while it is listed;
// it is bounded, so an old annotation is forgotten once many newer failures were annotated.
struct ForeignAnnotation {
    std::exception_ptr error;
    const void* address;
    std::optional<ApiErrorDetails> details;
    bool reported = false;
};
constexpr std::size_t foreignAnnotationLimit = 256;

std::deque<ForeignAnnotation>& foreignAnnotations() {
    static auto* table = new std::deque<ForeignAnnotation>();
    return *table;
}

ForeignAnnotation* findForeign(const void* address) {
    for (auto& entry : foreignAnnotations()) {
        if (entry.address == address) return &entry;
    }
    return nullptr;
}

ForeignAnnotation& foreignFor(const std::exception_ptr& error, const void* address) {
    if (auto* found = findForeign(address)) return *found;
    auto& table = foreignAnnotations();
    if (table.size() >= foreignAnnotationLimit) table.pop_front();
    table.push_back({error, address, std::nullopt, false});
    return table.back();
}

std::string demangledName(const std::type_info& type) {
    int status = 0;
    char* raw = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && raw != nullptr ? raw : type.name();
    std::free(raw);
    if (name.find('<') == std::string::npos) {
        if (const auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
    }
    if (!name.empty() && name.front() == '_') name.erase(0, 1);
    return name;
}

bool mentionsNetworkFailure(std::string_view text) {
    const std::string lower = ui::asciiLower(text);
    static constexpr std::array<std::string_view, 4> patterns = {"failed to fetch", "network request failed",
                                                                 "load failed", "networkerror"};
    for (auto pattern : patterns) {
        if (lower.find(pattern) != std::string::npos) return true;
    }
    return false;
}

// The url without its scheme and host, or the whole url when nothing would remain.
std::string requestPathOf(const std::string& url) {
    const std::string lower = ui::asciiLower(url);
    std::size_t start = 0;
    if (lower.rfind("http://", 0) == 0) {
        start = 7;
    } else if (lower.rfind("https://", 0) == 0) {
        start = 8;
    } else {
        return url;
    }
    std::size_t end = start;
    while (end < url.size() && url[end] != '/') ++end;
    if (end == start) return url;  // no host: the pattern does not match
    if (end >= url.size()) return url;
    return url.substr(end);
}

}  // namespace

struct ErrorAnnotations {
    static HvError::Annotations& of(const HvError& error) { return *error.annotations_; }
};

HvError::HvError(std::string message, std::string name)
    : name_(std::move(name)),
      message_(std::move(message)),
      text_(textFormOf(name_, message_)),
      annotations_(std::make_shared<Annotations>()) {}

ApiError::ApiError(std::string code, std::string message, std::optional<int> status,
                   std::optional<std::int64_t> retryInMilliseconds)
    : HvError(std::move(message), "ApiError"),
      code_(std::move(code)),
      status_(status),
      retryInMilliseconds_(retryInMilliseconds) {
    if (code_ == "AccountBanned") notifyAccountRestricted();
    if (code_ == "ManagerNameRequired") notifyManagerNameRequired();
}

ApiHttpError::ApiHttpError(int status, std::string message)
    : HvError(std::move(message), "ApiHttpError"), status_(status) {}

std::optional<std::int64_t> readRetryMilliseconds(const ui::Json& value) {
    if (value.isInt()) return value.asInt();
    if (!value.isDouble()) return std::nullopt;
    const double number = value.asDouble();
    if (!std::isfinite(number)) return std::nullopt;
    const double truncated = std::trunc(number);
    if (truncated >= 9.2e18 || truncated <= -9.2e18) return std::nullopt;
    return static_cast<std::int64_t>(truncated);
}

void attachApiErrorDetails(const std::exception_ptr& error, const ApiErrorDetails& details) {
    const Inspected found = inspect(error);
    if (found.hv != nullptr) {
        ErrorAnnotations::of(*found.hv).details = details;
    } else if (found.exception != nullptr) {
        foreignFor(error, found.exception).details = details;
    }
}

std::optional<ApiErrorDetails> apiErrorDetailsOf(const std::exception_ptr& error) {
    const Inspected found = inspect(error);
    if (found.hv != nullptr) return ErrorAnnotations::of(*found.hv).details;
    if (found.exception != nullptr) {
        if (const auto* entry = findForeign(found.exception)) return entry->details;
    }
    return std::nullopt;
}

bool markErrorReported(const std::exception_ptr& error) {
    const Inspected found = inspect(error);
    if (found.hv != nullptr) {
        auto& annotations = ErrorAnnotations::of(*found.hv);
        return !std::exchange(annotations.reported, true);
    }
    if (found.exception != nullptr) {
        auto& entry = foreignFor(error, found.exception);
        return !std::exchange(entry.reported, true);
    }
    return true;
}

std::string describeError(const std::exception_ptr& error) {
    const Inspected found = inspect(error);
    switch (found.kind) {
        case Thrown::none:
            return "";
        case Thrown::hv:
            return found.hv->message();
        case Thrown::text:
            return found.text;
        case Thrown::exception:
            return found.exception->what();
        case Thrown::other:
            return "unknown exception";
    }
    return "";
}

std::string errorTypeName(const std::exception_ptr& error) {
    const Inspected found = inspect(error);
    switch (found.kind) {
        case Thrown::none:
            return "";
        case Thrown::hv:
            return found.hv->name();
        case Thrown::text:
            return "String";
        case Thrown::exception:
            return demangledName(typeid(*found.exception));
        case Thrown::other:
            return "";
    }
    return "";
}

bool isNetworkFailure(const std::exception_ptr& error) {
    const Inspected found = inspect(error);
    if (found.hv != nullptr && dynamic_cast<const ApiNetworkError*>(found.hv) != nullptr) return true;
    if (found.exception == nullptr) return false;  // texts and plain values are not failures of a request
    return mentionsNetworkFailure(describeError(error));
}

bool hasApiErrorCode(const std::exception_ptr& error, std::string_view code) {
    const auto* api = errorAs<ApiError>(error);
    return api != nullptr && api->code() == code;
}

bool isTransientFailure(const std::exception_ptr& error) {
    const Inspected found = inspect(error);
    if (found.hv == nullptr) return false;
    if (dynamic_cast<const ApiNetworkError*>(found.hv) != nullptr) return true;
    if (dynamic_cast<const ApiTimeoutError*>(found.hv) != nullptr) return true;
    if (const auto* http = dynamic_cast<const ApiHttpError*>(found.hv)) {
        return http->status() == 502 || http->status() == 503 || http->status() == 504;
    }
    if (const auto* api = dynamic_cast<const ApiError*>(found.hv))
        return api->code() == "GameServerUnavailable";
    return false;
}

std::string describeApiFailure(const std::exception_ptr& error) {
    const Inspected found = inspect(error);
    const auto* api = found.hv != nullptr ? dynamic_cast<const ApiError*>(found.hv) : nullptr;
    const std::optional<ApiErrorDetails> details = apiErrorDetailsOf(error);

    std::string line;
    if (api != nullptr) {
        line = api->code();
        if (!api->message().empty()) line += ": " + api->message();
    } else if (found.hv != nullptr && dynamic_cast<const ApiTimeoutError*>(found.hv) != nullptr) {
        line = "Timed out waiting for the server";
    } else if (isNetworkFailure(error)) {
        line = "The server could not be reached (no response)";
    } else if (const std::string text = describeError(error); error && !text.empty()) {
        const std::string type = errorTypeName(error);
        line = type.empty() || type == "Error" ? text : type + ": " + text;
    } else {
        line = "Unknown error";
    }

    const std::string separator = " \xC2\xB7 ";
    std::optional<int> status = api != nullptr ? api->status() : (details ? details->status : std::nullopt);
    if (status) line += separator + "HTTP " + std::to_string(*status);
    if (details && !details->url.empty())
        line += separator + details->method + " " + requestPathOf(details->url);
    if (details && !details->requestId.empty()) line += separator + "request " + details->requestId;
    return line;
}

}  // namespace hv
