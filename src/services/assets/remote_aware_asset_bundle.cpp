#include "src/services/assets/remote_aware_asset_bundle.h"

#include "toolkit/core/utf8.h"

namespace hv {

RemoteAwareAssetBundle::RemoteAwareAssetBundle(ui::AssetBundle& packaged, RemoteAssetStore& store)
    : packaged_(packaged), store_(store) {}

ui::Future<std::string> RemoteAwareAssetBundle::load(const std::string& key) {
    ui::AssetBundle* packaged = &packaged_;
    RemoteAssetStore* store = &store_;
    return store_.has(key).then([packaged, store, key](bool remote) {
        return remote ? store->load(key) : packaged->load(key);
    });
}

ui::Future<std::string> RemoteAwareAssetBundle::loadString(const std::string& key, bool cache) {
    ui::AssetBundle* packaged = &packaged_;
    RemoteAssetStore* store = &store_;
    return store_.has(key).then([packaged, store, key, cache](bool remote) -> ui::Future<std::string> {
        if (!remote) return packaged->loadString(key, cache);
        return store->load(key).then([](const std::string& bytes) { return ui::decodeUtf8Lossy(bytes); });
    });
}

}  // namespace hv
