#pragma once
// The code-push update state: whether the platform's code-push updater works in this installation,
// which patch runs and which runs after the next restart. Published on every change and reported
// to the telemetry queue once per launch. There is no code-push updater on the desktop platforms
// this client ships for, so the platform backend answers "not available" and the state settles at
// `unavailable`.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "src/vantor_updates/vantor_events.h"
#include "src/vantor_updates/vantor_support.h"
#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/stream.h"

namespace hv {

enum class VantorUpdatePhase { unknown, unavailable, idle, restartRequired };
std::string_view updatePhaseName(VantorUpdatePhase phase);

struct VantorUpdateState {
    bool isAvailable = false;
    VantorUpdatePhase phase = VantorUpdatePhase::unknown;
    std::optional<std::int64_t> currentPatch{};
    std::optional<std::int64_t> nextPatch{};
    std::optional<std::string> error{};

    // "VantorUpdateState(<phase>, available: <bool>, current: <n|null>, next: <n|null>)"
    std::string toString() const;
    friend bool operator==(const VantorUpdateState&, const VantorUpdateState&) = default;
};

struct VantorUpdatesOptions {
    std::string reportEventName = "vantor_update";
};

class VantorCodePushBackend {
public:
    virtual ~VantorCodePushBackend() = default;
    virtual ui::Future<bool> isAvailable() = 0;
    virtual ui::Future<std::optional<std::int64_t>> currentPatchNumber() = 0;
    virtual ui::Future<std::optional<std::int64_t>> nextPatchNumber() = 0;
};

// Answers false, none and none.
class UnavailableCodePushBackend final : public VantorCodePushBackend {
public:
    ui::Future<bool> isAvailable() override { return ui::Future<bool>::value(false); }
    ui::Future<std::optional<std::int64_t>> currentPatchNumber() override {
        return ui::Future<std::optional<std::int64_t>>::value(std::nullopt);
    }
    ui::Future<std::optional<std::int64_t>> nextPatchNumber() override {
        return ui::Future<std::optional<std::int64_t>>::value(std::nullopt);
    }
};

// The platform's code-push updater. The first availability question probes it on a worker and the
// answer is kept; patch numbers are read on workers. The desktop platforms have no updater, so the
// probe answers false.
class PlatformCodePushBackend final : public VantorCodePushBackend {
public:
    ui::Future<bool> isAvailable() override;
    ui::Future<std::optional<std::int64_t>> currentPatchNumber() override;
    ui::Future<std::optional<std::int64_t>> nextPatchNumber() override;

private:
    std::optional<ui::Future<bool>> probe_;
};

class VantorUpdates {
public:
    using ReportCallback = std::function<void(const std::string& event, const VantorProperties& properties)>;

    VantorUpdates(VantorUpdatesOptions options, VantorErrorCallback onError, std::shared_ptr<VantorCodePushBackend> backend,
                  ReportCallback report);
    ~VantorUpdates();

    const VantorUpdateState& state() const { return state_; }
    ui::Stream<VantorUpdateState> stream() const { return stream_.stream(); }
    // The check in flight, or a new one.
    ui::Future<VantorUpdateState> check();
    // Once per object: a check, then the launch event when the updater is available.
    ui::Future<void> reportLaunch();
    void dispose();

private:
    ui::Future<VantorUpdateState> runCheck();
    void publish(VantorUpdateState next);

    VantorUpdatesOptions options_;
    VantorErrorCallback onError_;
    std::shared_ptr<VantorCodePushBackend> backend_;
    ReportCallback report_;
    VantorUpdateState state_{};
    ui::StreamController<VantorUpdateState> stream_ = ui::StreamController<VantorUpdateState>::broadcastController();
    std::optional<ui::Future<VantorUpdateState>> inFlight_;
    bool launchReported_ = false;
    ui::Liveness alive_;
};

}  // namespace hv
