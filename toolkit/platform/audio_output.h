#pragma once
// Playback of short in-memory sounds: initialise the engine, load WAV data under a name, play a
// loaded sound as often as wanted (overlapping plays mix). The Qt implementation lives in the
// ui_audio library (toolkit/platform/audio); tests use FakeAudioOutput.

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/core/future.h"

namespace ui {

class AudioOutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual bool isInitialized() const = 0;
    // Fails with AudioOutputError when there is no usable output device.
    virtual Future<void> initialize() = 0;
    // How long the device stays open after the last sound, in the engine's own unit; an engine
    // without such a setting ignores it.
    virtual void setDeviceIdleTimeout(int value) = 0;
    // Loads a 16-bit PCM WAV file held in memory; the handle plays it.
    virtual Future<int> loadWav(const std::string& name, const std::string& wavBytes) = 0;
    // Starts a loaded sound; throws AudioOutputError when it cannot start.
    virtual void play(int handle) = 0;
};

// An engine for tests: records what it was asked; each step can fail or wait.
class FakeAudioOutput final : public AudioOutput {
public:
    bool isInitialized() const override { return initialized_; }
    Future<void> initialize() override;
    void setDeviceIdleTimeout(int value) override { idleTimeout = value; }
    Future<int> loadWav(const std::string& name, const std::string& wavBytes) override;
    void play(int handle) override;

    // Completes a held initialisation (see holdInitialize).
    void finishInitialize();

    bool holdInitialize = false;
    bool failInitialize = false;
    bool failLoads = false;
    bool failPlays = false;
    std::optional<int> idleTimeout;
    int initializeCalls = 0;
    std::vector<std::string> loadedNames;
    std::map<int, std::string> loaded;  // handle -> WAV bytes
    std::vector<int> played;

private:
    bool initialized_ = false;
    std::optional<Completer<void>> pendingInitialize_;
};

}  // namespace ui
