#include "toolkit/platform/asset_bundle.h"

#include <QDir>
#include <QFile>

#include "toolkit/core/utf8.h"
#include "toolkit/core/worker.h"

namespace ui {

PackagedAssetBundle::PackagedAssetBundle(std::string rootDirectory)
    : root_(QDir::cleanPath(QString::fromStdString(rootDirectory)).toStdString()) {}

std::string PackagedAssetBundle::pathOf(const std::string& key) const {
    QString name = QString::fromStdString(key);
    if (name.startsWith(QStringLiteral("assets/"))) name = name.mid(7);
    if (name.isEmpty() || QDir::isAbsolutePath(name) || name.startsWith('/') || name.contains('\\')) {
        throw AssetNotFoundError("Unable to load asset: \"" + key + "\" is not a relative asset name");
    }
    const QString root = QString::fromStdString(root_);
    const QString path = QDir::cleanPath(root + "/" + name);
    if (!path.startsWith(root + "/")) {
        throw AssetNotFoundError("Unable to load asset: \"" + key + "\" leaves the assets folder");
    }
    return path.toStdString();
}

Future<std::string> PackagedAssetBundle::load(const std::string& key) {
    std::string path;
    try {
        path = pathOf(key);
    } catch (...) {
        return Future<std::string>::error(std::current_exception());
    }
    return runOnWorker([path, key] {
        QFile file(QString::fromStdString(path));
        if (!file.open(QIODevice::ReadOnly)) {
            throw AssetNotFoundError("Unable to load asset: \"" + key + "\" (" + file.errorString().toStdString() + ")");
        }
        const QByteArray bytes = file.readAll();
        return std::string(bytes.constData(), std::size_t(bytes.size()));
    });
}

Future<std::string> PackagedAssetBundle::loadString(const std::string& key, bool cache) {
    if (cache) {
        const auto found = textCache_.find(key);
        if (found != textCache_.end()) return Future<std::string>::value(found->second);
    }
    return load(key).then([this, token = alive_.token(), key, cache](const std::string& bytes) {
        std::string text = decodeUtf8Lossy(bytes);
        if (cache && token) textCache_[key] = text;
        return text;
    });
}

}  // namespace ui
