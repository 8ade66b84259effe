#pragma once
// Image providers, streams and the image cache.
//
// A provider (AssetImage, FileImage, MemoryImage) names an image and knows how to load it. Resolving
// it with an ImageConfiguration gives an ImageStream, whose completer is shared through the process-wide
// ImageCache: every stream of the same source shares one completer, so an image is decoded once.
//
// Streams deliver frames to listeners as ImageInfo (an image handle and its scale). Each listener gets
// its own handle and owns it (disposes it when done). Adding a listener to a stream that already has a
// frame delivers that frame at once, synchronously (synchronousCall = true). Loading and decoding run
// on worker threads, so first frames always arrive later, on the UI thread.
//
// Animated images (two or more frames) advance frame by frame on timers while the completer has
// listeners, and pause while it has none. A keep-alive handle keeps a completer (and its current frame)
// alive while nobody listens; without listeners and handles a completer drops its frame for good.
//
// Asset names are relative paths under the assets folder: HV_ASSETS_DIR when set, else the folder the
// fonts are found in (beside the executable, HV_SOURCE_DIR/assets, or the source tree). Names that
// would leave that folder are refused.

#include <QByteArray>
#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/image.h"

namespace ui {

// Raised (through the stream's error listeners) when an image cannot be read.
class ImageLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A frame: an image handle and how many image pixels make one logical pixel.
struct ImageInfo {
    Image image;
    double scale = 1.0;
    std::string debugLabel = {};

    // Another info with a new handle to the same pixels.
    ImageInfo clone() const { return ImageInfo{image.clone(), scale, debugLabel}; }
    bool isCloneOf(const ImageInfo& other) const {
        return image.isCloneOf(other.image) && scale == other.scale;
    }
    std::size_t sizeBytes() const { return std::size_t(image.width()) * std::size_t(image.height()) * 4; }
};

// Callbacks for a stream. Copies of a listener are the same listener (for removeListener).
class ImageStreamListener {
public:
    using OnImage = std::function<void(ImageInfo image, bool synchronousCall)>;
    using OnError = std::function<void(std::exception_ptr error)>;
    explicit ImageStreamListener(OnImage onImage, OnError onError = nullptr);

    void deliverImage(ImageInfo image, bool synchronousCall) const;
    // False when the listener has no error callback.
    bool deliverError(const std::exception_ptr& error) const;
    bool hasErrorHandler() const { return static_cast<bool>(onError_); }
    bool operator==(const ImageStreamListener& other) const { return id_ == other.id_; }

private:
    std::uint64_t id_;
    OnImage onImage_;
    OnError onError_;
};

class ImageStreamCompleter;

// Keeps a completer alive without listening. Release it with dispose() (or by destruction).
class ImageStreamCompleterHandle {
public:
    ImageStreamCompleterHandle() = default;
    ~ImageStreamCompleterHandle() { dispose(); }
    ImageStreamCompleterHandle(ImageStreamCompleterHandle&& other) noexcept
        : completer_(std::move(other.completer_)) {}
    ImageStreamCompleterHandle& operator=(ImageStreamCompleterHandle&& other) noexcept;
    ImageStreamCompleterHandle(const ImageStreamCompleterHandle&) = delete;
    ImageStreamCompleterHandle& operator=(const ImageStreamCompleterHandle&) = delete;
    void dispose();
    bool active() const { return completer_ != nullptr; }

private:
    friend class ImageStreamCompleter;
    explicit ImageStreamCompleterHandle(std::shared_ptr<ImageStreamCompleter> completer);
    std::shared_ptr<ImageStreamCompleter> completer_;
};

// The source of frames behind one or more streams.
class ImageStreamCompleter : public std::enable_shared_from_this<ImageStreamCompleter> {
public:
    virtual ~ImageStreamCompleter();
    ImageStreamCompleter(const ImageStreamCompleter&) = delete;
    ImageStreamCompleter& operator=(const ImageStreamCompleter&) = delete;

    // Adds a listener; a current frame (or error) is delivered to it at once. Throws std::logic_error
    // when the completer was already disposed.
    void addListener(const ImageStreamListener& listener);
    // Removes one registration of `listener`; the last removal without keep-alive handles disposes.
    void removeListener(const ImageStreamListener& listener);
    bool hasListeners() const { return !listeners_.empty(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    ImageStreamCompleterHandle keepAlive();

    const std::optional<ImageInfo>& currentImage() const { return current_; }
    std::exception_ptr currentError() const { return error_; }
    bool disposed() const { return disposed_; }
    const std::string& debugLabel() const { return debugLabel_; }
    // Called whenever a new frame has been delivered (the cache uses it to learn the size).
    void setOnImage(std::function<void(const ImageInfo&)> callback) { onImage_ = std::move(callback); }
    void setOnError(std::function<void()> callback) { onError_ = std::move(callback); }

protected:
    explicit ImageStreamCompleter(std::string debugLabel = {}) : debugLabel_(std::move(debugLabel)) {}
    // Delivers a new frame to every listener (each gets its own handle); takes ownership.
    void setImage(ImageInfo image);
    void reportError(std::exception_ptr error, const std::string& context);
    // Hooks for frame sources.
    virtual void onListenerAdded() {}
    virtual void onLastListenerRemoved() {}
    virtual void onDispose() {}

private:
    friend class ImageStreamCompleterHandle;
    void releaseHandle();
    void maybeDispose();

    std::string debugLabel_;
    std::vector<ImageStreamListener> listeners_;
    std::optional<ImageInfo> current_;
    std::exception_ptr error_;
    int keepAliveHandles_ = 0;
    bool hadListeners_ = false;
    bool disposed_ = false;
    std::function<void(const ImageInfo&)> onImage_;
    std::function<void()> onError_;
};

// A completer for one image that arrives later.
class OneFrameImageStreamCompleter final : public ImageStreamCompleter {
public:
    static std::shared_ptr<OneFrameImageStreamCompleter> create(Future<std::shared_ptr<ImageInfo>> image,
                                                                std::string debugLabel = {});

private:
    explicit OneFrameImageStreamCompleter(std::string debugLabel)
        : ImageStreamCompleter(std::move(debugLabel)) {}
};

// Encoded bytes opened for decoding, with their first frame already decoded (the work a worker does).
struct DecodedCodec {
    std::shared_ptr<Codec> codec;
    std::shared_ptr<FrameInfo> firstFrame;
};
// The size to decode an image at (one given: the other keeps the aspect ratio; none: its own size).
// An image shown small is decoded small, so its full-size pixels are never allocated.
struct ImageDecodeSize {
    std::optional<int> width{};
    std::optional<int> height{};
};
// Reads nothing: decodes `bytes` (first frame included) on a worker thread.
Future<DecodedCodec> decodeCodecOnWorker(QByteArray bytes, ImageDecodeSize size = {});

// A completer for still or animated images: the first frame as soon as it is decoded, later frames
// after each frame's duration while there are listeners, as often as the image's repetition count
// says.
class MultiFrameImageStreamCompleter final : public ImageStreamCompleter {
public:
    static std::shared_ptr<MultiFrameImageStreamCompleter> create(Future<DecodedCodec> codec,
                                                                  double scale = 1.0,
                                                                  std::string debugLabel = {});
    ~MultiFrameImageStreamCompleter() override;
    int framesEmitted() const { return framesEmitted_; }

protected:
    void onListenerAdded() override;
    void onLastListenerRemoved() override;
    void onDispose() override;

private:
    MultiFrameImageStreamCompleter(double scale, std::string debugLabel)
        : ImageStreamCompleter(std::move(debugLabel)), scale_(scale) {}
    void handleCodecReady(DecodedCodec decoded);
    void emitFrame(FrameInfo frame);
    bool wantsMoreFrames() const;
    void scheduleNextFrame();
    void showNextFrame();

    double scale_;
    std::shared_ptr<Codec> codec_;
    std::chrono::milliseconds currentDuration_{0};
    int framesEmitted_ = 0;
    Timer timer_;
    bool waitingForListener_ = false;
    Liveness liveness_;
};

// A handle on a completer (set when the stream was resolved). The stream's key identifies the image:
// two streams with the same completer show the same image.
class ImageStream {
public:
    ImageStream() = default;
    explicit ImageStream(std::shared_ptr<ImageStreamCompleter> completer)
        : completer_(std::move(completer)) {}
    const std::shared_ptr<ImageStreamCompleter>& completer() const { return completer_; }
    // Sets the completer; listeners added before are moved onto it.
    void setCompleter(std::shared_ptr<ImageStreamCompleter> completer);
    void addListener(const ImageStreamListener& listener);
    void removeListener(const ImageStreamListener& listener);
    // The completer when there is one, else this stream.
    const void* key() const { return completer_ ? static_cast<const void*>(completer_.get()) : this; }

private:
    std::shared_ptr<ImageStreamCompleter> completer_;
    std::vector<ImageStreamListener> pending_;
};

// Names an image and loads it.
class ImageProvider {
public:
    virtual ~ImageProvider() = default;
    // The cache key: the same key means the same image.
    virtual std::string cacheKey() const = 0;
    // Starts loading (called by the cache when the key is not cached).
    virtual std::shared_ptr<ImageStreamCompleter> load() const = 0;
    // The stream for this image, through the image cache.
    std::shared_ptr<ImageStream> resolve(const ImageConfiguration& configuration = {}) const;
    // Drops the image from the cache.
    bool evict() const;
    bool operator==(const ImageProvider& other) const { return cacheKey() == other.cacheKey(); }
};
using ImageProviderPtr = std::shared_ptr<const ImageProvider>;
// Same image (both null, or equal cache keys).
bool sameImageProvider(const ImageProviderPtr& a, const ImageProviderPtr& b);

// The assets folder (see the top of this file), or nullopt when none can be found.
std::optional<QString> assetsDirectory();
// The absolute path of asset `name`; throws ImageLoadError when there is no assets folder or the name
// would leave it.
QString resolveAssetPath(const std::string& name);

class AssetImage final : public ImageProvider {
public:
    explicit AssetImage(std::string name, double scale = 1.0) : name_(std::move(name)), scale_(scale) {}
    const std::string& name() const { return name_; }
    double scale() const { return scale_; }
    std::string cacheKey() const override;
    std::shared_ptr<ImageStreamCompleter> load() const override;

private:
    std::string name_;
    double scale_;
};

class FileImage final : public ImageProvider {
public:
    explicit FileImage(QString path, double scale = 1.0);
    const QString& path() const { return path_; }
    std::string cacheKey() const override;
    std::shared_ptr<ImageStreamCompleter> load() const override;

private:
    QString path_;
    double scale_;
};

// An image from bytes in memory (PNG, JPEG, GIF, WebP), decoded at `decodeSize` when given. Equal
// bytes at the same decode size share one cache entry.
class MemoryImage final : public ImageProvider {
public:
    explicit MemoryImage(QByteArray bytes, double scale = 1.0, ImageDecodeSize decodeSize = {});
    const QByteArray& bytes() const { return bytes_; }
    std::string cacheKey() const override { return key_; }
    std::shared_ptr<ImageStreamCompleter> load() const override;

private:
    QByteArray bytes_;
    double scale_;
    ImageDecodeSize decodeSize_;
    std::string key_;
};

// The process-wide cache of completers by provider key (created on first use). Entries are kept
// most-recently-used first; beyond maximumSize entries or maximumSizeBytes of decoded pixels the least
// recently used go. A load that fails is not kept, so the next resolve tries again.
class ImageCache {
public:
    static ImageCache& instance();

    // The completer for `key`, loading it with `loader` when it is not cached.
    std::shared_ptr<ImageStreamCompleter> putIfAbsent(
        const std::string& key, const std::function<std::shared_ptr<ImageStreamCompleter>()>& loader);
    bool evict(const std::string& key);
    bool containsKey(const std::string& key) const { return entries_.count(key) > 0; }
    void clear();

    std::size_t currentSize() const { return entries_.size(); }
    std::size_t currentSizeBytes() const { return bytes_; }
    std::size_t maximumSize() const { return maximumSize_; }
    void setMaximumSize(std::size_t value);
    std::size_t maximumSizeBytes() const { return maximumSizeBytes_; }
    void setMaximumSizeBytes(std::size_t value);

private:
    struct Entry {
        std::shared_ptr<ImageStreamCompleter> completer;
        ImageStreamCompleterHandle handle;
        std::size_t sizeBytes = 0;
        std::list<std::string>::iterator order;
    };
    void touch(Entry& entry, const std::string& key);
    void checkLimits();

    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> order_;  // most recently used first
    std::size_t bytes_ = 0;
    std::size_t maximumSize_ = 1000;
    std::size_t maximumSizeBytes_ = 100u << 20;
};

}  // namespace ui
