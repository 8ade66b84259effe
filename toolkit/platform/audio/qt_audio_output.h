#pragma once
// The audio output on Qt Multimedia: the default output device, 16-bit PCM WAV data held in memory,
// one audio sink per play (sinks end themselves when their sound has played).

#include <memory>

#include "toolkit/platform/audio_output.h"

namespace ui {

std::shared_ptr<AudioOutput> makeQtAudioOutput();

// The PCM part of a WAV file: its format and samples. Throws AudioOutputError for anything but
// uncompressed PCM.
struct WavData {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::string samples;
};
WavData parseWav(const std::string& bytes);

}  // namespace ui
