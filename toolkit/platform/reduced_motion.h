#pragma once
// The user's wish for less motion (animations shortened or skipped). Qt 6.4 reports no such desktop
// setting, so it is the client's own stored preference, which an environment switch overrides:
// HV_REDUCED_MOTION=1 (or true, yes, on) forces it on, HV_REDUCED_MOTION=0 (false, no, off) forces it
// off; any other value is ignored.
//
//   ui::reducedMotion().bindStore(preferences, "hv.accessibility.reducedMotion");
//   ui::reducedMotion().setPreferred(true);           // stored, and listeners are told
//   bool still = ui::reducedMotion().enabled();       // the host window gives it to MediaQuery
//
// The host window follows it into the media data's disableAnimations.

#include <memory>
#include <optional>
#include <string>

#include "toolkit/core/listenable.h"

namespace ui {

class KeyValueFile;

class ReducedMotion {
public:
    // `environmentSwitch`: the parsed switch (the process's own by default).
    explicit ReducedMotion(std::optional<bool> environmentSwitch = switchFromEnvironment());

    // The switch when set, else the stored preference.
    bool enabled() const { return enabled_.value(); }
    bool preferred() const { return preferred_; }
    void setPreferred(bool preferred);
    // Notifies when enabled() changes.
    Listenable& enabledNotifier() { return enabled_; }

    // Reads the preference from `file` (a loaded file; absent or not a boolean: off) and writes it
    // there on every change.
    void bindStore(std::shared_ptr<KeyValueFile> file, std::string key);

    // "1", "true", "yes", "on" -> true; "0", "false", "no", "off" -> false (any case); else none.
    static std::optional<bool> parseSwitch(const char* text);
    static std::optional<bool> switchFromEnvironment();

private:
    void update();

    std::optional<bool> switch_;
    bool preferred_ = false;
    ValueNotifier<bool> enabled_{false};
    std::shared_ptr<KeyValueFile> file_;
    std::string key_;
};

// The process-wide setting, created on first use.
ReducedMotion& reducedMotion();

}  // namespace ui
