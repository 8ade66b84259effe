#pragma once
// Where face pictures and other remote images come from: the address to fetch an image URL at,
// inline data URIs, image bytes over HTTP, SVG bytes turned into PNG bytes, and face-part SVG assets
// loaded as pictures (compiled on a worker when a compiler is given).
//
//   fetchImageBytes(imageFetchUrl(url)).then([](const QByteArray& bytes) { ... });
//   loadFaceVectorPart("assets/faces/eyes/3.svg").then([](const FaceVectorPart& part) { ... });
//
// The face image byte cache uses fetchImageBytes and rasterizeSvgToPng as its fetcher and rasterizer
// and imageFetchUrl as its URL resolver; the face vector picture cache loads with loadFaceVectorPart.
//
// Settings (environment, read once): HV_IMAGE_SITE_HOSTS, the public web site's host names separated
// by commas (default "hoopvale.com,www.hoopvale.com"); HV_IMAGE_BUCKET_HOST_PATTERN, a regular
// expression for the host names of the asset storage buckets.

#include <QByteArray>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/painting/picture.h"

namespace ui {
class AssetBundle;
class ImageFetcher;
}  // namespace ui

namespace hv {

// A download of image bytes that failed: the reply's status (absent when no reply came) and the URL.
// Its text is "image fetch failed: ", the status (or "null"), a space and the URL.
class ImageFetchException : public std::runtime_error {
public:
    ImageFetchException(std::optional<int> statusCode, std::string url);
    std::optional<int> statusCode() const { return statusCode_; }
    const std::string& url() const { return url_; }

private:
    std::optional<int> statusCode_;
    std::string url_;
};

struct ImageFetchUrlOptions {
    bool isWeb = false;
    // The origin of the page the web build runs in ("https://hoopvale.com"); absent on the desktop.
    std::optional<std::string> pageOrigin = std::nullopt;
    bool usesDevProxies = false;
};

struct ImageFetchUrlSettings {
    std::vector<std::string> siteHosts{};
    // Matched against the whole lower-case host; empty matches nothing.
    std::string bucketHostPattern{};

    // The process's settings (see the top of this file).
    static const ImageFetchUrlSettings& current();
};

// The address to fetch `url` at; anything that is not an absolute http or https URL with a host comes
// back unchanged. Never fails.
std::string imageFetchUrl(const std::string& url, const ImageFetchUrlOptions& options = {},
                          const ImageFetchUrlSettings& settings = ImageFetchUrlSettings::current());

// The payload of a base64 data URI ("data:image/png;base64,..." in any letter case); absent for any
// other text and for a payload that is not valid base64.
std::optional<QByteArray> decodeDataUri(const std::string& text);

// The body of a successful GET of `url` through the shared image fetcher (http and https only, a
// time-out, a size cap, no redirect from https to http, recent failures answered from memory). Fails
// with ImageFetchException.
ui::Future<QByteArray> fetchImageBytes(const std::string& url);
ui::Future<QByteArray> fetchImageBytes(const std::string& url, ui::ImageFetcher& fetcher);

// The longest side of a rasterised SVG, in pixels; larger documents are drawn scaled down to it.
inline constexpr int kMaxSvgRasterSide = 4096;

// The most drawing one rasterised SVG may cost: its elements times the pixels of the raster. Every
// element may paint the whole raster, so this bounds the time a document can take (1,000 full-canvas
// translucent shapes at 4096 x 4096 pixels take seconds; a face takes a small share of this).
inline constexpr double kMaxSvgRasterWork = 2.0 * 1024 * 1024 * 1024;

// PNG bytes of the SVG document drawn at its own size (a side below 1 pixel becomes 256; the longest
// side at most kMaxSvgRasterSide); absent when the document cannot be read or drawn, when it fails
// ui::checkSvgDocument (a reference out of the document, past the element or byte budget), or when its
// elements times its pixels pass kMaxSvgRasterWork.
ui::Future<std::optional<QByteArray>> rasterizeSvgToPng(const QByteArray& svg);

struct FaceVectorPart {
    ui::PicturePtr picture{};
    ui::Size size{};
};

// Turns SVG bytes into compiled vector bytes (ui::compileSvg's format) off the UI thread.
using FaceSvgCompiler =
    std::function<ui::Future<QByteArray>(const std::string& assetKey, const QByteArray& svg)>;
// A compiler that runs ui::compileSvg on a worker.
FaceSvgCompiler workerFaceSvgCompiler();

struct FaceVectorPartOptions {
    FaceSvgCompiler compiler = nullptr;
    // Where the asset is read from; the packaged assets when not given.
    ui::AssetBundle* assets = nullptr;
};

// The face-part SVG asset as a picture with its intrinsic size. Without a compiler the document is read
// and drawn on the UI thread, and its errors reach the caller. With one, the compiled bytes are loaded;
// when compiling fails the document is drawn on the UI thread instead (the first such fallback in the
// process is logged).
ui::Future<FaceVectorPart> loadFaceVectorPart(const std::string& assetKey,
                                              FaceVectorPartOptions options = {});

// Lets the next compiler fallback be logged again (tests).
void debugResetFaceSvgFallbackLog();

}  // namespace hv
