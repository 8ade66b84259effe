#pragma once
// The service behind the interface sound cues: renders every cue once (off the UI thread), loads the
// WAV data into the audio output and plays cues on request. Playback follows the preference
// "soundEffectsEnabled", is spaced at least 24 ms apart with at most 10 cues sounding at once, and
// turns itself off for the rest of the process when the audio output fails (no output device, for
// one).
//
//   hv::playSoundEffect(hv::SoundEffect::confirm);

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/services/sound/sound_cues.h"
#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/listenable.h"
#include "toolkit/platform/audio_output.h"

namespace hv {

class PreferencesStore;

class SoundEffects {
public:
    struct Options {
        // The audio output; the Qt output when null.
        std::shared_ptr<ui::AudioOutput> output{};
        // The preferences followed; PreferencesStore::instance() when null.
        PreferencesStore* preferences = nullptr;
    };

    SoundEffects();
    explicit SoundEffects(Options options);
    ~SoundEffects();
    SoundEffects(const SoundEffects&) = delete;
    SoundEffects& operator=(const SoundEffects&) = delete;

    // The process-wide service, created on first use.
    static SoundEffects& instance();

    // Plays the cue when allowed; never fails.
    void play(SoundEffect cue);
    // Renders, loads and prepares every cue; the same task for every call; never fails.
    ui::Future<void> warmUp();

    bool enabled() const { return enabled_; }
    bool disabled() const { return disabled_; }
    int activeCount() const { return active_; }
    bool isLoaded(SoundEffect cue) const { return handles_.count(cue) != 0; }

private:
    void hookPreferences();
    ui::Future<void> backendReady();
    ui::Future<void> loadCue(SoundEffect cue);
    ui::Future<void> runWarmUp();
    const std::string& wavOf(SoundEffect cue);
    void start(SoundEffect cue);
    void release();
    void disable(std::exception_ptr error);

    Options options_;
    bool enabled_ = true;
    bool preferencesReady_ = false;
    bool preferencesHooked_ = false;
    bool disabled_ = false;
    std::int64_t lastPlayed_ = std::numeric_limits<std::int64_t>::min() / 2;
    int active_ = 0;
    std::optional<ui::Future<void>> warmUp_;
    std::optional<ui::Future<void>> backendReady_;
    std::map<SoundEffect, int> handles_;
    std::map<SoundEffect, ui::Future<void>> loading_;
    std::map<SoundEffect, std::string> wavs_;
    ui::Remover removePreferencesListener_;
    ui::Liveness alive_;
};

// SoundEffects::instance().play(cue).
void playSoundEffect(SoundEffect cue);
// Makes the audio engine's native library available; nothing to do on the desktop.
ui::Future<void> ensureSoundLibrary();

}  // namespace hv
