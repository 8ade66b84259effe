#include "src/vantor_updates/vantor_updates_state.h"

#include "toolkit/core/guard.h"
#include "toolkit/core/worker.h"

namespace hv {

namespace {
std::string numberOrNull(const std::optional<std::int64_t>& n) {
    return n ? std::to_string(*n) : "null";
}
}  // namespace

std::string_view updatePhaseName(VantorUpdatePhase phase) {
    switch (phase) {
    case VantorUpdatePhase::unknown:
        return "unknown";
    case VantorUpdatePhase::unavailable:
        return "unavailable";
    case VantorUpdatePhase::idle:
        return "idle";
    case VantorUpdatePhase::restartRequired:
        return "restartRequired";
    }
    return "unknown";
}

std::string VantorUpdateState::toString() const {
    return "VantorUpdateState(" + std::string(updatePhaseName(phase)) + ", available: " +
           (isAvailable ? "true" : "false") + ", current: " + numberOrNull(currentPatch) +
           ", next: " + numberOrNull(nextPatch) + ")";
}

ui::Future<bool> PlatformCodePushBackend::isAvailable() {
    if (!probe_) {
        // No code-push updater exists for the desktop platforms; the probe reports that.
        probe_ = ui::runOnWorker([] { return false; }).catchError([](std::exception_ptr) { return false; });
    }
    return *probe_;
}

ui::Future<std::optional<std::int64_t>> PlatformCodePushBackend::currentPatchNumber() {
    return isAvailable().then([](bool) { return std::optional<std::int64_t>(); });
}

ui::Future<std::optional<std::int64_t>> PlatformCodePushBackend::nextPatchNumber() {
    return isAvailable().then([](bool) { return std::optional<std::int64_t>(); });
}

VantorUpdates::VantorUpdates(VantorUpdatesOptions options, VantorErrorCallback onError,
                             std::shared_ptr<VantorCodePushBackend> backend, ReportCallback report)
    : options_(std::move(options)), onError_(std::move(onError)), backend_(std::move(backend)), report_(std::move(report)) {}

VantorUpdates::~VantorUpdates() = default;

void VantorUpdates::publish(VantorUpdateState next) {
    if (next == state_) return;
    state_ = std::move(next);
    if (stream_.hasListener() && !stream_.isClosed()) stream_.add(state_);
}

ui::Future<VantorUpdateState> VantorUpdates::check() {
    if (inFlight_) return *inFlight_;
    auto running = runCheck();
    inFlight_ = running;
    running.onComplete([this, token = alive_.token(), running](const ui::Future<VantorUpdateState>&) {
        if (token && inFlight_ && *inFlight_ == running) inFlight_.reset();
    });
    return running;
}

ui::Future<VantorUpdateState> VantorUpdates::runCheck() {
    auto token = alive_.token();
    std::exception_ptr failure;
    try {
        auto asking = backend_->isAvailable();
        const bool available = co_await asking;
        if (!token) co_return VantorUpdateState{};
        if (!available) {
            VantorUpdateState next = state_;
            next.isAvailable = false;
            next.phase = VantorUpdatePhase::unavailable;
            publish(std::move(next));
            co_return state_;
        }
        auto current = backend_->currentPatchNumber();
        auto nextPatch = backend_->nextPatchNumber();
        const auto currentNumber = co_await current;
        const auto nextNumber = co_await nextPatch;
        if (!token) co_return VantorUpdateState{};
        VantorUpdatePhase phase = state_.phase;
        if (phase == VantorUpdatePhase::unknown || phase == VantorUpdatePhase::unavailable) {
            phase = currentNumber == nextNumber ? VantorUpdatePhase::idle : VantorUpdatePhase::restartRequired;
        }
        VantorUpdateState next = state_;
        next.isAvailable = true;
        next.phase = phase;
        next.currentPatch = currentNumber;
        next.nextPatch = nextNumber;
        publish(std::move(next));
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token) co_return VantorUpdateState{};
    if (failure) {
        reportError(onError_, failure);
        VantorUpdateState next = state_;
        next.error = ui::describeException(failure);
        publish(std::move(next));
    }
    co_return state_;
}

ui::Future<void> VantorUpdates::reportLaunch() {
    if (launchReported_) co_return;
    launchReported_ = true;
    auto token = alive_.token();
    auto checking = check();
    const VantorUpdateState result = co_await checking;
    if (!token || !result.isAvailable || !report_) co_return;
    try {
        VantorProperties properties{{"stage", std::string("launch")}};
        if (result.currentPatch) properties.emplace_back("patch", *result.currentPatch);
        if (result.nextPatch) properties.emplace_back("next_patch", *result.nextPatch);
        report_(options_.reportEventName, properties);
    } catch (...) {
        reportError(onError_, std::current_exception());
    }
}

void VantorUpdates::dispose() {
    report_ = nullptr;
    stream_.close().ignore();
}

}  // namespace hv
