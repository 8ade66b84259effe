#include "toolkit/painting/image.h"

#include <QBuffer>
#include <QImageReader>
#include <atomic>

namespace ui {

namespace {
std::atomic<int> gLiveHandles{0};

void countHandle(int delta) {
#ifndef NDEBUG
    gLiveHandles += delta;
#else
    (void)delta;
#endif
}
bool isClientFormat(const QByteArray& format) {
    return format == "png" || format == "jpeg" || format == "jpg" || format == "gif" || format == "webp";
}

// Applies the limits every reader works under. The allocation limit is process-wide in Qt.
void limitReader(QImageReader& reader) {
    static const bool limited = [] {
        QImageReader::setAllocationLimit(kImageAllocationLimitMb);
        return true;
    }();
    (void)limited;
    // The format comes from the content, and must be one of ours.
    reader.setDecideFormatFromContent(true);
}

// The reader's format, or an explanation of why it is not one the client decodes.
std::optional<std::string> formatProblem(QImageReader& reader) {
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty()) return "unsupported or invalid image data: " + reader.errorString().toStdString();
    if (!isClientFormat(format)) return "the image format " + format.toStdString() + " is not decoded";
    return std::nullopt;
}
}  // namespace

std::optional<QByteArray> clientImageFormat(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QImageReader::imageFormat(&buffer).toLower();
    if (!isClientFormat(format)) return std::nullopt;
    return format;
}

struct Image::Data {
    QImage pixels;
};

Image::Image(QImage pixels) {
    if (pixels.isNull()) throw std::invalid_argument("Image: no pixels");
    if (pixels.format() != QImage::Format_ARGB32_Premultiplied)
        pixels = pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    data_ = std::make_shared<const Data>(Data{std::move(pixels)});
    countHandle(1);
}

Image::Image(std::shared_ptr<const Data> data) : data_(std::move(data)) {
    countHandle(1);
}

Image::Image(Image&& other) noexcept : data_(std::move(other.data_)) {
    other.data_.reset();
}

Image& Image::operator=(Image&& other) noexcept {
    if (this != &other) {
        dispose();
        data_ = std::move(other.data_);
        other.data_.reset();
    }
    return *this;
}

Image::~Image() {
    dispose();
}

Image Image::clone() const {
    if (!data_) throw std::logic_error("Image.clone: the handle was disposed");
    return Image(data_);
}

bool Image::isCloneOf(const Image& other) const {
    return data_ && data_ == other.data_;
}

void Image::dispose() {
    if (!data_) return;
    data_.reset();
    countHandle(-1);
}

int Image::width() const {
    return data_ ? data_->pixels.width() : 0;
}
int Image::height() const {
    return data_ ? data_->pixels.height() : 0;
}

const QImage& Image::qimage() const {
    if (!data_) throw std::logic_error("Image: the handle was disposed");
    return data_->pixels;
}

QByteArray Image::toByteData(ImageByteFormat format) const {
    const QImage& px = qimage();
    if (format == ImageByteFormat::png) {
        QByteArray out;
        QBuffer buffer(&out);
        buffer.open(QIODevice::WriteOnly);
        px.save(&buffer, "PNG");
        return out;
    }
    QImage rgba = px.convertToFormat(
        format == ImageByteFormat::rawRgba ? QImage::Format_RGBA8888_Premultiplied : QImage::Format_RGBA8888);
    QByteArray out;
    out.reserve(rgba.width() * rgba.height() * 4);
    for (int y = 0; y < rgba.height(); ++y)
        out.append(reinterpret_cast<const char*>(rgba.constScanLine(y)), rgba.width() * 4);
    return out;
}

int Image::debugLiveHandleCount() {
    return gLiveHandles.load();
}

// ---- Codec

struct Codec::Reader {
    QByteArray bytes;
    QBuffer buffer;
    QImageReader reader;
    explicit Reader(const QByteArray& b) : bytes(b), buffer(&bytes) {
        buffer.open(QIODevice::ReadOnly);
        limitReader(reader);
        reader.setDevice(&buffer);
        reader.setAutoTransform(true);
    }
};

namespace {
void applyTarget(QImageReader& reader, std::optional<int> tw, std::optional<int> th) {
    if (!tw && !th) return;
    QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return;
    int w = tw.value_or(0), h = th.value_or(0);
    if (tw && !th) h = std::max(1, int(std::lround(double(size.height()) * w / size.width())));
    if (th && !tw) w = std::max(1, int(std::lround(double(size.width()) * h / size.height())));
    if (w > 0 && h > 0) reader.setScaledSize(QSize(w, h));
}
}  // namespace

Codec::Codec(QByteArray bytes, std::optional<int> targetWidth, std::optional<int> targetHeight)
    : bytes_(std::move(bytes)), targetWidth_(targetWidth), targetHeight_(targetHeight) {
    open();
    if (!reader_->reader.canRead())
        throw ImageDecodeError("Codec: unsupported or invalid image data: " +
                               reader_->reader.errorString().toStdString());
    int count = reader_->reader.imageCount();
    frameCount_ = count > 0 ? count : 1;
    int loops = reader_->reader.loopCount();
    // Qt reports -1 for forever and the number of extra loops otherwise.
    repetitionCount_ = frameCount_ < 2 ? 0 : loops;
}

Codec::~Codec() = default;

void Codec::open() {
    reader_ = std::make_unique<Reader>(bytes_);
    // Checked before anything reads the content as an image (even its size).
    if (const auto problem = formatProblem(reader_->reader)) throw ImageDecodeError("Codec: " + *problem);
    applyTarget(reader_->reader, targetWidth_, targetHeight_);
    nextIndex_ = 0;
}

FrameInfo Codec::getNextFrame() {
    if (!reader_) throw std::logic_error("Codec: disposed");
    if (nextIndex_ >= frameCount_ || !reader_->reader.canRead()) open();
    QImage frame = reader_->reader.read();
    if (frame.isNull())
        throw ImageDecodeError("Codec: cannot decode frame " + std::to_string(nextIndex_) + ": " +
                               reader_->reader.errorString().toStdString());
    int delay = reader_->reader.nextImageDelay();
    ++nextIndex_;
    return FrameInfo{Image(std::move(frame)), std::chrono::milliseconds(std::max(0, delay))};
}

void Codec::dispose() {
    reader_.reset();
}

Image decodeImage(const QByteArray& bytes, std::optional<int> targetWidth, std::optional<int> targetHeight) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader;
    limitReader(reader);
    reader.setDevice(&buffer);
    if (const auto problem = formatProblem(reader)) throw ImageDecodeError("decodeImage: " + *problem);
    reader.setAutoTransform(true);
    applyTarget(reader, targetWidth, targetHeight);
    QImage img = reader.read();
    if (img.isNull()) throw ImageDecodeError("decodeImage: " + reader.errorString().toStdString());
    return Image(std::move(img));
}

std::optional<std::pair<int, int>> readImageSize(const QByteArray& bytes) {
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader;
    limitReader(reader);
    reader.setDevice(&buffer);
    if (formatProblem(reader)) return std::nullopt;
    QSize s = reader.size();
    if (!s.isValid()) return std::nullopt;
    return std::make_pair(s.width(), s.height());
}

}  // namespace ui
