#pragma once
// Image: a handle to decoded pixels. Handles are move-only; clone() makes another handle to the same
// pixels and isCloneOf() tells whether two handles share them. The pixels are freed when the last handle
// is disposed (explicitly with dispose(), or by destruction). In debug builds Image::debugLiveHandleCount()
// counts the handles not yet disposed, so tests can check that nothing leaks.
//
// Decoding goes through QImageReader (PNG, JPEG, GIF, and WebP with Qt's image-format plugins) and takes
// those formats only: bytes of any other kind (SVG above all, which is a document with its own checked
// path in svg_picture.h) are refused, whatever a plugin could make of them. No decode allocates more than
// kImageAllocationLimitMb. A Codec yields the frames of animated images with their durations;
// frameCount() >= 2 means animated.

#include <QByteArray>
#include <QImage>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace ui {

// Raised when bytes cannot be decoded as an image (the message says why).
class ImageDecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class ImageByteFormat { rawRgba, rawStraightRgba, png };

class Image {
public:
    // Wraps decoded pixels (converted to premultiplied ARGB32 when needed). A null QImage is rejected with
    // std::invalid_argument.
    explicit Image(QImage pixels);
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    ~Image();

    // Another handle to the same pixels; std::logic_error when this handle was disposed.
    Image clone() const;
    bool isCloneOf(const Image& other) const;
    // Releases this handle; the pixels go when no handle is left. Safe to call twice.
    void dispose();
    bool debugDisposed() const { return !data_; }

    // Pixel size (0 for a disposed handle).
    int width() const;
    int height() const;
    // The pixels (premultiplied ARGB32); std::logic_error when disposed.
    const QImage& qimage() const;

    // PNG bytes, or raw RGBA bytes (row after row, 4 bytes per pixel, premultiplied or straight).
    QByteArray toByteData(ImageByteFormat format = ImageByteFormat::rawRgba) const;
    QByteArray encodePng() const { return toByteData(ImageByteFormat::png); }

    static int debugLiveHandleCount();

private:
    struct Data;
    explicit Image(std::shared_ptr<const Data> data);
    std::shared_ptr<const Data> data_{};
};

struct FrameInfo {
    Image image;
    std::chrono::milliseconds duration{0};
};

// The frames of an encoded image, decoded on demand in order; after the last frame it starts again.
class Codec {
public:
    // targetWidth/targetHeight scale the decoded frames (one given: the other keeps the aspect ratio).
    // Throws ImageDecodeError when the bytes are not a readable image.
    explicit Codec(QByteArray bytes, std::optional<int> targetWidth = {},
                   std::optional<int> targetHeight = {});
    ~Codec();
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

    int frameCount() const { return frameCount_; }
    // -1 forever, 0 play once, n repeat n times.
    int repetitionCount() const { return repetitionCount_; }
    bool isAnimated() const { return frameCount_ >= 2; }
    FrameInfo getNextFrame();
    void dispose();

private:
    void open();
    QByteArray bytes_{};
    std::optional<int> targetWidth_, targetHeight_;
    struct Reader;
    std::unique_ptr<Reader> reader_{};
    int frameCount_ = 1;
    int repetitionCount_ = 0;
    int nextIndex_ = 0;
};

// The most pixel memory one decode may take, in megabytes (a 4096 x 8192 image).
inline constexpr int kImageAllocationLimitMb = 128;

// The format of the image in `bytes` ("png", "jpeg", "gif", "webp") when it is one the client decodes;
// nothing for any other content.
std::optional<QByteArray> clientImageFormat(const QByteArray& bytes);

// Decodes the first frame. Throws ImageDecodeError.
Image decodeImage(const QByteArray& bytes, std::optional<int> targetWidth = {},
                  std::optional<int> targetHeight = {});

// Size of the image in the bytes without decoding the pixels; nullopt when unreadable.
std::optional<std::pair<int, int>> readImageSize(const QByteArray& bytes);

}  // namespace ui
