#include "toolkit/core/guard.h"

#include <stdexcept>

#include "toolkit/core/debug_log.h"

namespace ui {
namespace {
ExceptionReporter& installedReporter() {
    static ExceptionReporter reporter;
    return reporter;
}
}  // namespace

std::string describeException(const std::exception_ptr& error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

void reportException(std::string_view context, const std::exception_ptr& error) {
    if (auto& reporter = installedReporter()) {
        reporter(context, error);
        return;
    }
    std::string line(context);
    line += ": ";
    line += describeException(error);
    debugLog(line);
}

ExceptionReporter setExceptionReporter(ExceptionReporter reporter) {
    auto previous = std::move(installedReporter());
    installedReporter() = std::move(reporter);
    return previous;
}

}  // namespace ui
