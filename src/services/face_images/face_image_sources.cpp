#include "src/services/face_images/face_image_sources.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <cmath>

#include "src/config/packaged_assets.h"
#include "toolkit/core/base64.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/worker.h"
#include "toolkit/painting/svg_picture.h"
#include "toolkit/platform/asset_bundle.h"
#include "toolkit/platform/image_fetcher.h"

namespace hv {

namespace {

std::string statusText(std::optional<int> status) {
    return status ? std::to_string(*status) : std::string("null");
}

struct Origin {
    QString scheme;
    QString host;
    int port = -1;
    bool operator==(const Origin&) const = default;
};

std::optional<Origin> originOf(const QUrl& url) {
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()) return std::nullopt;
    Origin origin{url.scheme().toLower(), url.host().toLower(), -1};
    origin.port = url.port(origin.scheme == QLatin1String("https") ? 443 : 80);
    return origin;
}

// The path and query of `url` as they were written, after `prefix`.
std::string proxied(const std::string& prefix, const QUrl& url, const QString& path) {
    std::string out = prefix + path.toStdString();
    if (url.hasQuery()) out += "?" + url.query(QUrl::FullyEncoded).toStdString();
    return out;
}

std::vector<std::string> splitHosts(const QString& text) {
    std::vector<std::string> hosts;
    for (const QString& part : text.split(',', Qt::SkipEmptyParts)) {
        const QString host = part.trimmed().toLower();
        if (!host.isEmpty()) hosts.push_back(host.toStdString());
    }
    return hosts;
}

bool fallbackLogged = false;

}  // namespace

ImageFetchException::ImageFetchException(std::optional<int> statusCode, std::string url)
    : std::runtime_error("image fetch failed: " + statusText(statusCode) + " " + url),
      statusCode_(statusCode),
      url_(std::move(url)) {}

const ImageFetchUrlSettings& ImageFetchUrlSettings::current() {
    static const ImageFetchUrlSettings settings = [] {
        ImageFetchUrlSettings s;
        const QString hosts = qEnvironmentVariable("HV_IMAGE_SITE_HOSTS");
        s.siteHosts = splitHosts(hosts.isEmpty() ? QStringLiteral("hoopvale.com,www.hoopvale.com") : hosts);
        const QString pattern = qEnvironmentVariable("HV_IMAGE_BUCKET_HOST_PATTERN");
        s.bucketHostPattern =
            pattern.isEmpty() ? std::string(R"(^[a-z0-9][a-z0-9.-]*\.s3\.[a-z0-9-]+\.io\.cloud\.ovh\.net$)")
                              : pattern.toStdString();
        return s;
    }();
    return settings;
}

std::string imageFetchUrl(const std::string& text, const ImageFetchUrlOptions& options,
                          const ImageFetchUrlSettings& settings) {
    const QUrl url(QString::fromStdString(text), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return text;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return text;
    if (url.authority().isEmpty() || url.host().isEmpty()) return text;

    const QString host = url.host().toLower();
    const QString path = url.path(QUrl::FullyEncoded);
    if (options.usesDevProxies) {
        const bool siteHost = std::find(settings.siteHosts.begin(), settings.siteHosts.end(),
                                        host.toStdString()) != settings.siteHosts.end();
        if (siteHost && path.startsWith(QLatin1String("/images/"))) {
            return proxied("/hv-images", url, path.mid(int(std::string_view("/images").size())));
        }
        if (options.isWeb && !settings.bucketHostPattern.empty()) {
            const QRegularExpression bucket(QString::fromStdString(settings.bucketHostPattern));
            if (bucket.isValid() && bucket.match(host).hasMatch()) {
                return proxied("/hv-ovh/" + host.toStdString(), url, path);
            }
        }
    }
    if (!options.isWeb) return text;

    // The desktop has no page of its own, so without a given origin nothing is same-origin.
    if (options.pageOrigin) {
        const auto page = originOf(QUrl(QString::fromStdString(*options.pageOrigin)));
        if (page && originOf(url) == page) return text;
    }
    QUrl out = url;
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("hvrive"));
    query.addQueryItem(QStringLiteral("hvrive"), QStringLiteral("1"));
    out.setQuery(query);
    return out.toString(QUrl::FullyEncoded).toStdString();
}

std::optional<QByteArray> decodeDataUri(const std::string& text) {
    static const QRegularExpression pattern(QStringLiteral(R"(^data:[^,]*;base64,(.+)\z)"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(QString::fromStdString(text));
    if (!match.hasMatch()) return std::nullopt;
    try {
        const std::string bytes = ui::base64Decode(match.captured(1).toStdString());
        return QByteArray(bytes.data(), qsizetype(bytes.size()));
    } catch (const ui::FormatError&) {
        return std::nullopt;
    }
}

ui::Future<QByteArray> fetchImageBytes(const std::string& url) {
    return fetchImageBytes(url, ui::ImageFetcher::shared());
}

ui::Future<QByteArray> fetchImageBytes(const std::string& url, ui::ImageFetcher& fetcher) {
    return fetcher.fetch(url).catchError([url](std::exception_ptr error) -> QByteArray {
        try {
            std::rethrow_exception(error);
        } catch (const ui::ImageFetchError& failure) {
            throw ImageFetchException(failure.status(), url);
        }
    });
}

ui::Future<std::optional<QByteArray>> rasterizeSvgToPng(const QByteArray& svg) {
    try {
        const ui::SvgCheck check = ui::checkSvgDocument(svg);
        if (check.problem) return ui::Future<std::optional<QByteArray>>::value(std::nullopt);
        QSvgRenderer renderer;
        if (!renderer.load(svg) || !renderer.isValid())
            return ui::Future<std::optional<QByteArray>>::value(std::nullopt);
        QSizeF size = renderer.defaultSize();
        if (size.isEmpty()) size = renderer.viewBoxF().size();
        const auto side = [](double v) { return std::isfinite(v) && v >= 1 ? std::round(v) : 256.0; };
        double width = side(size.width());
        double height = side(size.height());
        // A document may declare any size; the raster never exceeds the cap (drawn scaled down).
        const double scale = std::min(1.0, double(kMaxSvgRasterSide) / std::max(width, height));
        width = std::max(1.0, std::round(width * scale));
        height = std::max(1.0, std::round(height * scale));
        if (double(check.elements) * width * height > kMaxSvgRasterWork)
            return ui::Future<std::optional<QByteArray>>::value(std::nullopt);

        QImage image(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) return ui::Future<std::optional<QByteArray>>::value(std::nullopt);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
            painter.scale(scale, scale);
            if (!size.isEmpty()) renderer.render(&painter, QRectF(QPointF(0, 0), size));
        }
        QByteArray png;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return ui::Future<std::optional<QByteArray>>::value(std::nullopt);
        return ui::Future<std::optional<QByteArray>>::value(std::move(png));
    } catch (...) {
        // Allocation failures included: the caller falls back to the raw bytes.
        return ui::Future<std::optional<QByteArray>>::value(std::nullopt);
    }
}

FaceSvgCompiler workerFaceSvgCompiler() {
    return [](const std::string&, const QByteArray& svg) {
        return ui::runOnWorker([svg] { return ui::compileSvg(svg); });
    };
}

ui::Future<FaceVectorPart> loadFaceVectorPart(const std::string& assetKey, FaceVectorPartOptions options) {
    ui::AssetBundle& assets = options.assets ? *options.assets : packagedAssets();
    auto toPart = [](const ui::SvgPictureInfo& info) { return FaceVectorPart{info.picture, info.size}; };
    ui::Future<QByteArray> bytes = assets.load(assetKey).then(
        [](const std::string& data) { return QByteArray(data.data(), qsizetype(data.size())); });
    if (!options.compiler) {
        return bytes.then([toPart](const QByteArray& svg) { return toPart(ui::loadSvgPicture(svg)); });
    }
    FaceSvgCompiler compiler = std::move(options.compiler);
    return bytes.then([assetKey, compiler, toPart](const QByteArray& svg) {
        ui::Future<QByteArray> compiled;
        try {
            compiled = compiler(assetKey, svg);
        } catch (...) {
            compiled = ui::Future<QByteArray>::error(std::current_exception());
        }
        return compiled.then([toPart](const QByteArray& data) { return toPart(ui::loadCompiledSvg(data)); })
            .catchError([svg, toPart](std::exception_ptr error) {
                if (!fallbackLogged) {
                    fallbackLogged = true;
                    ui::debugLog("[hv:performance] face-svg-worker fallback=main-thread reason=" +
                                 ui::describeException(error));
                }
                return toPart(ui::loadSvgPicture(svg));
            });
    });
}

void debugResetFaceSvgFallbackLog() {
    fallbackLogged = false;
}

}  // namespace hv
