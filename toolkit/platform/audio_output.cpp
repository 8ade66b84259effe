#include "toolkit/platform/audio_output.h"

namespace ui {

Future<void> FakeAudioOutput::initialize() {
    ++initializeCalls;
    if (failInitialize) return Future<void>::error(AudioOutputError("no audio output device"));
    if (holdInitialize) {
        pendingInitialize_.emplace();
        return pendingInitialize_->future();
    }
    initialized_ = true;
    return Future<void>::value();
}

void FakeAudioOutput::finishInitialize() {
    if (!pendingInitialize_) return;
    initialized_ = true;
    pendingInitialize_->complete();
    pendingInitialize_.reset();
}

Future<int> FakeAudioOutput::loadWav(const std::string& name, const std::string& wavBytes) {
    if (failLoads) return Future<int>::error(AudioOutputError("cannot load " + name));
    loadedNames.push_back(name);
    const int handle = static_cast<int>(loaded.size()) + 1;
    loaded[handle] = wavBytes;
    return Future<int>::value(handle);
}

void FakeAudioOutput::play(int handle) {
    if (failPlays) throw AudioOutputError("cannot play");
    played.push_back(handle);
}

}  // namespace ui
