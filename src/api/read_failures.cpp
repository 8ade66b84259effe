#include "src/api/read_failures.h"

#include <deque>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {

constexpr std::size_t rememberedLimit = 25;

std::deque<RememberedReadFailure>& remembered() {
    static auto* list = new std::deque<RememberedReadFailure>();
    return *list;
}

ReadFailureLogger& installedLogger() {
    static auto* logger = new ReadFailureLogger();
    return *logger;
}

void defaultLogger(const std::string& message, const std::exception_ptr& error) {
    if (!error) {
        ui::debugLog(message);
        return;
    }
    const auto* own = errorAs<HvError>(error);
    ui::debugLog(message + " (" + (own != nullptr ? own->toString() : describeError(error)) + ")");
}

bool isQuietCode(const std::exception_ptr& error) {
    return isStatsUnavailable(error) || isMatchStillPlaying(error);
}

}  // namespace

void reportReadFailure(std::string_view context, const std::exception_ptr& error) {
    if (isQuietCode(error)) return;
    if (!markErrorReported(error)) return;
    const std::string summary = describeApiFailure(error);
    auto& list = remembered();
    list.push_back(
        RememberedReadFailure{ui::nowMs(), std::string(context), summary, apiErrorDetailsOf(error)});
    while (list.size() > rememberedLimit) list.pop_front();
    const std::string message = "[read] " + std::string(context) + " failed: " + summary;
    if (const auto& logger = installedLogger()) {
        ui::runGuarded("while logging a failed read", [&] { logger(message, error); });
    } else {
        defaultLogger(message, error);
    }
}

std::vector<RememberedReadFailure> recentReadFailures() {
    const auto& list = remembered();
    return {list.begin(), list.end()};
}

ReadFailureLogger setReadFailureLogger(ReadFailureLogger logger) {
    return std::exchange(installedLogger(), std::move(logger));
}

ReadFailures::ReadFailures() : state_(std::make_shared<State>()) {}

bool ReadFailures::hasFailure(std::string_view key) const {
    return state_->failures.count(std::string(key)) != 0;
}

std::optional<std::string> ReadFailures::summaryOf(std::string_view key) const {
    const auto found = state_->failures.find(std::string(key));
    if (found == state_->failures.end()) return std::nullopt;
    return describeApiFailure(found->second);
}

bool ReadFailures::notCounted(std::string_view key) const {
    return state_->notCountedKeys.count(std::string(key)) != 0;
}

PanelRead ReadFailures::panelRead(const std::vector<std::string>& keys) const {
    for (const auto& key : keys) {
        if (hasFailure(key)) return PanelRead{PanelReadStatus::failed, summaryOf(key)};
    }
    for (const auto& key : keys) {
        if (notCounted(key)) return PanelRead{PanelReadStatus::notCounted, std::nullopt};
    }
    return PanelRead{PanelReadStatus::ready, std::nullopt};
}

void ReadFailures::record(const std::string& key, const std::exception_ptr& error) const {
    if (isQuietCode(error)) {
        state_->notCountedKeys.insert(key);
        return;
    }
    state_->failures[key] = error;
    reportReadFailure(key, error);
}

}  // namespace hv
