#include <QDir>
#include <QStandardPaths>

#include "src/config/packaged_assets.h"
#include "src/config/service_urls.h"
#include "src/services/assets/remote_aware_asset_bundle.h"
#include "toolkit/platform/http_client.h"

namespace hv {

std::optional<std::string> remoteAssetWebOrigin() {
    return serviceUrlSetting("HV_WEB_ORIGIN", HV_DEFAULT_WEB_ORIGIN, isDeveloperBuild());
}

RemoteAssetStore& remoteAssetStore() {
    static auto* store = [] {
        RemoteAssetStoreConfig config;
        const std::optional<std::string> origin = remoteAssetWebOrigin();
        config.webOrigin = origin.value_or(std::string());
        config.cacheDirectory = [] {
            QString base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
            if (base.isEmpty()) base = QDir::temp().filePath(QStringLiteral("hoopvale-cache"));
            return ui::Future<std::string>::value(
                QDir(base).filePath(QStringLiteral("remote-assets")).toStdString());
        };
        // No manifest packaged, or no usable origin, means no remote assets: every key is read from
        // the packaged assets.
        config.manifestLoader = [usable = origin.has_value()]() -> ui::Future<std::optional<std::string>> {
            if (!usable) return ui::Future<std::optional<std::string>>::value(std::nullopt);
            return packagedAssets()
                .loadString("assets/generated/remote_assets.json", false)
                .then([](const std::string& text) { return std::optional<std::string>(text); })
                .catchError([](std::exception_ptr error) -> std::optional<std::string> {
                    try {
                        std::rethrow_exception(error);
                    } catch (const ui::AssetNotFoundError&) {
                        return std::nullopt;
                    }
                });
        };
        config.fetch = [](const std::string& url, std::int64_t maxBytes) {
            return fetchRemoteAsset(url, ui::defaultHttpClient(), maxBytes);
        };
        return new RemoteAssetStore(std::move(config));
    }();
    return *store;
}

RemoteAwareAssetBundle& remoteAwareAssetBundle() {
    static auto* bundle = new RemoteAwareAssetBundle(packagedAssets(), remoteAssetStore());
    return *bundle;
}

namespace {

std::shared_ptr<ui::AssetBundle>& appAssetBundleSlot() {
    static auto* slot = new std::shared_ptr<ui::AssetBundle>();
    return *slot;
}

}  // namespace

ui::AssetBundle& appAssetBundle() {
    if (const auto& replaced = appAssetBundleSlot()) return *replaced;
    return remoteAwareAssetBundle();
}

void setAppAssetBundle(std::shared_ptr<ui::AssetBundle> bundle) {
    appAssetBundleSlot() = std::move(bundle);
}

ui::Future<void> prefetchRemoteAssets(std::function<bool(const std::string&)> test) {
    return remoteAssetStore().prefetch(std::move(test)).catchError([](std::exception_ptr) {});
}

}  // namespace hv
