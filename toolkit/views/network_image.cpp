#include "toolkit/views/network_image.h"

#include <sstream>

#include "toolkit/platform/image_fetcher.h"

namespace ui {

NetworkImage::NetworkImage(std::string url, double scale, Loader loader)
    : url_(std::move(url)), scale_(scale), loader_(std::move(loader)) {}

std::string NetworkImage::cacheKey() const {
    std::ostringstream key;
    key << "network:" << url_ << "@" << scale_;
    return key.str();
}

std::shared_ptr<ImageStreamCompleter> NetworkImage::load() const {
    Future<QByteArray> bytes = loader_ ? loader_(url_) : ImageFetcher::shared().fetch(url_);
    Future<DecodedCodec> decoded =
        bytes.then([](const QByteArray& data) { return decodeCodecOnWorker(data); });
    return MultiFrameImageStreamCompleter::create(std::move(decoded), scale_, url_);
}

}  // namespace ui
