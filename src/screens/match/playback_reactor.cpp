#include "src/screens/match/playback_reactor.h"

#include <cmath>
#include <exception>

#include "toolkit/core/debug_log.h"
#include "toolkit/core/scheduler.h"

namespace hv {

bool operator==(const EffectDep& a, const EffectDep& b) {
    if (a.value_.index() != b.value_.index()) return false;
    if (const double* x = std::get_if<double>(&a.value_)) {
        const double y = std::get<double>(b.value_);
        return *x == y || (std::isnan(*x) && std::isnan(y));
    }
    return a.value_ == b.value_;
}

EffectSlots::EffectSlots(std::size_t count) : slots_(count) {}

void EffectSlots::run(std::size_t slot, EffectDeps deps, const std::function<EffectCleanup()>& body) {
    if (slot >= slots_.size()) return;
    Slot& s = slots_[slot];
    if (s.ran && s.deps == deps) return;
    if (EffectCleanup cleanup = std::move(s.cleanup)) {
        s.cleanup = nullptr;
        cleanup();
    }
    s.deps = std::move(deps);
    s.ran = true;
    EffectCleanup next = body ? body() : nullptr;
    slots_[slot].cleanup = std::move(next);
}

void EffectSlots::cleanUpAll() {
    for (Slot& s : slots_) {
        if (EffectCleanup cleanup = std::move(s.cleanup)) {
            s.cleanup = nullptr;
            cleanup();
        }
    }
}

PlaybackReactor::PlaybackReactor(std::function<void()> pass, std::function<void()> publish,
                                 std::size_t effectCount)
    : pass_(std::move(pass)), publish_(std::move(publish)), effects_(effectCount) {}

void PlaybackReactor::markDirty() {
    if (disposed_) return;
    dirty_ = true;
    if (flushing_ || scheduled_) return;
    scheduled_ = true;
    ui::scheduleMicrotask([token = liveness_.token(), this] {
        if (!token.alive()) return;
        scheduled_ = false;
        if (dirty_ && !disposed_) flush();
    });
}

void PlaybackReactor::flush() {
    if (disposed_ || flushing_) return;
    flushing_ = true;
    bool failed = false;
    try {
        for (int pass = 0; pass < kMaxPasses; ++pass) {
            dirty_ = false;
            pass_();
            if (!dirty_ || disposed_) break;
        }
    } catch (const std::exception& e) {
        failed = true;
        ui::debugLog(std::string("[state] match viewer update failed: ") + e.what());
    } catch (...) {
        failed = true;
        ui::debugLog("[state] match viewer update failed");
    }
    flushing_ = false;
    // A failed pass publishes nothing half-derived; the next change flushes again.
    if (failed || disposed_) return;
    try {
        if (publish_) publish_();
    } catch (...) {
        ui::debugLog("[state] match viewer listener failed");
    }
}

void PlaybackReactor::dispose() {
    if (disposed_) return;
    disposed_ = true;
    liveness_.kill();
    effects_.cleanUpAll();
}

}  // namespace hv
