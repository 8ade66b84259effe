#pragma once
// The asset bundle through which scene files, translation catalogues, manual documents and remote
// images are read: keys the remote asset manifest lists come from the remote asset store (verified,
// cached), every other key from the packaged assets. A remote key whose load fails fails the read;
// there is no fallback to a packaged copy, and no downloaded file is used unless its digest matched.
//
//   appAssetBundle().loadString("assets/i18n/de.json", /*cache*/ false).then(...);

#include <memory>
#include <optional>
#include <string>

#include "src/services/assets/remote_asset_store.h"
#include "toolkit/platform/asset_bundle.h"

namespace hv {

class RemoteAwareAssetBundle final : public ui::AssetBundle {
public:
    RemoteAwareAssetBundle(ui::AssetBundle& packaged, RemoteAssetStore& store);

    ui::Future<std::string> load(const std::string& key) override;
    ui::Future<std::string> loadString(const std::string& key, bool cache = true) override;

private:
    ui::AssetBundle& packaged_;
    RemoteAssetStore& store_;
};

// The web client's origin from HV_WEB_ORIGIN (else the build's default); none when it does not pass
// the service-address check (then no asset is downloaded).
std::optional<std::string> remoteAssetWebOrigin();
// The process-wide store: the origin of remoteAssetWebOrigin(), the cache folder "remote-assets" in
// the application's cache directory, and the packaged manifest "assets/generated/remote_assets.json".
RemoteAssetStore& remoteAssetStore();
// The process-wide bundle over the packaged assets and remoteAssetStore().
RemoteAwareAssetBundle& remoteAwareAssetBundle();
// The bundle the client reads its asset files through (translation catalogues, manual documents,
// moderation word lists): remoteAwareAssetBundle(), unless another was put in its place.
ui::AssetBundle& appAssetBundle();
// Puts `bundle` in the place of appAssetBundle() (tests read their own folders); null restores it.
void setAppAssetBundle(std::shared_ptr<ui::AssetBundle> bundle);
// Background loads of the remote keys that pass `test`; never fails.
ui::Future<void> prefetchRemoteAssets(std::function<bool(const std::string&)> test);

}  // namespace hv
