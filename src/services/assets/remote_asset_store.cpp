#include "src/services/assets/remote_asset_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cctype>
#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/hashing.h"
#include "toolkit/core/worker.h"

namespace hv {

namespace {

constexpr std::int64_t kStalePartMs = 3'600'000;

bool isHashName(std::string_view hash) {
    return hash.size() == 32 && std::all_of(hash.begin(), hash.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Whether `bytes` are the file the manifest describes.
bool matchesEntry(const std::string& bytes, const RemoteAssetEntry& entry) {
    if (static_cast<std::int64_t>(bytes.size()) != entry.size) return false;
    return ui::sha256Hex(bytes).substr(0, 32) == entry.hash;
}

std::optional<std::string> readVerified(const std::string& path, const RemoteAssetEntry& entry, bool trusted) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty() || file.error() != QFileDevice::NoError) return std::nullopt;
    std::string out(bytes.constData(), std::size_t(bytes.size()));
    if (!trusted && !matchesEntry(out, entry)) return std::nullopt;
    return out;
}

void writeAtomically(const std::string& directory, const std::string& hash, std::uint64_t part, const std::string& bytes) {
    const std::string partPath = directory + "/" + hash + "." + std::to_string(part) + ".part";
    QFile file(QString::fromStdString(partPath));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw std::runtime_error("Cannot write " + partPath + ": " + file.errorString().toStdString());
    }
    bool ok = file.write(bytes.data(), qint64(bytes.size())) == qint64(bytes.size()) && file.flush();
#ifdef Q_OS_WIN
    ok = ok && _commit(file.handle()) == 0;
#else
    ok = ok && ::fsync(file.handle()) == 0;
#endif
    const std::string problem = file.errorString().toStdString();
    file.close();
    if (!ok) {
        QFile::remove(QString::fromStdString(partPath));
        throw std::runtime_error("Cannot write " + partPath + ": " + problem);
    }
    std::error_code error;
    std::filesystem::rename(partPath, directory + "/" + hash, error);
    if (error) {
        QFile::remove(QString::fromStdString(partPath));
        throw std::runtime_error("Cannot store " + hash + ": " + error.message());
    }
}

}  // namespace

std::string remoteAssetWebPath(std::string_view key) {
    constexpr std::string_view scenes = "assets/scenes/";
    if (key.starts_with(scenes)) key.remove_prefix(scenes.size());
    return "/assets/" + std::string(key);
}

bool looksLikeHtmlPage(const std::optional<std::string>& contentType, std::string_view body) {
    if (contentType && QString::fromStdString(*contentType).contains(QStringLiteral("text/html"), Qt::CaseInsensitive)) {
        return true;
    }
    std::size_t start = 0;
    while (start < body.size() && start < 64 && static_cast<unsigned char>(body[start]) <= 32) ++start;
    const QByteArray rest = QByteArray(body.data() + start, qsizetype(std::min<std::size_t>(body.size() - start, 16))).toLower();
    return rest.startsWith("<!doctype") || rest.startsWith("<html");
}

ui::Future<RemoteAssetResponse> fetchRemoteAsset(const std::string& url,
                                                 std::shared_ptr<ui::HttpClient> client,
                                                 std::optional<std::int64_t> maxBytes) {
    ui::HttpAbortSignal abort;
    auto opening = ui::withTimeout(client->openStream(ui::HttpRequest{.method = "GET", .url = url}, abort), ui::seconds(60));
    ui::HttpStreamResponse head;
    try {
        head = co_await opening;
    } catch (...) {
        abort.abort();
        throw;
    }
    std::optional<std::string> contentType;
    std::optional<std::string> contentLength;
    for (const auto& [name, value] : head.headers) {
        const QString header = QString::fromStdString(name);
        if (!contentType && header.compare(QStringLiteral("content-type"), Qt::CaseInsensitive) == 0) {
            contentType = value;
        } else if (!contentLength &&
                   header.compare(QStringLiteral("content-length"), Qt::CaseInsensitive) == 0) {
            contentLength = value;
        }
    }
    if (head.status < 200 || head.status > 299) {
        // Only the status matters for a failed answer: its body is not read.
        abort.abort();
        co_return RemoteAssetResponse{head.status, contentType, {}};
    }
    if (maxBytes && contentLength) {
        bool ok = false;
        const qlonglong declared = QString::fromStdString(*contentLength).trimmed().toLongLong(&ok);
        if (ok && declared > *maxBytes) {
            abort.abort();
            throw ui::HttpBodyTooLargeError();
        }
    }
    ui::Completer<std::string> collected;
    auto body = std::make_shared<std::string>();
    // Reading stops as soon as the body is longer than the manifest says it is.
    auto subscription = head.chunks.listen(
        [body, collected, maxBytes](const std::string& chunk) mutable {
            if (collected.isCompleted()) return;
            if (maxBytes && body->size() + chunk.size() >
                                static_cast<std::uint64_t>(std::max<std::int64_t>(0, *maxBytes))) {
                // The request is aborted as the failure is taken below.
                body->clear();
                collected.completeError(ui::HttpBodyTooLargeError());
                return;
            }
            body->append(chunk);
        },
        [collected](std::exception_ptr error) mutable {
            if (!collected.isCompleted()) collected.completeError(error);
        },
        [collected, body]() mutable {
            if (!collected.isCompleted()) collected.complete(std::move(*body));
        });
    auto reading = ui::withTimeout(collected.future(), ui::seconds(60));
    std::string bytes;
    try {
        bytes = co_await reading;
    } catch (...) {
        subscription.cancel();
        abort.abort();
        throw;
    }
    co_return RemoteAssetResponse{head.status, contentType, std::move(bytes)};
}

RemoteAssetStore::RemoteAssetStore(RemoteAssetStoreConfig config) : config_(std::move(config)) {}

RemoteAssetStore::~RemoteAssetStore() = default;

ui::Future<RemoteAssetManifest> RemoteAssetStore::manifest() {
    if (manifest_) return *manifest_;
    auto loading = ui::futureFrom([this] { return config_.manifestLoader(); });
    manifest_ = loading
                    .then([](const std::optional<std::string>& text) {
                        return text ? RemoteAssetManifest::parse(*text) : RemoteAssetManifest();
                    })
                    .catchError([](std::exception_ptr error) {
                        ui::debugLog("[assets] no remote asset manifest (" + ui::describeException(error) + ")");
                        return RemoteAssetManifest();
                    });
    return *manifest_;
}

ui::Future<bool> RemoteAssetStore::has(const std::string& key) {
    return manifest().then([key](const RemoteAssetManifest& m) { return m.entryOf(key) != nullptr; });
}

ui::Future<std::string> RemoteAssetStore::cacheDirectory() {
    if (directory_) return *directory_;
    auto providing = ui::futureFrom([this] { return config_.cacheDirectory(); });
    directory_ = providing.then([](const std::string& directory) {
        if (!QDir().mkpath(QString::fromStdString(directory))) {
            throw std::runtime_error("Cannot create the asset cache " + directory);
        }
        return directory;
    });
    return *directory_;
}

ui::Future<std::string> RemoteAssetStore::load(const std::string& key) {
    return sharedLoad(key, true);
}

ui::Future<void> RemoteAssetStore::prefetch(std::function<bool(const std::string&)> test) {
    auto token = alive_.token();
    auto loading = manifest();
    const RemoteAssetManifest manifest = co_await loading;
    if (!token) co_return;
    std::vector<ui::Future<void>> loads;
    for (const auto& key : manifest.keysWhere(test)) {
        loads.push_back(sharedLoad(key, false).then([](const std::string&) {}).catchError([](std::exception_ptr) {}));
    }
    auto settled = ui::waitAll(std::move(loads));
    co_await settled;
}

ui::Future<std::string> RemoteAssetStore::sharedLoad(const std::string& key, bool priority) {
    const auto running = inFlight_.find(key);
    if (running != inFlight_.end()) return running->second;
    auto task = fetchKey(key, priority);
    inFlight_.emplace(key, task);
    return task.whenComplete([this, token = alive_.token(), key] {
        if (token) inFlight_.erase(key);
    });
}

ui::Future<std::string> RemoteAssetStore::fetchKey(std::string key, bool priority) {
    auto token = alive_.token();
    const auto gone = [] { return ui::StateError("The remote asset store is gone"); };
    auto loadingManifest = manifest();
    const RemoteAssetManifest manifest = co_await loadingManifest;
    if (!token) throw gone();
    const RemoteAssetEntry* listed = manifest.entryOf(key);
    if (listed == nullptr) throw RemoteAssetArgumentError("key", "not remote");
    const RemoteAssetEntry entry = *listed;
    // The hash names a file in the cache: it must be a plain hash.
    if (!isHashName(entry.hash)) throw RemoteAssetUnavailable(key, "bad hash in the manifest");

    auto resolving = cacheDirectory();
    const std::string directory = co_await resolving;
    if (!token) throw gone();
    if (!sweepStarted_) {
        sweepStarted_ = true;
        sweep_ = sweep(directory);
    }

    const std::string path = directory + "/" + entry.hash;
    const bool trusted = verifiedHashes_.count(entry.hash) != 0;
    auto reading = ui::runOnWorker([path, entry, trusted] { return readVerified(path, entry, trusted); });
    std::optional<std::string> cached;
    try {
        cached = co_await reading;
    } catch (...) {
        cached.reset();
    }
    if (!token) throw gone();
    if (cached) {
        verifiedHashes_.insert(entry.hash);
        co_return std::move(*cached);
    }

    const auto failedAt = failures_.find(key);
    if (failedAt != failures_.end() && ui::nowMs() - failedAt->second < ui::inMilliseconds(config_.failureCooldown)) {
        throw RemoteAssetUnavailable(key, "failed moments ago");
    }
    std::exception_ptr failure;
    std::string bytes;
    try {
        auto downloading = inSlot([this, key, entry] { return download(key, entry); }, priority);
        bytes = co_await downloading;
        if (!token) throw gone();
        const std::uint64_t part = partCounter_++;
        auto writing = ui::runOnWorker([directory, entry, part, bytes] { writeAtomically(directory, entry.hash, part, bytes); });
        co_await writing;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!token) throw gone();
    if (failure) {
        failures_[key] = ui::nowMs();
        try {
            std::rethrow_exception(failure);
        } catch (const RemoteAssetUnavailable&) {
            throw;
        } catch (...) {
            throw RemoteAssetUnavailable(key, ui::describeException(failure));
        }
    }
    failures_.erase(key);
    verifiedHashes_.insert(entry.hash);
    co_return bytes;
}

ui::Future<std::string> RemoteAssetStore::download(std::string key, RemoteAssetEntry entry) {
    const std::string url =
        entry.url ? *entry.url
                  : QUrl(QString::fromStdString(config_.webOrigin))
                        .resolved(QUrl(QString::fromStdString(remoteAssetWebPath(key))))
                        .toString()
                        .toStdString();
    auto fetching = ui::futureFrom([&] { return config_.fetch(url, entry.size); });
    const RemoteAssetResponse response = co_await fetching;
    if (response.statusCode < 200 || response.statusCode > 299) {
        throw RemoteAssetUnavailable(key, "HTTP " + std::to_string(response.statusCode));
    }
    if (response.bytes.empty()) throw RemoteAssetUnavailable(key, "empty");
    auto checking = ui::runOnWorker([bytes = response.bytes, entry] { return matchesEntry(bytes, entry); });
    const bool matches = co_await checking;
    if (matches) co_return response.bytes;
    if (entry.url) throw RemoteAssetUnavailable(key, "immutable asset hash mismatch");
    if (looksLikeHtmlPage(response.contentType, response.bytes)) {
        throw RemoteAssetUnavailable(key, "not published at " + url);
    }
    // Another build's file: never handed out, since its content is not the one this build expects.
    ui::debugLog("[assets] " + key + ": the web origin serves another version than this build (rejected)");
    throw RemoteAssetUnavailable(key, "hash mismatch at " + url);
}

ui::Future<std::string> RemoteAssetStore::inSlot(std::function<ui::Future<std::string>()> task, bool priority) {
    auto token = alive_.token();
    if (active_ >= config_.maxConcurrentDownloads) {
        auto waiter = std::make_shared<Waiter>();
        if (priority) {
            waiting_.push_front(waiter);
        } else {
            waiting_.push_back(waiter);
        }
        // The slot is handed over by the task that frees it (the count stays as it is).
        auto released = waiter->release.future();
        co_await released;
        if (!token) throw ui::StateError("The remote asset store is gone");
    } else {
        ++active_;
    }
    std::exception_ptr failure;
    std::string result;
    try {
        auto running = ui::futureFrom(task);
        result = co_await running;
    } catch (...) {
        failure = std::current_exception();
    }
    if (token) {
        if (waiting_.empty()) {
            --active_;
        } else {
            auto next = waiting_.front();
            waiting_.pop_front();
            next->release.complete();
        }
    }
    if (failure) std::rethrow_exception(failure);
    co_return result;
}

ui::Future<void> RemoteAssetStore::sweep(std::string directory) {
    auto token = alive_.token();
    try {
        auto loading = manifest();
        const RemoteAssetManifest manifest = co_await loading;
        if (!token) co_return;
        std::set<std::string> current;
        for (const auto& key : manifest.keysWhere([](const std::string&) { return true; })) {
            current.insert(manifest.entryOf(key)->hash);
        }
        const std::int64_t now = ui::nowMs();
        auto cleaning = ui::runOnWorker([directory, current, now] {
            const QDir dir(QString::fromStdString(directory));
            for (const QFileInfo& info : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
                const std::string name = info.fileName().toStdString();
                if (current.count(name) != 0) continue;
                const bool youngPart = name.ends_with(".part") &&
                                       now - info.lastModified().toMSecsSinceEpoch() < kStalePartMs;
                if (youngPart) continue;
                QFile::remove(info.absoluteFilePath());
            }
        });
        co_await cleaning;
    } catch (...) {
        // A sweep that cannot finish leaves the rest for the next start.
    }
}

}  // namespace hv
