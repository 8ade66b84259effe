#include "src/services/sound/sound_effects.h"

#include <cmath>

#include "src/state/preferences_store.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/worker.h"
#include "toolkit/platform/audio/qt_audio_output.h"

namespace hv {

namespace {
constexpr std::int64_t kSpacingMs = 24;
constexpr int kMaxActive = 10;
constexpr std::int64_t kLateStartMs = 301;
constexpr int kDeviceIdleTimeout = 1600;
}  // namespace

ui::Future<void> ensureSoundLibrary() {
    return ui::Future<void>::value();
}

SoundEffects::SoundEffects() : SoundEffects(Options{}) {}

SoundEffects::SoundEffects(Options options) : options_(std::move(options)) {
    if (!options_.output) options_.output = ui::makeQtAudioOutput();
}

SoundEffects::~SoundEffects() {
    if (removePreferencesListener_) removePreferencesListener_();
}

SoundEffects& SoundEffects::instance() {
    static auto* service = new SoundEffects();
    return *service;
}

void playSoundEffect(SoundEffect cue) {
    SoundEffects::instance().play(cue);
}

void SoundEffects::disable(std::exception_ptr error) {
    disabled_ = true;
    ui::debugLog("[sound] disabled: " + ui::describeException(error));
}

void SoundEffects::hookPreferences() {
    if (preferencesHooked_) return;
    preferencesHooked_ = true;
    try {
        PreferencesStore& preferences =
            options_.preferences != nullptr ? *options_.preferences : PreferencesStore::instance();
        enabled_ = preferences.current().soundEffectsEnabled;
        removePreferencesListener_ = preferences.addListener([this, token = alive_.token()](const SitePreferences& p) {
            if (token) enabled_ = p.soundEffectsEnabled;
        });
        PreferencesStore* store = &preferences;
        // A store that has already loaded counts as ready now, so the first cue is not lost.
        if (preferences.ready().isComplete()) preferencesReady_ = true;
        preferences.ready().onComplete([this, token = alive_.token(), store](const ui::Future<void>& done) {
            done.ignore();
            if (!token) return;
            preferencesReady_ = true;
            enabled_ = store->current().soundEffectsEnabled;
        });
    } catch (...) {
        ui::debugLog("[sound] preferences unavailable: " + ui::describeException(std::current_exception()));
    }
}

void SoundEffects::play(SoundEffect cue) {
    try {
        hookPreferences();
        if (!enabled_ || !preferencesReady_ || disabled_) return;
        const std::int64_t now = ui::nowMs();
        if (now - lastPlayed_ < kSpacingMs || active_ >= kMaxActive) return;
        lastPlayed_ = now;
        ++active_;
        if (isLoaded(cue)) {
            start(cue);
            return;
        }
        warmUp().onComplete([this, token = alive_.token(), cue, now](const ui::Future<void>&) {
            if (!token) return;
            if (isLoaded(cue) && !disabled_ && ui::nowMs() - now < kLateStartMs) {
                start(cue);
            } else {
                release();
            }
        });
    } catch (...) {
        ui::debugLog("[sound] " + ui::describeException(std::current_exception()));
    }
}

void SoundEffects::start(SoundEffect cue) {
    try {
        options_.output->play(handles_.at(cue));
    } catch (...) {
        release();
        return;
    }
    const auto slot = ui::milliseconds(static_cast<std::int64_t>(std::ceil(cueLength(cue) * 1000)) + 50);
    ui::startTimer(slot, [this, token = alive_.token()] {
        if (token) release();
    });
}

void SoundEffects::release() {
    active_ = std::max(0, active_ - 1);
}

ui::Future<void> SoundEffects::backendReady() {
    if (backendReady_) return *backendReady_;
    auto output = options_.output;
    backendReady_ = ensureSoundLibrary().then([output] {
        output->setDeviceIdleTimeout(kDeviceIdleTimeout);
        return output->isInitialized() ? ui::Future<void>::value() : output->initialize();
    });
    return *backendReady_;
}

const std::string& SoundEffects::wavOf(SoundEffect cue) {
    auto found = wavs_.find(cue);
    if (found == wavs_.end()) found = wavs_.emplace(cue, renderCueWav(cue)).first;
    return found->second;
}

ui::Future<void> SoundEffects::loadCue(SoundEffect cue) {
    if (isLoaded(cue)) return ui::Future<void>::value();
    const auto running = loading_.find(cue);
    if (running != loading_.end()) return running->second;
    auto task = [](SoundEffects* self, ui::LivenessToken token, SoundEffect which) -> ui::Future<void> {
        try {
            auto ready = self->backendReady();
            co_await ready;
            if (!token) co_return;
            const std::string name = "hv-sound-" + std::string(soundEffectName(which)) + ".wav";
            auto loading = self->options_.output->loadWav(name, self->wavOf(which));
            const int handle = co_await loading;
            if (!token) co_return;
            self->handles_[which] = handle;
        } catch (...) {
            if (token) self->disable(std::current_exception());
        }
    }(this, alive_.token(), cue);
    loading_.emplace(cue, task);
    return task;
}

ui::Future<void> SoundEffects::warmUp() {
    if (!warmUp_) warmUp_ = runWarmUp();
    return *warmUp_;
}

ui::Future<void> SoundEffects::runWarmUp() {
    auto token = alive_.token();
    std::vector<int> missing;
    for (std::size_t i = 0; i < kSoundEffects.size(); ++i) {
        if (wavs_.count(kSoundEffects[i]) == 0) missing.push_back(int(i));
    }
    ui::Future<void> rendering = ui::Future<void>::value();
    if (!missing.empty()) {
        rendering = ui::runOnWorker([missing] { return renderCueWavs(missing); })
                        .then([this, token](const std::map<int, std::string>& rendered) {
                            if (!token) return;
                            for (const auto& [index, wav] : rendered) {
                                wavs_.try_emplace(kSoundEffects[std::size_t(index)], wav);
                            }
                        })
                        .catchError([](std::exception_ptr error) {
                            ui::debugLog("[sound] cue isolate failed: " + ui::describeException(error));
                        });
    }
    try {
        auto ready = backendReady();
        co_await ready;
        if (!token) co_return;
        co_await rendering;
        if (!token) co_return;
        for (const SoundEffect cue : kSoundEffects) {
            auto loading = loadCue(cue);
            co_await loading;
            if (!token || disabled_) co_return;
        }
    } catch (...) {
        if (!token) co_return;
        if (!disabled_) disable(std::current_exception());
        // Keep the rendering's outcome observed even when the backend failed first.
        rendering.ignore();
    }
}

}  // namespace hv
