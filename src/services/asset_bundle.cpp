#include "src/services/asset_bundle.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "toolkit/core/utf8.h"
#include "toolkit/core/worker.h"
#include "toolkit/views/image_provider.h"

namespace hv {

AssetBundle& AssetBundle::instance() {
    static AssetBundle bundle;
    return bundle;
}

std::string AssetBundle::packagedPath(const std::string& assetKey) {
    QString name = QString::fromStdString(assetKey);
    if (name.startsWith("assets/")) name = name.mid(7);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains('\\')) {
        throw AssetLoadError("Unable to load asset \"" + assetKey + "\": not a relative asset name");
    }
    const std::optional<QString> root = ui::assetsDirectory();
    if (!root) throw AssetLoadError("Unable to load asset \"" + assetKey + "\": no assets folder found");
    const QString cleanRoot = QDir::cleanPath(*root);
    const QString path = QDir::cleanPath(cleanRoot + "/" + name);
    if (!path.startsWith(cleanRoot + "/")) {
        throw AssetLoadError("Unable to load asset \"" + assetKey + "\": the name leaves the assets folder");
    }
    return path.toStdString();
}

ui::Future<std::string> AssetBundle::loadPackaged(const std::string& assetKey) {
    std::string path;
    try {
        path = packagedPath(assetKey);
    } catch (...) {
        return ui::Future<std::string>::error(std::current_exception());
    }
    return ui::runOnWorker([path, assetKey]() -> std::string {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) {
            throw AssetLoadError("Unable to load asset \"" + assetKey +
                                 "\": " + file.errorString().toStdString());
        }
        const QByteArray bytes = file.readAll();
        return ui::decodeUtf8Lossy(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    });
}

ui::Future<std::string> AssetBundle::loadString(const std::string& assetKey, bool cache) {
    if (cache) {
        if (const auto found = cache_.find(assetKey); found != cache_.end()) return found->second.future;
    }
    ui::Future<std::string> result;
    if (remote_) {
        auto remote = remote_;
        result = remote->has(assetKey).then([this, remote, assetKey](bool held) -> ui::Future<std::string> {
            if (!held) return loadPackaged(assetKey);
            return remote->read(assetKey).then(
                [](const std::string& bytes) { return ui::decodeUtf8Lossy(bytes); });
        });
    } else {
        result = loadPackaged(assetKey);
    }
    if (cache) {
        const std::uint64_t serial = ++serial_;
        cache_[assetKey] = Cached{result, serial};
        // A failed read is not kept: the next call reads again.
        result.onComplete([this, assetKey, serial](const ui::Future<std::string>& done) {
            if (!done.hasError()) return;
            if (const auto found = cache_.find(assetKey);
                found != cache_.end() && found->second.serial == serial) {
                cache_.erase(found);
            }
        });
    }
    return result;
}

void AssetBundle::setRemoteSource(std::shared_ptr<RemoteAssetSource> source) {
    remote_ = std::move(source);
    cache_.clear();
}

void AssetBundle::clearCache() {
    cache_.clear();
}

}  // namespace hv
