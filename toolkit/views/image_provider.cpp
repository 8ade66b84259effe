#include "toolkit/views/image_provider.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <atomic>
#include <sstream>

#include "toolkit/core/guard.h"
#include "toolkit/core/hashing.h"
#include "toolkit/core/worker.h"
#include "toolkit/painting/font_registry.h"

namespace ui {

// ---------------------------------------------------------------- listener

namespace {
std::atomic<std::uint64_t> gNextListenerId{1};
}  // namespace

ImageStreamListener::ImageStreamListener(OnImage onImage, OnError onError)
    : id_(gNextListenerId++), onImage_(std::move(onImage)), onError_(std::move(onError)) {}

void ImageStreamListener::deliverImage(ImageInfo image, bool synchronousCall) const {
    if (onImage_) onImage_(std::move(image), synchronousCall);
}

bool ImageStreamListener::deliverError(const std::exception_ptr& error) const {
    if (!onError_) return false;
    onError_(error);
    return true;
}

// ---------------------------------------------------------------- keep-alive handle

ImageStreamCompleterHandle::ImageStreamCompleterHandle(std::shared_ptr<ImageStreamCompleter> completer)
    : completer_(std::move(completer)) {}

ImageStreamCompleterHandle& ImageStreamCompleterHandle::operator=(
    ImageStreamCompleterHandle&& other) noexcept {
    if (this != &other) {
        dispose();
        completer_ = std::move(other.completer_);
    }
    return *this;
}

void ImageStreamCompleterHandle::dispose() {
    if (!completer_) return;
    auto completer = std::move(completer_);
    completer_.reset();
    completer->releaseHandle();
}

// ---------------------------------------------------------------- completer

ImageStreamCompleter::~ImageStreamCompleter() = default;

void ImageStreamCompleter::addListener(const ImageStreamListener& listener) {
    if (disposed_) {
        throw std::logic_error("ImageStreamCompleter" +
                               (debugLabel_.empty() ? "" : " (" + debugLabel_ + ")") +
                               " was disposed: it lost its last listener and keep-alive handle");
    }
    auto self = shared_from_this();
    hadListeners_ = true;
    listeners_.push_back(listener);
    if (current_) {
        runGuarded("delivering an image frame", [&] { listener.deliverImage(current_->clone(), true); });
    }
    if (error_) {
        runGuarded("delivering an image error", [&] { listener.deliverError(error_); });
    }
    onListenerAdded();
}

void ImageStreamCompleter::removeListener(const ImageStreamListener& listener) {
    auto self = shared_from_this();
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it == listeners_.end()) return;
    listeners_.erase(it);
    if (listeners_.empty()) {
        onLastListenerRemoved();
        maybeDispose();
    }
}

ImageStreamCompleterHandle ImageStreamCompleter::keepAlive() {
    if (disposed_) throw std::logic_error("keepAlive() on a disposed ImageStreamCompleter");
    ++keepAliveHandles_;
    return ImageStreamCompleterHandle(shared_from_this());
}

void ImageStreamCompleter::releaseHandle() {
    if (keepAliveHandles_ > 0) --keepAliveHandles_;
    maybeDispose();
}

void ImageStreamCompleter::maybeDispose() {
    if (!hadListeners_ || disposed_ || !listeners_.empty() || keepAliveHandles_ > 0) return;
    disposed_ = true;
    current_.reset();
    onDispose();
}

void ImageStreamCompleter::setImage(ImageInfo image) {
    if (disposed_) return;  // the frame's handle goes with `image`
    auto self = shared_from_this();
    current_ = std::move(image);
    error_ = nullptr;
    // Copies: the hooks may be replaced while they run (the cache drops its entry).
    if (auto hook = onImage_) runGuarded("caching an image", [&] { hook(*current_); });
    const std::vector<ImageStreamListener> listeners = listeners_;
    for (const auto& l : listeners) {
        if (!current_) break;
        runGuarded("delivering an image frame", [&] { l.deliverImage(current_->clone(), false); });
    }
}

void ImageStreamCompleter::reportError(std::exception_ptr error, const std::string& context) {
    auto self = shared_from_this();
    error_ = error;
    if (auto hook = onError_) runGuarded("dropping a failed image", [&] { hook(); });
    bool handled = false;
    const std::vector<ImageStreamListener> listeners = listeners_;
    for (const auto& l : listeners) {
        if (!l.hasErrorHandler()) continue;
        handled = true;
        runGuarded("delivering an image error", [&] { l.deliverError(error); });
    }
    if (!handled) reportException(context + (debugLabel_.empty() ? "" : " (" + debugLabel_ + ")"), error);
}

// ---------------------------------------------------------------- one frame

std::shared_ptr<OneFrameImageStreamCompleter> OneFrameImageStreamCompleter::create(
    Future<std::shared_ptr<ImageInfo>> image, std::string debugLabel) {
    std::shared_ptr<OneFrameImageStreamCompleter> completer(
        new OneFrameImageStreamCompleter(std::move(debugLabel)));
    std::weak_ptr<OneFrameImageStreamCompleter> weak = completer;
    image.onComplete([weak](const Future<std::shared_ptr<ImageInfo>>& f) {
        auto self = weak.lock();
        if (!self) {
            f.ignore();
            return;
        }
        if (f.hasError()) {
            self->reportError(f.errorPtr(), "resolving an image");
            return;
        }
        std::shared_ptr<ImageInfo> info = f.get();
        if (info) self->setImage(std::move(*info));
    });
    return completer;
}

// ---------------------------------------------------------------- multi frame

Future<DecodedCodec> decodeCodecOnWorker(QByteArray bytes, ImageDecodeSize size) {
    return runOnWorker([bytes = std::move(bytes), size]() {
        auto codec = std::make_shared<Codec>(bytes, size.width, size.height);
        auto first = std::make_shared<FrameInfo>(codec->getNextFrame());
        return DecodedCodec{codec, first};
    });
}

namespace {
// Reads and decodes on a worker; `read` must only touch its own captures.
Future<DecodedCodec> loadAndDecode(std::function<QByteArray()> read) {
    return runOnWorker([read = std::move(read)]() {
        QByteArray bytes = read();
        auto codec = std::make_shared<Codec>(bytes);
        auto first = std::make_shared<FrameInfo>(codec->getNextFrame());
        return DecodedCodec{codec, first};
    });
}

// Frames that ask for (almost) no delay are shown for 100 ms, as browsers do: such files expect it, and
// a zero delay would spin.
std::chrono::milliseconds effectiveFrameDuration(std::chrono::milliseconds d) {
    return d.count() <= 10 ? std::chrono::milliseconds(100) : d;
}
}  // namespace

std::shared_ptr<MultiFrameImageStreamCompleter> MultiFrameImageStreamCompleter::create(
    Future<DecodedCodec> codec, double scale, std::string debugLabel) {
    std::shared_ptr<MultiFrameImageStreamCompleter> completer(
        new MultiFrameImageStreamCompleter(scale, std::move(debugLabel)));
    std::weak_ptr<MultiFrameImageStreamCompleter> weak = completer;
    codec.onComplete([weak](const Future<DecodedCodec>& f) {
        auto self = weak.lock();
        if (!self) {
            f.ignore();
            return;
        }
        if (f.hasError()) {
            self->reportError(f.errorPtr(), "resolving an image codec");
            return;
        }
        self->handleCodecReady(f.get());
    });
    return completer;
}

MultiFrameImageStreamCompleter::~MultiFrameImageStreamCompleter() {
    timer_.cancel();
}

void MultiFrameImageStreamCompleter::handleCodecReady(DecodedCodec decoded) {
    if (disposed()) return;
    codec_ = std::move(decoded.codec);
    if (!codec_ || !codec_->isAnimated()) {
        if (codec_) codec_->dispose();
        codec_.reset();
    }
    if (decoded.firstFrame) emitFrame(std::move(*decoded.firstFrame));
    scheduleNextFrame();
}

void MultiFrameImageStreamCompleter::emitFrame(FrameInfo frame) {
    currentDuration_ = effectiveFrameDuration(frame.duration);
    ++framesEmitted_;
    setImage(ImageInfo{std::move(frame.image), scale_, debugLabel()});
}

bool MultiFrameImageStreamCompleter::wantsMoreFrames() const {
    if (!codec_ || disposed()) return false;
    const int cycles = framesEmitted_ / std::max(1, codec_->frameCount());
    return codec_->repetitionCount() == -1 || cycles <= codec_->repetitionCount();
}

void MultiFrameImageStreamCompleter::scheduleNextFrame() {
    if (!wantsMoreFrames()) {
        if (codec_) codec_->dispose();
        codec_.reset();
        return;
    }
    if (!hasListeners()) {
        waitingForListener_ = true;
        return;
    }
    waitingForListener_ = false;
    std::weak_ptr<ImageStreamCompleter> weak = weak_from_this();
    timer_ = startTimer(currentDuration_, [weak] {
        auto self = std::static_pointer_cast<MultiFrameImageStreamCompleter>(weak.lock());
        if (self) self->showNextFrame();
    });
}

void MultiFrameImageStreamCompleter::showNextFrame() {
    if (disposed() || !codec_) return;
    if (!hasListeners()) {
        waitingForListener_ = true;
        return;
    }
    std::optional<FrameInfo> frame;
    try {
        frame.emplace(codec_->getNextFrame());
    } catch (...) {
        codec_.reset();
        reportError(std::current_exception(), "decoding an image frame");
        return;
    }
    emitFrame(std::move(*frame));
    scheduleNextFrame();
}

void MultiFrameImageStreamCompleter::onListenerAdded() {
    if (waitingForListener_ && codec_) scheduleNextFrame();
}

void MultiFrameImageStreamCompleter::onLastListenerRemoved() {
    // Paused: the current frame stays; the next one comes once someone listens again.
    if (timer_.isActive()) {
        timer_.cancel();
        waitingForListener_ = codec_ != nullptr;
    }
}

void MultiFrameImageStreamCompleter::onDispose() {
    timer_.cancel();
    codec_.reset();
    waitingForListener_ = false;
}

// ---------------------------------------------------------------- stream

void ImageStream::setCompleter(std::shared_ptr<ImageStreamCompleter> completer) {
    completer_ = std::move(completer);
    auto pending = std::exchange(pending_, {});
    if (completer_) {
        for (const auto& l : pending) completer_->addListener(l);
    }
}

void ImageStream::addListener(const ImageStreamListener& listener) {
    if (completer_) {
        completer_->addListener(listener);
    } else {
        pending_.push_back(listener);
    }
}

void ImageStream::removeListener(const ImageStreamListener& listener) {
    if (completer_) {
        completer_->removeListener(listener);
        return;
    }
    auto it = std::find(pending_.begin(), pending_.end(), listener);
    if (it != pending_.end()) pending_.erase(it);
}

// ---------------------------------------------------------------- providers

std::shared_ptr<ImageStream> ImageProvider::resolve(const ImageConfiguration&) const {
    auto stream = std::make_shared<ImageStream>();
    const std::string key = cacheKey();
    stream->setCompleter(
        ImageCache::instance().putIfAbsent(key, [&]() -> std::shared_ptr<ImageStreamCompleter> {
            try {
                return load();
            } catch (...) {
                // A failure to even start loading (a bad asset name) reaches the listeners like any other.
                return OneFrameImageStreamCompleter::create(
                    Future<std::shared_ptr<ImageInfo>>::error(std::current_exception()), key);
            }
        }));
    return stream;
}

bool ImageProvider::evict() const {
    return ImageCache::instance().evict(cacheKey());
}

bool sameImageProvider(const ImageProviderPtr& a, const ImageProviderPtr& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    return *a == *b;
}

namespace {
std::string scaleSuffix(double scale) {
    std::ostringstream s;
    s << "@" << scale;
    return s.str();
}

QByteArray readFileOrThrow(const QString& path, const std::string& what) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw ImageLoadError("Unable to load " + what + ": " + file.errorString().toStdString());
    }
    QByteArray bytes = file.readAll();
    if (bytes.isEmpty()) throw ImageLoadError("Unable to load " + what + ": the file is empty");
    return bytes;
}
}  // namespace

std::optional<QString> assetsDirectory() {
    const QString fromEnv = qEnvironmentVariable("HV_ASSETS_DIR");
    if (!fromEnv.isEmpty() && QFileInfo(fromEnv).isDir()) return QDir(fromEnv).absolutePath();
    return FontRegistry::locateAssetsDirectory();
}

QString resolveAssetPath(const std::string& name) {
    const QString qname = QString::fromStdString(name);
    if (qname.isEmpty() || QDir::isAbsolutePath(qname) || qname.startsWith('/') || qname.contains('\\')) {
        throw ImageLoadError("Unable to load asset \"" + name + "\": not a relative asset name");
    }
    const std::optional<QString> root = assetsDirectory();
    if (!root) throw ImageLoadError("Unable to load asset \"" + name + "\": no assets folder found");
    const QString cleanRoot = QDir::cleanPath(*root);
    const QString path = QDir::cleanPath(cleanRoot + "/" + qname);
    if (!path.startsWith(cleanRoot + "/")) {
        throw ImageLoadError("Unable to load asset \"" + name + "\": the name leaves the assets folder");
    }
    return path;
}

std::string AssetImage::cacheKey() const {
    return "asset:" + name_ + scaleSuffix(scale_);
}

std::shared_ptr<ImageStreamCompleter> AssetImage::load() const {
    const QString path = resolveAssetPath(name_);
    const std::string what = "asset \"" + name_ + "\"";
    return MultiFrameImageStreamCompleter::create(
        loadAndDecode([path, what] { return readFileOrThrow(path, what); }), scale_, name_);
}

FileImage::FileImage(QString path, double scale) : path_(QFileInfo(path).absoluteFilePath()), scale_(scale) {}

std::string FileImage::cacheKey() const {
    return "file:" + path_.toStdString() + scaleSuffix(scale_);
}

std::shared_ptr<ImageStreamCompleter> FileImage::load() const {
    const QString path = path_;
    const std::string what = "file \"" + path_.toStdString() + "\"";
    return MultiFrameImageStreamCompleter::create(
        loadAndDecode([path, what] { return readFileOrThrow(path, what); }), scale_, path_.toStdString());
}

MemoryImage::MemoryImage(QByteArray bytes, double scale, ImageDecodeSize decodeSize)
    : bytes_(std::move(bytes)),
      scale_(scale),
      decodeSize_(decodeSize),
      key_("memory:" + sha1Hex(std::string_view(bytes_.constData(), std::size_t(bytes_.size()))) +
           scaleSuffix(scale)) {
    if (decodeSize_.width || decodeSize_.height) {
        key_ += "/" + (decodeSize_.width ? std::to_string(*decodeSize_.width) : std::string("-")) + "x" +
                (decodeSize_.height ? std::to_string(*decodeSize_.height) : std::string("-"));
    }
}

std::shared_ptr<ImageStreamCompleter> MemoryImage::load() const {
    if (bytes_.isEmpty()) throw ImageLoadError("Unable to load an image from memory: no bytes");
    return MultiFrameImageStreamCompleter::create(decodeCodecOnWorker(bytes_, decodeSize_), scale_,
                                                  "memory image");
}

// ---------------------------------------------------------------- cache

ImageCache& ImageCache::instance() {
    static ImageCache* cache = new ImageCache();
    return *cache;
}

void ImageCache::touch(Entry& entry, const std::string& key) {
    order_.erase(entry.order);
    order_.push_front(key);
    entry.order = order_.begin();
}

std::shared_ptr<ImageStreamCompleter> ImageCache::putIfAbsent(
    const std::string& key, const std::function<std::shared_ptr<ImageStreamCompleter>()>& loader) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        touch(it->second, key);
        return it->second.completer;
    }
    std::shared_ptr<ImageStreamCompleter> completer = loader();
    if (!completer) return nullptr;
    if (maximumSize_ == 0 || maximumSizeBytes_ == 0) return completer;
    order_.push_front(key);
    Entry& entry = entries_[key];
    entry.completer = completer;
    entry.handle = completer->keepAlive();
    entry.order = order_.begin();
    std::weak_ptr<ImageStreamCompleter> weak = completer;
    // Sizes are known once frames arrive; failed loads leave so that the next resolve retries.
    completer->setOnImage([this, key, weak](const ImageInfo& info) {
        auto it = entries_.find(key);
        if (it == entries_.end() || it->second.completer != weak.lock()) return;
        bytes_ -= it->second.sizeBytes;
        it->second.sizeBytes = info.sizeBytes();
        bytes_ += it->second.sizeBytes;
        touch(it->second, key);
        checkLimits();
    });
    completer->setOnError([this, key, weak] {
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second.completer == weak.lock()) evict(key);
    });
    checkLimits();
    return completer;
}

bool ImageCache::evict(const std::string& key) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return false;
    // Take the entry out first: releasing its handle may run completer code that looks at the cache.
    Entry entry = std::move(it->second);
    entries_.erase(it);
    order_.erase(entry.order);
    bytes_ -= entry.sizeBytes;
    entry.completer->setOnImage(nullptr);
    entry.completer->setOnError(nullptr);
    entry.handle.dispose();
    return true;
}

void ImageCache::clear() {
    while (!order_.empty()) evict(order_.back());
}

void ImageCache::setMaximumSize(std::size_t value) {
    maximumSize_ = value;
    checkLimits();
}

void ImageCache::setMaximumSizeBytes(std::size_t value) {
    maximumSizeBytes_ = value;
    checkLimits();
}

void ImageCache::checkLimits() {
    while (!order_.empty() && (entries_.size() > maximumSize_ || bytes_ > maximumSizeBytes_)) {
        // Least recently used first; an image larger than the whole byte limit is not kept at all.
        evict(order_.back());
    }
}

}  // namespace ui
