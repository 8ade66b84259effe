#pragma once
// The eye, mouth and eyebrow images of the players on the match court, handed to the scene as data
// addresses. Images are cached as data addresses up to 2,097,152 characters in all (the least recently
// used go first), and concurrent requests for one image share a single download.
//
//   FaceTexturesController textures;
//   textures.request({FaceKeys{.eyeType = "3", ...}, ...});   // notifies when every set is ready

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/listenable.h"

namespace hv {

inline constexpr std::size_t kFaceDataUriBudget = 2'097'152;

// "image/jpeg", "image/gif", "image/webp" by their first bytes, else "image/png".
std::string imageMediaType(std::string_view bytes);

class FaceDataUriCache {
public:
    // Downloads an image's bytes; fails for anything but a successful answer with a body.
    using Fetcher = std::function<ui::Future<std::string>(const std::string& url)>;
    FaceDataUriCache();
    explicit FaceDataUriCache(Fetcher fetcher);

    // "data:<type>;base64,<bytes>", or none when the image cannot be read.
    ui::Future<std::optional<std::string>> dataUri(const std::string& url);
    std::size_t totalLength() const { return total_; }
    std::size_t size() const { return done_.size(); }

private:
    void store(const std::string& url, std::string text);

    Fetcher fetch_;
    std::list<std::pair<std::string, std::string>> done_;  // least recently used first
    std::unordered_map<std::string, std::list<std::pair<std::string, std::string>>::iterator> index_;
    std::size_t total_ = 0;
    std::unordered_map<std::string, ui::Future<std::optional<std::string>>> inFlight_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct FaceKeys {
    std::string eyeType{};
    std::string mouthType{};
    std::string eyebrowType{};
    std::string hairColor{};
    friend bool operator==(const FaceKeys&, const FaceKeys&) = default;
};

struct FaceTextureSet {
    std::optional<std::string> eyes{};
    std::optional<std::string> mouth{};
    std::optional<std::string> eyebrow{};
    ui::JsonObject toJson() const;
    friend bool operator==(const FaceTextureSet&, const FaceTextureSet&) = default;
};

class FaceTexturesController : public ui::ChangeNotifier {
public:
    FaceTexturesController();
    explicit FaceTexturesController(std::shared_ptr<FaceDataUriCache> cache, std::string imageBase);
    ~FaceTexturesController() override;

    // The players' textures in order; the same players' images again change nothing.
    void request(const std::vector<FaceKeys>& players);
    const std::vector<FaceTextureSet>& textures() const { return textures_; }
    // The request the textures belong to.
    const std::optional<std::string>& loadedKey() const { return loadedKey_; }
    void dispose() override;

private:
    std::shared_ptr<FaceDataUriCache> cache_;
    std::string imageBase_;
    std::optional<std::string> key_;
    std::optional<std::string> loadedKey_;
    std::vector<FaceTextureSet> textures_;
    std::int64_t generation_ = 0;
    bool disposed_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hv
