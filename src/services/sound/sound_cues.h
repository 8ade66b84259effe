#pragma once
// The interface sound cues: each is a few gliding notes (sine, triangle or sawtooth with a short
// attack and an exponential fall), synthesised at 44.1 kHz into 16-bit mono PCM in a WAV container.

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

enum class SoundEffect { tap, select, toggle, navigate, confirm, dismiss, error, clockTick, fillRise, levelUp, klaxo };
inline constexpr std::array<SoundEffect, 11> kSoundEffects = {
    SoundEffect::tap,     SoundEffect::select, SoundEffect::toggle,    SoundEffect::navigate,
    SoundEffect::confirm, SoundEffect::dismiss, SoundEffect::error,    SoundEffect::clockTick,
    SoundEffect::fillRise, SoundEffect::levelUp, SoundEffect::klaxo};
std::string_view soundEffectName(SoundEffect cue);

enum class CueWaveform { sine, triangle, sawtooth };

struct CueNote {
    double offset = 0;    // seconds from the start of the cue
    double duration = 0;  // seconds
    double startHz = 0;
    double endHz = 0;
    CueWaveform waveform = CueWaveform::sine;
    double gain = 0;  // peak amplitude, full scale 1.0
};

inline constexpr int kCueSampleRate = 44100;

const std::vector<CueNote>& cueNotes(SoundEffect cue);
// The largest offset + duration of the notes, in seconds.
double cueLength(const std::vector<CueNote>& notes);
double cueLength(SoundEffect cue);
// At least one sample; each clamped to [-1, 1].
std::vector<float> renderCueSamples(const std::vector<CueNote>& notes);
// A 44-byte WAV header and the samples as 16-bit little-endian PCM.
std::string encodeCueWav(const std::vector<float>& samples);
std::string renderCueWav(SoundEffect cue);
// Renders the cues with the given indices (cue order); runs on a worker.
std::map<int, std::string> renderCueWavs(const std::vector<int>& indices);

}  // namespace hv
