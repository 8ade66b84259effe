#include "src/services/assets/remote_asset_manifest.h"

#include <QUrl>

#include "toolkit/core/json.h"

namespace hv {

RemoteAssetManifest RemoteAssetManifest::parse(std::string_view text) {
    const ui::Json document = ui::Json::parse(text);
    const ui::Json& version = document["version"];
    if (!document.isObject() || !version.isNumber() || version.asDouble() != 1) {
        throw RemoteAssetManifestError("Not a remote asset manifest (version 1)");
    }
    const ui::Json& assets = document["assets"];
    if (!assets.isObject()) throw RemoteAssetManifestError("No assets");
    RemoteAssetManifest manifest;
    for (const auto& [key, value] : assets.asObject()) {
        const bool shaped = value.isArray() && (value.size() == 2 || value.size() == 3) && value.at(0).isString() &&
                            value.at(1).isInt();
        if (!shaped) throw RemoteAssetManifestError("Bad remote asset entry " + key);
        RemoteAssetEntry entry{std::nullopt, value.at(0).asString(), value.at(1).asInt()};
        if (value.size() == 3 && !value.at(2).isNull()) {
            const ui::Json& url = value.at(2);
            const QUrl parsed = url.isString() ? QUrl(QString::fromStdString(url.asString()), QUrl::StrictMode) : QUrl();
            if (!url.isString() || !parsed.isValid() || parsed.scheme() != QStringLiteral("https")) {
                throw RemoteAssetManifestError("Invalid remote asset URL for " + key);
            }
            entry.url = url.asString();
        }
        manifest.index_[key] = manifest.entries_.size();
        manifest.entries_.emplace_back(key, std::move(entry));
    }
    return manifest;
}

const RemoteAssetEntry* RemoteAssetManifest::entryOf(std::string_view key) const {
    const auto found = index_.find(std::string(key));
    return found == index_.end() ? nullptr : &entries_[found->second].second;
}

std::vector<std::string> RemoteAssetManifest::keysWhere(const std::function<bool(const std::string&)>& test) const {
    std::vector<std::string> out;
    for (const auto& [name, entry] : entries_) {
        if (test(name)) out.push_back(name);
    }
    return out;
}

}  // namespace hv
