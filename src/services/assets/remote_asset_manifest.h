#pragma once
// The build-time manifest of the asset files that are published on the web rather than packaged:
// "assets/generated/remote_assets.json", {"version": 1, "assets": {key: [hash, size, url?]}} with the
// first 32 hexadecimal digits of the file's SHA-256, its size in bytes and optionally an immutable
// https copy.

#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace hv {

struct RemoteAssetEntry {
    std::optional<std::string> url{};
    std::string hash{};
    std::int64_t size = 0;
    friend bool operator==(const RemoteAssetEntry&, const RemoteAssetEntry&) = default;
};

class RemoteAssetManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteAssetManifest {
public:
    RemoteAssetManifest() = default;

    // Throws RemoteAssetManifestError ("Not a remote asset manifest (version 1)", "No assets",
    // "Bad remote asset entry <key>", "Invalid remote asset URL for <key>") or a JSON format error.
    static RemoteAssetManifest parse(std::string_view text);

    const RemoteAssetEntry* entryOf(std::string_view key) const;
    // The keys that pass `test`, in manifest order.
    std::vector<std::string> keysWhere(const std::function<bool(const std::string&)>& test) const;
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    std::vector<std::pair<std::string, RemoteAssetEntry>> entries_;
    std::unordered_map<std::string, std::size_t> index_;
};

}  // namespace hv
