#pragma once
// Read access to the application's asset files by key (a relative path such as
// "assets/config/ui_themes.json" or "config/ui_themes.json", see PackagedAssetBundle).
//
// Reads complete on the UI thread; the files are read on workers. A missing or unreadable asset
// fails the read with AssetNotFoundError.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"

namespace ui {

class AssetNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AssetBundle {
public:
    virtual ~AssetBundle() = default;
    // The asset's bytes.
    virtual Future<std::string> load(const std::string& key) = 0;
    // The asset's text (UTF-8; malformed sequences replaced). With `cache`, a text read once is kept.
    virtual Future<std::string> loadString(const std::string& key, bool cache = true) = 0;

    // The asset's bytes turned into a value by `parser`.
    template <class T>
    Future<T> loadStructuredBinary(const std::string& key, std::function<T(const std::string&)> parser) {
        return load(key).then([parser = std::move(parser)](const std::string& bytes) { return parser(bytes); });
    }
};

// The assets packaged with the application: files under one root folder. A key is the path below
// the root; a leading "assets/" is dropped when the root is the assets folder itself. Keys that are
// absolute or would leave the root are refused.
class PackagedAssetBundle final : public AssetBundle {
public:
    explicit PackagedAssetBundle(std::string rootDirectory);

    Future<std::string> load(const std::string& key) override;
    Future<std::string> loadString(const std::string& key, bool cache = true) override;

    // The file path of `key`; throws AssetNotFoundError for a key that is not a relative path inside
    // the root.
    std::string pathOf(const std::string& key) const;

private:
    std::string root_;
    std::map<std::string, std::string> textCache_;
    Liveness alive_;
};

}  // namespace ui
