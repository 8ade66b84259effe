// Fuzz target for the readers of remote image input: encoded images (every frame), SVG documents
// turned into PNG, image addresses and data URIs, and the lenient closed-eyes path text. Beyond not
// crashing: an SVG raster never exceeds its side cap, an address that is not http or https comes back
// unchanged, and a decoded data URI encodes back to the same bytes.
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "src/components/player/face/face_bust_painter.h"
#include "src/services/face_images/face_image_sources.h"
#include "toolkit/core/base64.h"
#include "toolkit/painting/image.h"
#include "toolkit/platform/image_fetcher.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

void ensureApplication() {
    static std::unique_ptr<QGuiApplication> app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "images_fuzz";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

void images(const QByteArray& bytes) {
    try {
        ui::Codec codec(bytes);
        for (int i = 0; i < std::min(codec.frameCount(), 8); ++i) {
            ui::FrameInfo frame = codec.getNextFrame();
            check(frame.image.width() > 0 && frame.image.height() > 0);
        }
    } catch (const ui::ImageDecodeError&) {
    }
}

void svg(const QByteArray& bytes) {
    auto png = hv::rasterizeSvgToPng(bytes);
    check(png.isComplete() && png.hasValue());
    if (!png.get()) return;
    QImage image;
    check(image.loadFromData(*png.get(), "PNG"));
    check(image.width() <= hv::kMaxSvgRasterSide && image.height() <= hv::kMaxSvgRasterSide);
}

void addresses(const std::string& text) {
    for (bool web : {false, true}) {
        for (bool proxies : {false, true}) {
            const std::string out = hv::imageFetchUrl(
                text, {.isWeb = web, .pageOrigin = "https://hoopvale.com", .usesDevProxies = proxies});
            if (!ui::isFetchableImageUrl(text)) check(out == text);
        }
    }
    if (auto payload = hv::decodeDataUri(text)) {
        const std::string encoded =
            ui::base64Encode(std::string_view(payload->constData(), std::size_t(payload->size())));
        check(hv::decodeDataUri("data:x;base64," + encoded) == payload);
    }
    try {
        (void)hv::parseClosedEyesPath(text);
    } catch (const ui::FormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureApplication();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    images(bytes);
    svg(bytes);
    addresses(bytes.toStdString());
    return 0;
}
