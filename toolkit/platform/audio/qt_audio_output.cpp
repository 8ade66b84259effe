#include "toolkit/platform/audio/qt_audio_output.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>
#include <QObject>

#include <cstring>
#include <map>

namespace ui {

namespace {

std::uint32_t readLe32(const std::string& bytes, std::size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 8) |
           (std::uint32_t(std::uint8_t(bytes[at + 2])) << 16) | (std::uint32_t(std::uint8_t(bytes[at + 3])) << 24);
}
std::uint16_t readLe16(const std::string& bytes, std::size_t at) {
    return std::uint16_t(std::uint8_t(bytes[at]) | (std::uint8_t(bytes[at + 1]) << 8));
}

class QtAudioOutput final : public AudioOutput {
public:
    bool isInitialized() const override { return !device_.isNull(); }

    Future<void> initialize() override {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull()) return Future<void>::error(AudioOutputError("no audio output device"));
        device_ = device;
        return Future<void>::value();
    }

    void setDeviceIdleTimeout(int) override {}  // Qt opens a sink per play; nothing stays open

    Future<int> loadWav(const std::string& name, const std::string& wavBytes) override {
        try {
            WavData data = parseWav(wavBytes);
            QAudioFormat format;
            format.setSampleRate(data.sampleRate);
            format.setChannelCount(data.channels);
            format.setSampleFormat(QAudioFormat::Int16);
            if (!device_.isNull() && !device_.isFormatSupported(format)) {
                throw AudioOutputError("the output device cannot play " + name);
            }
            const int handle = ++nextHandle_;
            sounds_[handle] = Sound{format, QByteArray(data.samples.data(), qsizetype(data.samples.size()))};
            return Future<int>::value(handle);
        } catch (...) {
            return Future<int>::error(std::current_exception());
        }
    }

    void play(int handle) override {
        const auto found = sounds_.find(handle);
        if (found == sounds_.end() || device_.isNull()) throw AudioOutputError("sound not loaded");
        auto* sink = new QAudioSink(device_, found->second.format, &owner_);
        auto* buffer = new QBuffer(sink);
        buffer->setData(found->second.pcm);
        buffer->open(QIODevice::ReadOnly);
        QObject::connect(sink, &QAudioSink::stateChanged, sink, [sink](QAudio::State state) {
            if (state == QAudio::IdleState || state == QAudio::StoppedState) {
                sink->stop();
                sink->deleteLater();
            }
        });
        sink->start(buffer);
        if (sink->error() != QAudio::NoError) {
            delete sink;
            throw AudioOutputError("the sound could not start");
        }
    }

private:
    struct Sound {
        QAudioFormat format;
        QByteArray pcm;
    };
    QAudioDevice device_;
    std::map<int, Sound> sounds_;
    int nextHandle_ = 0;
    QObject owner_;
};

}  // namespace

WavData parseWav(const std::string& bytes) {
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw AudioOutputError("not a WAV file");
    }
    WavData data;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id = bytes.substr(at, 4);
        const std::uint32_t length = readLe32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (length > bytes.size() - body) throw AudioOutputError("truncated WAV file");
        if (id == "fmt " && length >= 16) {
            if (readLe16(bytes, body) != 1) throw AudioOutputError("not PCM");
            data.channels = readLe16(bytes, body + 2);
            data.sampleRate = int(readLe32(bytes, body + 4));
            data.bitsPerSample = readLe16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || data.bitsPerSample != 16) throw AudioOutputError("unsupported WAV sample format");
            data.samples = bytes.substr(body, length);
            return data;
        }
        at = body + length + (length & 1);
    }
    throw AudioOutputError("WAV file without data");
}

std::shared_ptr<AudioOutput> makeQtAudioOutput() {
    return std::make_shared<QtAudioOutput>();
}

}  // namespace ui
