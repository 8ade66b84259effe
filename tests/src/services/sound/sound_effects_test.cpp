// The sound cues: synthesised WAV headers and lengths, and the service over a fake audio output on
// fake time (spacing, the slot cap and release, preferences, late starts, engine failures).

#include "src/services/sound/sound_effects.h"

#include <gtest/gtest.h>

#include <cstring>

#include "src/state/preferences_store.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/audio/qt_audio_output.h"

namespace hv {
namespace {

std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}
std::uint16_t le16(const std::string& bytes, std::size_t at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8));
}

TEST(SoundCues, WavHeadersAndLengths) {
    struct Case {
        SoundEffect cue;
        std::uint32_t samples;
    };
    const Case cases[] = {{SoundEffect::klaxo, 27342}, {SoundEffect::fillRise, 18522}, {SoundEffect::tap, 2294},
                          {SoundEffect::confirm, 7497}, {SoundEffect::levelUp, 20286}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(soundEffectName(c.cue)));
        const std::string wav = renderCueWav(c.cue);
        ASSERT_EQ(wav.size(), 44 + 2 * c.samples);
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(le32(wav, 4), 36 + 2 * c.samples);
        EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(le32(wav, 16), 16u);
        EXPECT_EQ(le16(wav, 20), 1);  // PCM
        EXPECT_EQ(le16(wav, 22), 1);  // mono
        EXPECT_EQ(le32(wav, 24), 44100u);
        EXPECT_EQ(le32(wav, 28), 88200u);
        EXPECT_EQ(le16(wav, 32), 2);
        EXPECT_EQ(le16(wav, 34), 16);
        EXPECT_EQ(wav.substr(36, 4), "data");
        EXPECT_EQ(le32(wav, 40), 2 * c.samples);
        // Quiet interface sounds: never louder than the sum of the note gains.
        double gains = 0;
        for (const auto& note : cueNotes(c.cue)) gains += note.gain;
        int peak = 0;
        for (std::size_t at = 44; at < wav.size(); at += 2) {
            peak = std::max(peak, std::abs(int(static_cast<std::int16_t>(le16(wav, at)))));
        }
        EXPECT_GT(peak, 0);
        EXPECT_LE(peak, int(std::ceil(gains * 32767)));
        const ui::WavData parsed = ui::parseWav(wav);
        EXPECT_EQ(parsed.samples.size(), 2 * c.samples);
        EXPECT_EQ(parsed.sampleRate, 44100);
    }
    EXPECT_DOUBLE_EQ(cueLength(SoundEffect::klaxo), 0.62);
    EXPECT_EQ(renderCueSamples({{0, 0.00001, 440, 440, CueWaveform::sine, 0.5}}).size(), 1u);
    EXPECT_EQ(renderCueSamples({}).size(), 1u);
    EXPECT_EQ(renderCueWavs({0, 10, 42}).size(), 2u);
}

TEST(SoundCues, SamplesFollowTheEnvelopeAndWaveforms) {
    const std::vector<float> sine = renderCueSamples({{0, 0.1, 441, 441, CueWaveform::sine, 0.5}});
    EXPECT_EQ(sine[0], 0.0f);
    // Near the peak of the attack (0.008 s in): amplitude close to the gain.
    float peak = 0;
    for (std::size_t i = 300; i < 400; ++i) peak = std::max(peak, std::abs(sine[i]));
    EXPECT_NEAR(peak, 0.5, 0.05);
    // At the end the envelope has fallen to almost nothing.
    EXPECT_LT(std::abs(sine.back()), 0.001);
    const std::vector<float> saw = renderCueSamples({{0, 0.05, 100, 100, CueWaveform::sawtooth, 2.0}});
    for (const float s : saw) ASSERT_LE(std::abs(s), 1.0f);  // clamped
}

class SoundEffectsTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    MemoryKeyValueStore storage;
    std::shared_ptr<ui::FakeAudioOutput> output = std::make_shared<ui::FakeAudioOutput>();
    std::unique_ptr<PreferencesStore> preferences;
    std::unique_ptr<SoundEffects> sound;

    void make(bool soundOn = true, bool synchronous = true) {
        storage.values[kPreferencesKey] = soundOn ? "{}" : R"({"soundEffectsEnabled":false})";
        preferences = std::make_unique<PreferencesStore>(PreferencesStore::Options{&storage, synchronous});
        sound = std::make_unique<SoundEffects>(SoundEffects::Options{output, preferences.get()});
    }
    void warm() {
        auto ready = sound->warmUp();
        clock.drainWorkers();
        clock.flushMicrotasks();
        ASSERT_TRUE(ready.isComplete());
    }
};

TEST_F(SoundEffectsTest, WarmUpLoadsEveryCueUnderItsName) {
    make();
    warm();
    EXPECT_EQ(output->loadedNames.size(), kSoundEffects.size());
    EXPECT_EQ(output->loadedNames.front(), "hv-sound-tap.wav");
    EXPECT_EQ(output->loadedNames.back(), "hv-sound-klaxo.wav");
    EXPECT_EQ(output->idleTimeout, 1600);
    EXPECT_EQ(output->loaded[11], renderCueWav(SoundEffect::klaxo));
    EXPECT_EQ(sound->warmUp(), sound->warmUp());
}

TEST_F(SoundEffectsTest, CuesAreSpacedCappedAndReleasedAfterTheirLength) {
    make();
    warm();
    sound->play(SoundEffect::klaxo);
    clock.advance(ui::milliseconds(10));
    sound->play(SoundEffect::tap);  // 10 ms later: dropped
    EXPECT_EQ(output->played.size(), 1u);
    EXPECT_EQ(sound->activeCount(), 1);
    clock.advance(ui::milliseconds(14));
    sound->play(SoundEffect::tap);  // 24 ms after the first
    EXPECT_EQ(output->played.size(), 2u);
    clock.advance(ui::milliseconds(670 - 24 - 1));
    EXPECT_EQ(sound->activeCount(), 1);  // the tap's slot (52 ms + 50 ms) is free again
    clock.advance(ui::milliseconds(1));  // the klaxo's slot: 620 ms + 50 ms after it started
    EXPECT_EQ(sound->activeCount(), 0);

    for (int i = 0; i < 12; ++i) {
        sound->play(SoundEffect::klaxo);
        clock.advance(ui::milliseconds(25));
    }
    EXPECT_EQ(sound->activeCount(), 10);
    EXPECT_EQ(output->played.size(), 12u);  // two earlier cues and ten of these: the last two found no slot
}

TEST_F(SoundEffectsTest, NothingPlaysOrLoadsWhenSwitchedOffOrBeforeThePreferencesAreRead) {
    make(false);
    sound->play(SoundEffect::tap);
    clock.drainWorkers();
    clock.flushMicrotasks();
    EXPECT_TRUE(output->played.empty());
    EXPECT_TRUE(output->loadedNames.empty());
    EXPECT_EQ(output->initializeCalls, 0);

    // An asynchronous store not read yet: silent even though the preference is on.
    make(true, false);
    sound->play(SoundEffect::tap);
    clock.drainWorkers();
    clock.flushMicrotasks();
    EXPECT_TRUE(output->loadedNames.empty());
    sound->play(SoundEffect::tap);  // the store has loaded by now (its storage answers at once)
    clock.drainWorkers();
    clock.flushMicrotasks();
    EXPECT_EQ(output->played.size(), 1u);

    // Switching the preference off silences at once.
    auto next = preferences->current();
    next.soundEffectsEnabled = false;
    preferences->update(next);
    clock.advance(ui::seconds(1));
    sound->play(SoundEffect::tap);
    EXPECT_EQ(output->played.size(), 1u);
}

TEST_F(SoundEffectsTest, ACueRequestedDuringWarmUpPlaysOnlyWhenItEndsInTime) {
    for (const int delayMs : {300, 301}) {
        SCOPED_TRACE(delayMs);
        output = std::make_shared<ui::FakeAudioOutput>();
        output->holdInitialize = true;
        make();
        sound->play(SoundEffect::confirm);
        clock.drainWorkers();
        clock.flushMicrotasks();
        EXPECT_EQ(sound->activeCount(), 1);
        clock.advance(ui::milliseconds(delayMs));
        output->finishInitialize();
        clock.drainWorkers();
        clock.flushMicrotasks();
        if (delayMs == 300) {
            EXPECT_EQ(output->played.size(), 1u);
            EXPECT_EQ(sound->activeCount(), 1);
        } else {
            EXPECT_TRUE(output->played.empty());
            EXPECT_EQ(sound->activeCount(), 0);  // the slot is freed
        }
        clock.advance(ui::seconds(1));
    }
}

TEST_F(SoundEffectsTest, AnEngineFailureSilencesTheRestOfTheProcess) {
    output->failInitialize = true;
    make();
    ui::DebugLogCapture log;
    sound->play(SoundEffect::tap);
    clock.drainWorkers();
    clock.flushMicrotasks();
    EXPECT_TRUE(sound->disabled());
    EXPECT_TRUE(log.contains("[sound] disabled: no audio output device"));
    EXPECT_EQ(sound->activeCount(), 0);
    output->failInitialize = false;
    clock.advance(ui::seconds(1));
    sound->play(SoundEffect::tap);
    clock.drainWorkers();
    clock.flushMicrotasks();
    EXPECT_TRUE(output->played.empty());
    EXPECT_EQ(output->initializeCalls, 1);
}

TEST_F(SoundEffectsTest, AFailedStartFreesItsSlotAtOnce) {
    make();
    warm();
    output->failPlays = true;
    sound->play(SoundEffect::tap);
    EXPECT_EQ(sound->activeCount(), 0);
    EXPECT_FALSE(sound->disabled());
}

TEST(QtAudioOutput, InitialisesOrReportsThatThereIsNoDevice) {
    ui::FakeClock clock;
    auto output = ui::makeQtAudioOutput();
    auto initialised = output->initialize();
    clock.flushMicrotasks();
    ASSERT_TRUE(initialised.isComplete());
    if (initialised.hasError()) {
        EXPECT_FALSE(output->isInitialized());
        GTEST_SKIP() << "no audio output device on this machine";
    }
    auto loaded = output->loadWav("hv-sound-tap.wav", renderCueWav(SoundEffect::tap));
    clock.flushMicrotasks();
    EXPECT_TRUE(loaded.isComplete());
}

}  // namespace
}  // namespace hv
