#pragma once
// The exception boundary: every callback that the event loop, a timer, a listener or a frame hook
// runs goes through here, so no exception ever reaches Qt's event loop.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace ui {

// Text of an exception for logs: its what() for std::exception, "unknown exception" otherwise.
std::string describeException(const std::exception_ptr& error);

// Reports an exception caught at a boundary. The default reporter prints
// "<context>: <description>" through debugLog; the application may install its own.
void reportException(std::string_view context, const std::exception_ptr& error);
using ExceptionReporter = std::function<void(std::string_view context, const std::exception_ptr& error)>;
// Installs a reporter and returns the previous one (an empty function means the default).
ExceptionReporter setExceptionReporter(ExceptionReporter reporter);

// Runs `f`; an exception is reported with `context` and swallowed. Returns false when `f` threw.
template <class F>
bool runGuarded(std::string_view context, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (...) {
        try {
            reportException(context, std::current_exception());
        } catch (...) {
        }
        return false;
    }
}

}  // namespace ui
