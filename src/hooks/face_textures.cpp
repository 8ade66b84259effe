#include "src/hooks/face_textures.h"

#include "src/components/player/face/face_parts.h"
#include "src/services/face_images/face_image_sources.h"
#include "toolkit/core/base64.h"

namespace hv {

std::string imageMediaType(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() >= 3 && at(0) == 0xFF && at(1) == 0xD8 && at(2) == 0xFF) return "image/jpeg";
    if (bytes.size() >= 4 && bytes.substr(0, 4) == "GIF8") return "image/gif";
    if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP") return "image/webp";
    return "image/png";
}

FaceDataUriCache::FaceDataUriCache()
    : FaceDataUriCache([](const std::string& url) {
          return fetchImageBytes(url).then([](const QByteArray& bytes) { return bytes.toStdString(); });
      }) {}

FaceDataUriCache::FaceDataUriCache(Fetcher fetcher) : fetch_(std::move(fetcher)) {}

ui::Future<std::optional<std::string>> FaceDataUriCache::dataUri(const std::string& url) {
    if (const auto found = index_.find(url); found != index_.end()) {
        done_.splice(done_.end(), done_, found->second);  // now the most recently used
        return ui::Future<std::optional<std::string>>::value(found->second->second);
    }
    if (const auto running = inFlight_.find(url); running != inFlight_.end()) return running->second;
    std::weak_ptr<bool> alive = alive_;
    ui::Future<std::optional<std::string>> reading =
        fetch_(url)
            .then([this, alive, url](const std::string& bytes) -> std::optional<std::string> {
                std::string text = "data:" + imageMediaType(bytes) + ";base64," + ui::base64Encode(bytes);
                if (!alive.expired()) store(url, text);
                return text;
            })
            .catchError([](std::exception_ptr) -> std::optional<std::string> { return std::nullopt; })
            .whenComplete([this, alive, url] {
                if (!alive.expired()) inFlight_.erase(url);
            });
    inFlight_.emplace(url, reading);
    return reading;
}

void FaceDataUriCache::store(const std::string& url, std::string text) {
    if (index_.count(url)) return;
    total_ += text.size();
    done_.emplace_back(url, std::move(text));
    index_[url] = std::prev(done_.end());
    while (total_ > kFaceDataUriBudget && !done_.empty()) {
        total_ -= done_.front().second.size();
        index_.erase(done_.front().first);
        done_.pop_front();
    }
}

ui::JsonObject FaceTextureSet::toJson() const {
    const auto text = [](const std::optional<std::string>& v) { return v ? ui::Json(*v) : ui::Json(); };
    return ui::JsonObject{{"eyes", text(eyes)}, {"mouth", text(mouth)}, {"eyebrow", text(eyebrow)}};
}

FaceTexturesController::FaceTexturesController()
    : FaceTexturesController(std::make_shared<FaceDataUriCache>(), faceImageBase()) {}

FaceTexturesController::FaceTexturesController(std::shared_ptr<FaceDataUriCache> cache, std::string imageBase)
    : cache_(std::move(cache)), imageBase_(std::move(imageBase)) {}

FaceTexturesController::~FaceTexturesController() {
    dispose();
}

void FaceTexturesController::request(const std::vector<FaceKeys>& players) {
    struct Urls {
        std::string eyes, mouth, eyebrow;
    };
    std::vector<Urls> urls;
    ui::JsonArray keyList;
    const std::string root = imageBase_ + "/faces/";
    for (const auto& player : players) {
        Urls u{root + "eyes/" + player.eyeType + ".png", root + "mouth/" + player.mouthType + ".png",
               root + "eyebrow/" + player.hairColor + "/" + player.eyebrowType + ".png"};
        keyList.push_back(ui::Json::object({{"eyes", u.eyes}, {"mouth", u.mouth}, {"eyebrow", u.eyebrow}}));
        urls.push_back(std::move(u));
    }
    const std::string key = ui::Json(std::move(keyList)).dump();
    if (key_ == key) return;
    key_ = key;
    const std::int64_t generation = ++generation_;
    if (urls.empty()) {
        loadedKey_ = key;
        textures_.clear();
        return;
    }
    std::vector<ui::Future<std::optional<std::string>>> reads;
    for (const auto& u : urls) {
        reads.push_back(cache_->dataUri(u.eyes));
        reads.push_back(cache_->dataUri(u.mouth));
        reads.push_back(cache_->dataUri(u.eyebrow));
    }
    std::weak_ptr<bool> alive = alive_;
    ui::waitAll(std::move(reads))
        .onComplete([this, alive, generation, key](const ui::Future<std::vector<std::optional<std::string>>>& done) {
            if (alive.expired() || disposed_ || generation != generation_ || !done.hasValue()) {
                done.ignore();
                return;
            }
            const auto uris = done.get();
            std::vector<FaceTextureSet> sets;
            for (std::size_t i = 0; i + 2 < uris.size(); i += 3) sets.push_back({uris[i], uris[i + 1], uris[i + 2]});
            loadedKey_ = key;
            textures_ = std::move(sets);
            notifyListeners();
        });
}

void FaceTexturesController::dispose() {
    if (disposed_) return;
    disposed_ = true;
    alive_.reset();
    ui::ChangeNotifier::dispose();
}

}  // namespace hv
