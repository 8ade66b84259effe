#pragma once
// The store of remote assets: answers whether a key is published on the web, downloads such an
// asset once, checks it against the manifest (size and SHA-256) and keeps it in a file cache named
// by its hash. Nothing that fails the check is kept or handed out, whichever source it came from;
// a cached file is checked once per process before its first use and downloaded again when it no
// longer matches. At most 8 downloads run at once; a failed key is refused for 20 s.
//
//   auto bytes = co_await store.load("assets/scenes/models/court.glb");

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>

#include "src/services/assets/remote_asset_manifest.h"
#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"
#include "toolkit/platform/http_client.h"

namespace hv {

struct RemoteAssetResponse {
    int statusCode = 0;
    std::optional<std::string> contentType{};
    std::string bytes{};
};

// The asset cannot be had. Text form: "RemoteAssetUnavailable(<key>: <reason>)".
class RemoteAssetUnavailable : public std::runtime_error {
public:
    RemoteAssetUnavailable(std::string key, std::string reason)
        : std::runtime_error("RemoteAssetUnavailable(" + key + ": " + reason + ")"),
          key_(std::move(key)),
          reason_(std::move(reason)) {}
    const std::string& key() const { return key_; }
    const std::string& reason() const { return reason_; }

private:
    std::string key_;
    std::string reason_;
};

// A load of a key the manifest does not list ("key": "not remote").
class RemoteAssetArgumentError : public std::invalid_argument {
public:
    RemoteAssetArgumentError(std::string name, const std::string& message)
        : std::invalid_argument(message), name_(std::move(name)) {}
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

// One GET of `url` without extra headers: the head must arrive within 60 s and the whole body
// within a further 60 s (on the scheduler's clock); the request is aborted on every failure path.
// With `maxBytes` (the size the manifest lists) a 2xx reply declaring a longer body, or whose body
// passes it, fails with ui::HttpBodyTooLargeError and reading stops at `maxBytes` + 1 bytes; any other
// status is answered without its body, which nobody reads.
ui::Future<RemoteAssetResponse> fetchRemoteAsset(const std::string& url,
                                                 std::shared_ptr<ui::HttpClient> client,
                                                 std::optional<std::int64_t> maxBytes = std::nullopt);

// Whether an answer is an HTML page: a content type naming text/html, or a body that starts (after
// up to 64 bytes of white space and control characters) with "<!doctype" or "<html" in any case.
bool looksLikeHtmlPage(const std::optional<std::string>& contentType, std::string_view body);

// The web path of a key: "/assets/" and the key, a key under "assets/scenes/" without that prefix.
std::string remoteAssetWebPath(std::string_view key);

struct RemoteAssetStoreConfig {
    std::string webOrigin{};
    std::function<ui::Future<std::string>()> cacheDirectory{};
    std::function<ui::Future<std::optional<std::string>>()> manifestLoader{};
    // Fetches `url`, reading at most `maxBytes` + 1 bytes of its body (see fetchRemoteAsset).
    std::function<ui::Future<RemoteAssetResponse>(const std::string& url, std::int64_t maxBytes)> fetch{};
    std::size_t maxConcurrentDownloads = 8;
    ui::Duration failureCooldown = ui::seconds(20);
};

class RemoteAssetStore {
public:
    explicit RemoteAssetStore(RemoteAssetStoreConfig config);
    ~RemoteAssetStore();
    RemoteAssetStore(const RemoteAssetStore&) = delete;
    RemoteAssetStore& operator=(const RemoteAssetStore&) = delete;

    ui::Future<bool> has(const std::string& key);
    // A priority load; fails with RemoteAssetArgumentError or RemoteAssetUnavailable.
    ui::Future<std::string> load(const std::string& key);
    // Background loads of every manifest key that passes `test`; completes when all have settled.
    ui::Future<void> prefetch(std::function<bool(const std::string&)> test);

    ui::Future<RemoteAssetManifest> manifest();
    // Completes when the sweep of stale cache files has run (at once when it has not started).
    ui::Future<void> sweepDone() const { return sweep_; }
    std::size_t activeDownloads() const { return active_; }
    std::size_t waitingDownloads() const { return waiting_.size(); }

private:
    struct Waiter {
        ui::Completer<void> release;
    };
    ui::Future<std::string> sharedLoad(const std::string& key, bool priority);
    ui::Future<std::string> fetchKey(std::string key, bool priority);
    ui::Future<std::string> download(std::string key, RemoteAssetEntry entry);
    ui::Future<std::string> inSlot(std::function<ui::Future<std::string>()> task, bool priority);
    ui::Future<std::string> cacheDirectory();
    ui::Future<void> sweep(std::string directory);

    RemoteAssetStoreConfig config_;
    std::optional<ui::Future<RemoteAssetManifest>> manifest_;
    std::optional<ui::Future<std::string>> directory_;
    std::map<std::string, ui::Future<std::string>> inFlight_;
    std::map<std::string, std::int64_t> failures_;
    std::set<std::string> verifiedHashes_;
    bool sweepStarted_ = false;
    ui::Future<void> sweep_ = ui::Future<void>::value();
    std::uint64_t partCounter_ = 0;
    std::size_t active_ = 0;
    std::deque<std::shared_ptr<Waiter>> waiting_;
    ui::Liveness alive_;
};

}  // namespace hv
