#pragma once
// The application's asset bundle: texts of the packaged asset files ("assets/i18n/de.json"), read off
// the UI thread, with an optional cache, and a downloaded replacement taken in preference to the
// packaged file when the remote asset store holds one.
//
//   AssetBundle::instance().loadString("assets/i18n/manual/it.json")
//       .then([](const std::string& text) { ... });
//
// The remote asset store keeps downloaded files only after their digest was verified against the
// signed manifest; until one is installed (`setRemoteSource`), nothing downloaded is used.

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "toolkit/core/future.h"

namespace hv {

// A missing or unreadable asset, or a name that would leave the assets folder.
class AssetLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Downloaded replacements of packaged assets, by asset key ("assets/i18n/de.json"). An
// implementation answers only for files whose digest it has verified.
class RemoteAssetSource {
public:
    virtual ~RemoteAssetSource() = default;
    virtual ui::Future<bool> has(const std::string& assetKey) = 0;
    virtual ui::Future<std::string> read(const std::string& assetKey) = 0;
};

class AssetBundle {
public:
    // The process-wide bundle, created on first use, with no remote source.
    static AssetBundle& instance();

    // The asset's text (UTF-8; ill-formed bytes become U+FFFD). Fails with AssetLoadError. With
    // `cache`, a later call for the same key shares the first read.
    ui::Future<std::string> loadString(const std::string& assetKey, bool cache = true);

    void setRemoteSource(std::shared_ptr<RemoteAssetSource> source);
    void clearCache();

    // The packaged file of an asset key, inside the assets folder; throws AssetLoadError.
    static std::string packagedPath(const std::string& assetKey);

private:
    ui::Future<std::string> loadPackaged(const std::string& assetKey);

    std::shared_ptr<RemoteAssetSource> remote_;
    struct Cached {
        ui::Future<std::string> future;
        std::uint64_t serial;
    };
    std::unordered_map<std::string, Cached> cache_;
    std::uint64_t serial_ = 0;
};

}  // namespace hv
