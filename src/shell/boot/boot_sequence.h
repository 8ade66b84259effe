#pragma once
// The boot sequence: named steps run strictly in order, each inside a guard that reports a failure to
// the toolkit's error reporter (context "while booting (<name>)") and carries on, so that nothing in
// the boot can stop the start. A step is synchronous, or asynchronous and then awaited, left running,
// or awaited for at most a time limit (the step keeps running in the background after it).
// Every step logs one line with its name and duration ("[boot] storage 3.1 ms").
//
//   std::vector<BootStep> steps{
//       BootStep::awaited("storage", [] { return HvStorage::warmUp(); }),
//       BootStep::sync("vantor", [] { startVantor(); }),
//       BootStep::bounded("localization", ui::milliseconds(2500), runLocalization),
//   };
//   co_await runBootSteps(steps);
//
// The boot-splash decision: the animated splash plays unless it was chosen less than three minutes ago
// ("hv.bootSplash.lastShownAt").

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/scheduler.h"

namespace hv {

class KeyValueStore;

enum class BootStepKind { sync, awaited, leftRunning, bounded };

struct BootStep {
    std::string name;
    BootStepKind kind = BootStepKind::sync;
    // Unguarded steps are small installs with nothing to report; a failure of one is still reported.
    bool guarded = true;
    std::function<void()> run = nullptr;                // sync steps
    std::function<ui::Future<void>()> start = nullptr;  // the asynchronous kinds
    ui::Duration limit{0};                              // bounded steps

    static BootStep sync(std::string name, std::function<void()> run);
    static BootStep unguarded(std::string name, std::function<void()> run);
    static BootStep awaited(std::string name, std::function<ui::Future<void>()> start);
    static BootStep leftRunning(std::string name, std::function<ui::Future<void>()> start);
    static BootStep bounded(std::string name, ui::Duration limit, std::function<ui::Future<void>()> start);
};

// Hands a boot failure to the toolkit's error reporter with the context "while booting (<name>)".
void reportBootFailure(std::string_view stepName, const std::exception_ptr& error);
// Runs `run`; a failure is reported and swallowed.
void runSyncBootGuard(std::string_view stepName, const std::function<void()>& run);
// Awaits `start()`; a failure (thrown or a failed task) is reported; the task always completes normally.
ui::Future<void> runAsyncBootGuard(std::string name, std::function<ui::Future<void>()> start);

// Runs the steps in order. Completes once the last step has run (steps left running, and a bounded step
// past its limit, go on in the background).
ui::Future<void> runBootSteps(std::vector<BootStep> steps);

// The lenient number reading of the stored splash time: absent or empty is 0; "0x", "0o", "0b" integers;
// decimal numbers with an optional sign and exponent and "Infinity"; anything else is NaN.
double parseLenientNumber(std::optional<std::string_view> text);

inline constexpr std::string_view kBootSplashLastShownKey = "hv.bootSplash.lastShownAt";
inline constexpr std::int64_t kBootSplashCooldownMs = 180'000;

// Whether the animated boot splash plays now (wall-clock milliseconds). When it does, the time is
// written to the store without waiting (a failed write is ignored). Never fails: any error plays it.
bool decideBootSplash(KeyValueStore& store, std::int64_t nowMs);

}  // namespace hv
