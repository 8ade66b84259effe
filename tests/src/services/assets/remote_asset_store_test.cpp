// The remote asset store over a scripted origin and a real cache folder: the manifest format, every
// source, every kind of mismatch (none of which is kept or handed out), the cool-down, shared and
// queued downloads, the cache check and the sweep.

#include "src/services/assets/remote_asset_store.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "src/services/assets/remote_aware_asset_bundle.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/hashing.h"
#include "toolkit/core/json.h"

namespace hv {
namespace {

using ui::Json;

std::string hashOf(const std::string& bytes) {
    return ui::sha256Hex(bytes).substr(0, 32);
}

Json entryOf(const std::string& bytes, std::optional<std::string> url = std::nullopt) {
    Json entry = Json::array({hashOf(bytes), static_cast<std::int64_t>(bytes.size())});
    if (url) entry.mutableArray().emplace_back(*url);
    return entry;
}

// The origin: answers by URL, or holds the answer until the test releases it.
struct ScriptedOrigin {
    std::map<std::string, RemoteAssetResponse> answers;
    bool hold = false;
    std::vector<std::string> requested;
    std::vector<std::pair<std::string, ui::Completer<RemoteAssetResponse>>> held;

    ui::Future<RemoteAssetResponse> fetch(const std::string& url) {
        requested.push_back(url);
        if (hold) {
            held.emplace_back(url, ui::Completer<RemoteAssetResponse>());
            return held.back().second.future();
        }
        const auto found = answers.find(url);
        if (found == answers.end()) return ui::Future<RemoteAssetResponse>::error(std::runtime_error("connection refused"));
        return ui::Future<RemoteAssetResponse>::value(found->second);
    }
    void release(std::size_t index) {
        const auto found = answers.find(held[index].first);
        held[index].second.complete(found != answers.end() ? found->second : RemoteAssetResponse{404});
    }
};

constexpr const char* kOrigin = "https://web.example";

class RemoteAssetStoreTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    QTemporaryDir dir;
    std::string cache = dir.filePath("remote-assets").toStdString();
    ScriptedOrigin origin;
    std::vector<std::string> logged;
    std::vector<std::int64_t> fetchLimits;

    std::unique_ptr<RemoteAssetStore> make(std::optional<Json> manifest) {
        RemoteAssetStoreConfig config;
        config.webOrigin = kOrigin;
        config.cacheDirectory = [this] { return ui::Future<std::string>::value(cache); };
        config.manifestLoader = [manifest] {
            return ui::Future<std::optional<std::string>>::value(
                manifest ? std::optional<std::string>(manifest->dump()) : std::nullopt);
        };
        config.fetch = [this](const std::string& url, std::int64_t maxBytes) {
            fetchLimits.push_back(maxBytes);
            return origin.fetch(url);
        };
        return std::make_unique<RemoteAssetStore>(std::move(config));
    }
    static Json manifestOf(std::initializer_list<std::pair<std::string_view, Json>> assets) {
        return Json::object({{"version", 1}, {"assets", Json::object(assets)}});
    }
    void settle() {
        for (int i = 0; i < 5; ++i) {
            clock.flushMicrotasks();
            clock.drainWorkers();
        }
    }
    template <class T>
    T await(const ui::Future<T>& future) {
        settle();
        EXPECT_TRUE(future.isComplete());
        return future.get();
    }
    std::string failureOf(const ui::Future<std::string>& future) {
        settle();
        if (!future.hasError()) return "<no failure>";
        try {
            std::rethrow_exception(future.errorPtr());
        } catch (const RemoteAssetUnavailable& unavailable) {
            return unavailable.reason();
        } catch (const std::exception& other) {
            return std::string("other: ") + other.what();
        }
    }
    void writeFile(const std::string& path, const std::string& bytes) {
        QDir().mkpath(QString::fromStdString(cache));
        QFile file(QString::fromStdString(path));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes.data(), qint64(bytes.size()));
    }
    std::string readFile(const std::string& path) {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
    }
    QStringList cacheFiles() { return QDir(QString::fromStdString(cache)).entryList(QDir::Files); }
};

TEST(RemoteAssetManifest, FormatRules) {
    struct Case {
        const char* text;
        const char* error;  // null: parses
    };
    const Case cases[] = {
        {R"({"version":1,"assets":{"a":["h",3],"b":["h",4,null],"c":["h",5,"https://cdn.example/c"]}})", nullptr},
        {R"({"version":2,"assets":{}})", "Not a remote asset manifest (version 1)"},
        {R"([1])", "Not a remote asset manifest (version 1)"},
        {R"({"version":1})", "No assets"},
        {R"({"version":1,"assets":{"a":["h"]}})", "Bad remote asset entry a"},
        {R"({"version":1,"assets":{"a":["h",1.5]}})", "Bad remote asset entry a"},
        {R"({"version":1,"assets":{"a":[7,1]}})", "Bad remote asset entry a"},
        {R"({"version":1,"assets":{"a":["h",1,"u",4]}})", "Bad remote asset entry a"},
        {R"({"version":1,"assets":{"a":["h",1,"http://cdn.example/a"]}})", "Invalid remote asset URL for a"},
        {R"({"version":1,"assets":{"a":["h",1,5]}})", "Invalid remote asset URL for a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.error == nullptr) {
            const RemoteAssetManifest manifest = RemoteAssetManifest::parse(c.text);
            EXPECT_EQ(manifest.size(), 3u);
            EXPECT_EQ(manifest.entryOf("b")->url, std::nullopt);
            EXPECT_EQ(manifest.entryOf("c")->url, "https://cdn.example/c");
            EXPECT_EQ(manifest.entryOf("c")->size, 5);
            EXPECT_EQ(manifest.keysWhere([](const std::string& k) { return k != "b"; }),
                      (std::vector<std::string>{"a", "c"}));
            continue;
        }
        try {
            RemoteAssetManifest::parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const RemoteAssetManifestError& error) {
            EXPECT_STREQ(error.what(), c.error);
        }
    }
    EXPECT_EQ(remoteAssetWebPath("assets/scenes/models/x.glb"), "/assets/models/x.glb");
    EXPECT_EQ(remoteAssetWebPath("assets/i18n/de.json"), "/assets/assets/i18n/de.json");
}

TEST_F(RemoteAssetStoreTest, DownloadsFromTheRightPlaceStoresUnderTheHashAndServesFromCache) {
    const std::string model = "glTF model bytes";
    const std::string catalogue = R"({"hello":"Hallo"})";
    const std::string immutable = "pinned copy";
    auto store = make(manifestOf({{"assets/scenes/models/court.glb", entryOf(model)},
                                  {"assets/i18n/de.json", entryOf(catalogue)},
                                  {"assets/voices/a.ogg", entryOf(immutable, "https://cdn.example/a-123.ogg")}}));
    origin.answers[std::string(kOrigin) + "/assets/models/court.glb"] = {200, "model/gltf-binary", model};
    origin.answers[std::string(kOrigin) + "/assets/assets/i18n/de.json"] = {200, "application/json", catalogue};
    origin.answers["https://cdn.example/a-123.ogg"] = {200, std::nullopt, immutable};

    EXPECT_EQ(await(store->load("assets/scenes/models/court.glb")), model);
    EXPECT_EQ(await(store->load("assets/i18n/de.json")), catalogue);
    EXPECT_EQ(await(store->load("assets/voices/a.ogg")), immutable);
    EXPECT_EQ(origin.requested.size(), 3u);
    // Each download reads no more than the size the manifest lists.
    EXPECT_EQ(fetchLimits,
              (std::vector<std::int64_t>{std::int64_t(model.size()), std::int64_t(catalogue.size()),
                                         std::int64_t(immutable.size())}));
    EXPECT_EQ(readFile(cache + "/" + hashOf(model)), model);
    EXPECT_EQ(cacheFiles().size(), 3);  // no part file left

    // Served from the cache from now on, in this process and the next.
    EXPECT_EQ(await(store->load("assets/scenes/models/court.glb")), model);
    auto next = make(manifestOf({{"assets/scenes/models/court.glb", entryOf(model)}}));
    EXPECT_EQ(await(next->load("assets/scenes/models/court.glb")), model);
    EXPECT_EQ(origin.requested.size(), 3u);
}

TEST_F(RemoteAssetStoreTest, ACachedFileThatNoLongerMatchesIsDownloadedAgain) {
    const std::string good = "the real file";
    const std::string key = "assets/i18n/fr.json";
    origin.answers[std::string(kOrigin) + "/assets/assets/i18n/fr.json"] = {200, std::nullopt, good};
    for (const std::string& broken : {std::string(""), std::string("the real fil"), std::string("tampered file")}) {
        SCOPED_TRACE(broken);
        writeFile(cache + "/" + hashOf(good), broken);
        auto store = make(manifestOf({{key, entryOf(good)}}));
        EXPECT_EQ(await(store->load(key)), good);
        EXPECT_EQ(readFile(cache + "/" + hashOf(good)), good);
    }
    EXPECT_EQ(origin.requested.size(), 3u);
}

TEST_F(RemoteAssetStoreTest, EveryMismatchIsRefusedAndNothingIsKept) {
    const std::string expected = "expected bytes";
    const std::string key = "assets/i18n/es.json";
    const std::string url = std::string(kOrigin) + "/assets/assets/i18n/es.json";
    struct Case {
        const char* name;
        Json entry;
        std::optional<RemoteAssetResponse> answer;  // none: a network failure
        std::string reason;
    };
    const Case cases[] = {
        {"not found", entryOf(expected), RemoteAssetResponse{404, "text/plain", "missing"}, "HTTP 404"},
        {"empty", entryOf(expected), RemoteAssetResponse{200, std::nullopt, ""}, "empty"},
        {"immutable copy differs", entryOf(expected, "https://cdn.example/es.json"),
         RemoteAssetResponse{200, std::nullopt, "other bytes"}, "immutable asset hash mismatch"},
        {"HTML page with a doctype", entryOf(expected),
         RemoteAssetResponse{200, std::nullopt, "  <!DOCTYPE html><html></html>"}, "not published at " + url},
        {"served as text/html", entryOf(expected), RemoteAssetResponse{200, "text/html; charset=utf-8", "{}"},
         "not published at " + url},
        {"another build's file", entryOf(expected), RemoteAssetResponse{200, "application/json", "other bytes"},
         "hash mismatch at " + url},
        {"right bytes, wrong size in the manifest", Json::array({hashOf(expected), 3}),
         RemoteAssetResponse{200, std::nullopt, expected}, "hash mismatch at " + url},
        {"network failure", entryOf(expected), std::nullopt, "connection refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        origin.answers.clear();
        const std::string target = c.entry.size() == 3 ? c.entry.at(2).asString() : url;
        if (c.answer) origin.answers[target] = *c.answer;
        auto store = make(manifestOf({{key, c.entry}}));
        EXPECT_EQ(failureOf(store->load(key)), c.reason);
        EXPECT_TRUE(cacheFiles().isEmpty());
    }
}

TEST_F(RemoteAssetStoreTest, AFailedKeyIsRefusedForTwentySecondsThenTriedAgain) {
    const std::string bytes = "scene";
    const std::string key = "assets/scenes/s.html";
    auto store = make(manifestOf({{key, entryOf(bytes)}}));
    EXPECT_EQ(failureOf(store->load(key)), "connection refused");
    clock.advance(ui::milliseconds(19999));
    EXPECT_EQ(failureOf(store->load(key)), "failed moments ago");
    EXPECT_EQ(origin.requested.size(), 1u);
    origin.answers[std::string(kOrigin) + "/assets/s.html"] = {200, std::nullopt, bytes};
    clock.advance(ui::milliseconds(1));
    EXPECT_EQ(await(store->load(key)), bytes);
    EXPECT_EQ(origin.requested.size(), 2u);
}

TEST_F(RemoteAssetStoreTest, KeysOutsideTheManifestAreNotRemote) {
    auto store = make(manifestOf({{"assets/a", entryOf("a")}}));
    EXPECT_FALSE(await(store->has("assets/b")));
    EXPECT_TRUE(await(store->has("assets/a")));
    auto load = store->load("assets/b");
    settle();
    ASSERT_TRUE(load.hasError());
    try {
        std::rethrow_exception(load.errorPtr());
    } catch (const RemoteAssetArgumentError& error) {
        EXPECT_EQ(error.name(), "key");
        EXPECT_STREQ(error.what(), "not remote");
    }
    auto badHash = make(manifestOf({{"assets/x", Json::array({"../../etc/passwd", 3})}}));
    EXPECT_EQ(failureOf(badHash->load("assets/x")), "bad hash in the manifest");
    EXPECT_TRUE(origin.requested.empty());
}

TEST_F(RemoteAssetStoreTest, ConcurrentLoadsShareOneDownload) {
    const std::string bytes = "shared";
    auto store = make(manifestOf({{"assets/s", entryOf(bytes)}}));
    origin.answers[std::string(kOrigin) + "/assets/assets/s"] = {200, std::nullopt, bytes};
    origin.hold = true;
    auto first = store->load("assets/s");
    auto second = store->load("assets/s");
    settle();
    ASSERT_EQ(origin.held.size(), 1u);
    origin.release(0);
    EXPECT_EQ(await(first), bytes);
    EXPECT_EQ(await(second), bytes);
}

TEST_F(RemoteAssetStoreTest, ANinthDownloadWaitsAndALaterPriorityLoadGoesFirst) {
    std::vector<std::string> keys;
    for (int i = 0; i < 10; ++i) keys.push_back("assets/k" + std::to_string(i));
    ui::JsonObject entries;
    for (const auto& key : keys) {
        entries.set(key, entryOf(key));
        origin.answers[std::string(kOrigin) + "/assets/" + key] = {200, std::nullopt, key};
    }
    auto store = make(Json::object({{"version", 1}, {"assets", Json(std::move(entries))}}));
    origin.hold = true;
    std::vector<ui::Future<std::string>> loads;
    for (int i = 0; i < 8; ++i) loads.push_back(store->load(keys[i]));
    settle();
    EXPECT_EQ(origin.held.size(), 8u);
    auto background = store->prefetch([&](const std::string& key) { return key == keys[8]; });
    settle();
    EXPECT_EQ(store->waitingDownloads(), 1u);
    auto priority = store->load(keys[9]);
    settle();
    EXPECT_EQ(store->waitingDownloads(), 2u);
    origin.release(0);
    settle();
    ASSERT_EQ(origin.held.size(), 9u);
    EXPECT_EQ(origin.held[8].first, std::string(kOrigin) + "/assets/" + keys[9]);  // the priority load
    origin.release(1);
    settle();
    ASSERT_EQ(origin.held.size(), 10u);
    EXPECT_EQ(origin.held[9].first, std::string(kOrigin) + "/assets/" + keys[8]);
    for (std::size_t i = 2; i < 10; ++i) origin.release(i);
    EXPECT_EQ(await(priority), keys[9]);
    settle();
    EXPECT_TRUE(background.hasValue());
    EXPECT_EQ(store->activeDownloads(), 0u);
}

TEST_F(RemoteAssetStoreTest, TheFirstFetchSweepsStaleFiles) {
    const std::string bytes = "current";
    const std::string current = hashOf(bytes);
    const std::string stale = hashOf("old build");
    const std::int64_t now = clock.nowMs();
    writeFile(cache + "/" + current, bytes);
    writeFile(cache + "/" + stale, "old build");
    writeFile(cache + "/" + current + ".4.part", "young");
    writeFile(cache + "/" + stale + ".9.part", "old");
    writeFile(cache + "/notes.txt", "stray");
    auto age = [&](const std::string& name, std::int64_t ms) {
        QFile file(QString::fromStdString(cache + "/" + name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::fromMSecsSinceEpoch(now - ms), QFileDevice::FileModificationTime));
    };
    age(current + ".4.part", 3'599'000);
    age(stale + ".9.part", 3'600'001);
    auto store = make(manifestOf({{"assets/c", entryOf(bytes)}}));
    EXPECT_EQ(await(store->load("assets/c")), bytes);
    settle();
    EXPECT_TRUE(store->sweepDone().isComplete());
    QStringList left = cacheFiles();
    left.sort();
    QStringList expected{QString::fromStdString(current), QString::fromStdString(current + ".4.part")};
    expected.sort();
    EXPECT_EQ(left, expected);
}

TEST_F(RemoteAssetStoreTest, TheBundleSendsOnlyManifestKeysToTheStore) {
    QTemporaryDir packagedDir;
    QDir().mkpath(packagedDir.filePath("config"));
    QFile packagedFile(packagedDir.filePath("config/local.json"));
    ASSERT_TRUE(packagedFile.open(QIODevice::WriteOnly));
    packagedFile.write("{\"local\":true}");
    packagedFile.close();
    ui::PackagedAssetBundle packaged(packagedDir.path().toStdString());
    const std::string remote = "caf\xC3\xA9";
    origin.answers[std::string(kOrigin) + "/assets/assets/i18n/fr.json"] = {200, std::nullopt, remote};

    for (const bool manifestValid : {true, false}) {
        SCOPED_TRACE(manifestValid);
        const Json manifest = manifestValid
                                  ? manifestOf({{"assets/i18n/fr.json", entryOf(remote)}})
                                  : manifestOf({{"assets/i18n/fr.json", entryOf(remote, "http://plain.example/fr")}});
        auto store = make(manifest);
        RemoteAwareAssetBundle bundle(packaged, *store);
        EXPECT_EQ(await(bundle.loadString("assets/config/local.json")), "{\"local\":true}");
        auto fr = bundle.loadString("assets/i18n/fr.json");
        settle();
        if (manifestValid) {
            EXPECT_EQ(fr.get(), remote);
        } else {
            EXPECT_TRUE(fr.hasError());  // not remote: the packaged assets do not have it
            EXPECT_FALSE(await(store->has("assets/i18n/fr.json")));
        }
    }
    auto withoutManifest = make(std::nullopt);
    EXPECT_FALSE(await(withoutManifest->has("assets/i18n/fr.json")));
}

TEST(RemoteAssetHtml, DetectsPagesByTypeOrByTheirStart) {
    EXPECT_TRUE(looksLikeHtmlPage("text/html", "{}"));
    EXPECT_TRUE(looksLikeHtmlPage(std::nullopt, "\r\n\t <HTML lang=en>"));
    EXPECT_TRUE(looksLikeHtmlPage(std::nullopt, "  <!DocType html>"));
    EXPECT_FALSE(looksLikeHtmlPage("application/json", "{\"html\":1}"));
    EXPECT_FALSE(looksLikeHtmlPage(std::nullopt, std::string(65, ' ') + "<html>"));
    EXPECT_FALSE(looksLikeHtmlPage(std::nullopt, ""));
}

// The origin assets are downloaded from is a service address like any other: plain http off the
// loopback names gives no origin (and no downloads), in developer builds too.
TEST(RemoteAssetWebOrigin, IsCheckedLikeEveryServiceAddress) {
    qputenv("HV_WEB_ORIGIN", "http://assets.hoopvale.com");
    EXPECT_EQ(remoteAssetWebOrigin(), std::nullopt);
    qputenv("HV_WEB_ORIGIN", "https://assets.hoopvale.com");
    EXPECT_EQ(remoteAssetWebOrigin(), "https://assets.hoopvale.com");
    qunsetenv("HV_WEB_ORIGIN");
}

}  // namespace
}  // namespace hv
