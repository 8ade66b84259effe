#include "src/shell/boot/boot_sequence.h"

#include <cmath>
#include <cstdio>
#include <regex>

#include "src/config/key_value_store.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"

namespace hv {

BootStep BootStep::sync(std::string name, std::function<void()> run) {
    return BootStep{.name = std::move(name), .kind = BootStepKind::sync, .run = std::move(run)};
}

BootStep BootStep::unguarded(std::string name, std::function<void()> run) {
    return BootStep{
        .name = std::move(name), .kind = BootStepKind::sync, .guarded = false, .run = std::move(run)};
}

BootStep BootStep::awaited(std::string name, std::function<ui::Future<void>()> start) {
    return BootStep{.name = std::move(name), .kind = BootStepKind::awaited, .start = std::move(start)};
}

BootStep BootStep::leftRunning(std::string name, std::function<ui::Future<void>()> start) {
    return BootStep{.name = std::move(name), .kind = BootStepKind::leftRunning, .start = std::move(start)};
}

BootStep BootStep::bounded(std::string name, ui::Duration limit, std::function<ui::Future<void>()> start) {
    return BootStep{
        .name = std::move(name), .kind = BootStepKind::bounded, .start = std::move(start), .limit = limit};
}

void reportBootFailure(std::string_view stepName, const std::exception_ptr& error) {
    ui::reportException("while booting (" + std::string(stepName) + ")", error);
}

void runSyncBootGuard(std::string_view stepName, const std::function<void()>& run) {
    try {
        if (run) run();
    } catch (...) {
        reportBootFailure(stepName, std::current_exception());
    }
}

ui::Future<void> runAsyncBootGuard(std::string name, std::function<ui::Future<void>()> start) {
    std::exception_ptr failure;
    try {
        if (start) {
            auto task = start();
            co_await task;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) reportBootFailure(name, failure);
}

namespace {

void logStep(const std::string& name, ui::Duration took, std::string_view note) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(took.count()) / 1000.0);
    ui::debugLog("[boot] " + name + " " + text + " ms" + std::string(note));
}

}  // namespace

ui::Future<void> runBootSteps(std::vector<BootStep> steps) {
    ui::Scheduler& scheduler = ui::Scheduler::instance();
    for (BootStep& step : steps) {
        const ui::Duration began = scheduler.monotonicNow();
        std::string note;
        switch (step.kind) {
            case BootStepKind::sync:
                // An unguarded step has no guard of its own, but the boot must still go on.
                runSyncBootGuard(step.name, step.run);
                break;
            case BootStepKind::awaited: {
                auto done = runAsyncBootGuard(step.name, step.start);
                co_await done;
                break;
            }
            case BootStepKind::leftRunning:
                runAsyncBootGuard(step.name, step.start).ignore();
                note = " (left running)";
                break;
            case BootStepKind::bounded: {
                auto task = runAsyncBootGuard(step.name, step.start);
                auto raced = ui::withTimeout<bool>(task.then([] { return false; }), step.limit,
                                                   [] { return ui::Future<bool>::value(true); });
                const bool timedOut = co_await raced;
                if (timedOut)
                    note = " (still running after " + std::to_string(ui::inMilliseconds(step.limit)) + " ms)";
                break;
            }
        }
        logStep(step.name, scheduler.monotonicNow() - began, note);
    }
}

double parseLenientNumber(std::optional<std::string_view> text) {
    if (!text || text->empty()) return 0;
    const std::string value(*text);
    static const std::regex prefixed("^0([xXoObB])([0-9a-fA-F]+)$");
    static const std::regex decimal(R"(^[+-]?(Infinity|(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?)$)");
    std::smatch match;
    if (std::regex_match(value, match, prefixed)) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(match[1].str()[0])));
        const int base = letter == 'x' ? 16 : letter == 'o' ? 8 : 2;
        double result = 0;
        for (char ch : match[2].str()) {
            const int digit = std::isdigit(static_cast<unsigned char>(ch))
                                  ? ch - '0'
                                  : std::tolower(static_cast<unsigned char>(ch)) - 'a' + 10;
            if (digit >= base) return std::nan("");
            result = result * base + digit;
        }
        return result;
    }
    if (std::regex_match(value, decimal)) {
        const bool negative = value.front() == '-';
        if (value.find("Infinity") != std::string::npos) return negative ? -INFINITY : INFINITY;
        return std::strtod(value.c_str(), nullptr);
    }
    return std::nan("");
}

bool decideBootSplash(KeyValueStore& store, std::int64_t nowMs) {
    bool play = true;
    try {
        const double shownAt = parseLenientNumber(store.readSync(std::string(kBootSplashLastShownKey)));
        const double now = static_cast<double>(nowMs);
        play = !(std::isfinite(shownAt) && shownAt > 0 && shownAt <= now &&
                 now - shownAt < static_cast<double>(kBootSplashCooldownMs));
    } catch (...) {
        return true;
    }
    if (play) {
        try {
            store.write(std::string(kBootSplashLastShownKey), std::to_string(nowMs)).ignore();
        } catch (...) {
        }
    }
    return play;
}

}  // namespace hv
