#pragma once
// NetworkImage: an image provider for an http or https address. The bytes come from a loader (by
// default the process-wide bounded ImageFetcher: http and https only, a time-out, a size cap, no
// redirect from https to http) and are decoded on a worker, animated images included. Equal
// addresses at equal scales share one cache entry; a failed load leaves the cache, so a later
// resolve asks again (the fetcher itself answers a recently failed address from memory).
//
//   ImageView({.image = std::make_shared<const NetworkImage>("https://cdn.example.com/crest.png")});

#include <QByteArray>
#include <functional>
#include <string>

#include "toolkit/core/future.h"
#include "toolkit/views/image_provider.h"

namespace ui {

class NetworkImage final : public ImageProvider {
public:
    using Loader = std::function<Future<QByteArray>(const std::string& url)>;

    explicit NetworkImage(std::string url, double scale = 1.0, Loader loader = nullptr);
    const std::string& url() const { return url_; }
    double scale() const { return scale_; }
    std::string cacheKey() const override;
    std::shared_ptr<ImageStreamCompleter> load() const override;

private:
    std::string url_;
    double scale_;
    Loader loader_;
};

}  // namespace ui
