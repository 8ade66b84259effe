#include "src/services/sound/sound_cues.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace hv {

namespace {

using W = CueWaveform;

const std::map<SoundEffect, std::vector<CueNote>>& table() {
    static const std::map<SoundEffect, std::vector<CueNote>> notes = {
        {SoundEffect::tap, {{0, 0.052, 1120, 720, W::sine, 0.04}, {0, 0.034, 1660, 1320, W::sine, 0.012}}},
        {SoundEffect::select, {{0, 0.049, 560, 720, W::sine, 0.032}, {0.029, 0.061, 900, 1180, W::sine, 0.038}}},
        {SoundEffect::toggle, {{0, 0.036, 620, 700, W::triangle, 0.03}, {0.027, 0.043, 1020, 1160, W::sine, 0.034}}},
        {SoundEffect::navigate, {{0, 0.118, 300, 980, W::sine, 0.034}, {0.035, 0.083, 1180, 1680, W::sine, 0.012}}},
        {SoundEffect::confirm,
         {{0, 0.071, 620, 680, W::sine, 0.027}, {0.044, 0.075, 880, 960, W::sine, 0.031},
          {0.088, 0.082, 1240, 1360, W::triangle, 0.028}}},
        {SoundEffect::dismiss, {{0, 0.085, 980, 360, W::sine, 0.037}, {0, 0.047, 1480, 820, W::sine, 0.01}}},
        {SoundEffect::error,
         {{0, 0.083, 220, 174, W::triangle, 0.031}, {0.064, 0.096, 190, 142, W::triangle, 0.034},
          {0, 0.054, 510, 430, W::triangle, 0.01}}},
        {SoundEffect::clockTick, {{0, 0.045, 1900, 1500, W::triangle, 0.03}}},
        {SoundEffect::fillRise, {{0, 0.42, 330, 880, W::sine, 0.03}, {0.04, 0.38, 660, 1760, W::sine, 0.009}}},
        {SoundEffect::levelUp,
         {{0, 0.23, 784, 784, W::triangle, 0.03}, {0.065, 0.25, 988, 988, W::triangle, 0.03},
          {0.13, 0.33, 1319, 1319, W::sine, 0.036}}},
        {SoundEffect::klaxo,
         {{0, 0.62, 196, 190, W::sawtooth, 0.022}, {0, 0.62, 247, 240, W::sawtooth, 0.016},
          {0, 0.62, 392, 380, W::triangle, 0.012}}},
    };
    return notes;
}

double envelope(const CueNote& note, double t) {
    if (t < 0 || t >= note.duration) return 0;
    const double attack = std::min(0.22 * note.duration, 0.008);
    if (t < attack) return (note.gain - 0.0001) * t / attack + 0.0001;
    if (note.duration - attack <= 0) return note.gain;
    const double x = (t - attack) / (note.duration - attack);
    return note.gain * std::pow(0.0001 / note.gain, x);
}

double wave(CueWaveform waveform, double phase) {
    constexpr double twoPi = 2 * std::numbers::pi;
    switch (waveform) {
    case CueWaveform::sine:
        return std::sin(phase);
    case CueWaveform::triangle:
        return std::asin(std::sin(phase)) * 2 / std::numbers::pi;
    case CueWaveform::sawtooth:
        return 2 * (phase / twoPi - std::floor(phase / twoPi + 0.5));
    }
    return 0;
}

void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string_view soundEffectName(SoundEffect cue) {
    static constexpr std::array<std::string_view, 11> names = {"tap",     "select",   "toggle",  "navigate",
                                                               "confirm", "dismiss",  "error",   "clockTick",
                                                               "fillRise", "levelUp", "klaxo"};
    return names[static_cast<std::size_t>(cue)];
}

const std::vector<CueNote>& cueNotes(SoundEffect cue) {
    return table().at(cue);
}

double cueLength(const std::vector<CueNote>& notes) {
    double length = 0;
    for (const auto& note : notes) length = std::max(length, note.offset + note.duration);
    return length;
}

double cueLength(SoundEffect cue) {
    return cueLength(cueNotes(cue));
}

std::vector<float> renderCueSamples(const std::vector<CueNote>& notes) {
    const auto count = static_cast<std::size_t>(std::max(1.0, std::ceil(cueLength(notes) * kCueSampleRate)));
    std::vector<double> buffer(count, 0.0);
    constexpr double twoPi = 2 * std::numbers::pi;
    for (const auto& note : notes) {
        const auto start = static_cast<std::int64_t>(std::llround(note.offset * kCueSampleRate));
        const auto length = static_cast<std::int64_t>(std::llround(note.duration * kCueSampleRate));
        double phase = 0;
        for (std::int64_t i = 0; i < length && start + i < std::int64_t(count); ++i) {
            if (start + i < 0) continue;
            const double t = double(i) / kCueSampleRate;
            buffer[std::size_t(start + i)] += wave(note.waveform, phase) * envelope(note, t);
            const double progress = note.duration > 0 ? std::clamp(t / note.duration, 0.0, 1.0) : 1.0;
            const double frequency = note.startHz * std::pow(note.endHz / note.startHz, progress);
            phase += frequency * twoPi / kCueSampleRate;
            if (phase > twoPi) phase -= twoPi;
        }
    }
    std::vector<float> samples(count);
    std::transform(buffer.begin(), buffer.end(), samples.begin(),
                   [](double v) { return static_cast<float>(std::clamp(v, -1.0, 1.0)); });
    return samples;
}

std::string encodeCueWav(const std::vector<float>& samples) {
    const auto dataLength = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataLength);
    out += "RIFF";
    putLe(out, 36 + dataLength, 4);
    out += "WAVE";
    out += "fmt ";
    putLe(out, 16, 4);
    putLe(out, 1, 2);  // PCM
    putLe(out, 1, 2);  // mono
    putLe(out, kCueSampleRate, 4);
    putLe(out, kCueSampleRate * 2, 4);
    putLe(out, 2, 2);
    putLe(out, 16, 2);
    out += "data";
    putLe(out, dataLength, 4);
    for (const float sample : samples) {
        const long value = std::clamp<long>(std::lround(double(sample) * 32767), -32768, 32767);
        putLe(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(value))), 2);
    }
    return out;
}

std::string renderCueWav(SoundEffect cue) {
    return encodeCueWav(renderCueSamples(cueNotes(cue)));
}

std::map<int, std::string> renderCueWavs(const std::vector<int>& indices) {
    std::map<int, std::string> out;
    for (const int index : indices) {
        if (index < 0 || index >= int(kSoundEffects.size())) continue;
        out[index] = renderCueWav(kSoundEffects[std::size_t(index)]);
    }
    return out;
}

}  // namespace hv
