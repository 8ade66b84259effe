#pragma once
// The reactive core of the match viewer's playback controller: one "dirty" mark coalesces every change
// of a turn into a single microtask flush; a flush reruns the controller's pass (derive the value, run
// the effects) until no effect dirtied the state again, at most 50 times, and then publishes once.
// Effects rerun only when their dependency list changed, running the clean-up of their last run first.
//
//   PlaybackReactor reactor([this] { derive(); runEffects(); }, [this] { publishIfChanged(); });
//   reactor.effects().run(0, {EffectDep(matchId)}, [&] { connect(); return [&] { disconnect(); }; });
//   reactor.markDirty();

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/core/liveness.h"

namespace hv {

// One dependency: none, a number (1 equals 1.0, NaN equals NaN), a flag, a text, or an object compared by
// identity (held, so its identity stays valid while compared).
class EffectDep {
public:
    EffectDep() = default;
    EffectDep(double number) : value_(number) {}
    EffectDep(int number) : value_(static_cast<double>(number)) {}
    EffectDep(std::int64_t number) : value_(static_cast<double>(number)) {}
    EffectDep(bool flag) : value_(flag) {}
    EffectDep(std::string text) : value_(std::move(text)) {}
    EffectDep(const char* text) : value_(std::string(text)) {}
    template <class T>
    EffectDep(std::shared_ptr<T> object) : value_(std::shared_ptr<const void>(std::move(object))) {}

    friend bool operator==(const EffectDep& a, const EffectDep& b);

private:
    std::variant<std::monostate, double, bool, std::string, std::shared_ptr<const void>> value_;
};

using EffectDeps = std::vector<EffectDep>;
using EffectCleanup = std::function<void()>;

class EffectSlots {
public:
    explicit EffectSlots(std::size_t count);
    // Runs `body` when the slot never ran or its dependencies changed, after the last run's clean-up.
    void run(std::size_t slot, EffectDeps deps, const std::function<EffectCleanup()>& body);
    // Runs and forgets every clean-up, in slot order.
    void cleanUpAll();

private:
    struct Slot {
        bool ran = false;
        EffectDeps deps;
        EffectCleanup cleanup;
    };
    std::vector<Slot> slots_;
};

class PlaybackReactor {
public:
    static constexpr int kMaxPasses = 50;

    PlaybackReactor(std::function<void()> pass, std::function<void()> publish, std::size_t effectCount = 12);

    EffectSlots& effects() { return effects_; }
    // Marks the state changed and schedules one flush (a mark during a flush makes it run another pass).
    void markDirty();
    // Runs the passes now and publishes; a pass that throws is logged and ends the flush consistently.
    void flush();
    // Stops flushing and runs every effect clean-up.
    void dispose();

    bool disposed() const { return disposed_; }
    bool flushing() const { return flushing_; }

private:
    std::function<void()> pass_;
    std::function<void()> publish_;
    EffectSlots effects_;
    bool dirty_ = false;
    bool flushing_ = false;
    bool scheduled_ = false;
    bool disposed_ = false;
    ui::Liveness liveness_;
};

}  // namespace hv
