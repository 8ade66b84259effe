// Downloads from a loopback server playing the asset origin over the real Qt transport: a good file,
// an HTML error page, a truncated body, and answers so slow that the time-outs end them on fake time.

#include <gtest/gtest.h>

#include "src/services/assets/remote_asset_store.h"
#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/hashing.h"
#include "toolkit/core/json.h"
#include "toolkit/platform/http_qt_client.h"

#include <QTemporaryDir>

namespace hv {
namespace {

using testing_http::Exchange;
using testing_http::LoopbackHttpServer;
using testing_http::pumpUntil;
using testing_http::ReceivedRequest;

class AssetOriginTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    LoopbackHttpServer server;
    std::shared_ptr<ui::QtHttpClient> http = std::make_shared<ui::QtHttpClient>();

    void SetUp() override { ASSERT_TRUE(server.listening()); }

    template <class T>
    bool settled(const ui::Future<T>& future) {
        return pumpUntil(clock, [&] {
            clock.drainWorkers();
            return future.isComplete();
        });
    }
};

TEST_F(AssetOriginTest, AGoodFileAndAnHtmlErrorPage) {
    server.setHandler([](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        if (request.target == "/assets/models/court.glb") {
            exchange->reply(200, std::string("glb\0bytes", 9), {{"Content-Type", "model/gltf-binary"}});
        } else {
            exchange->reply(404, "<!doctype html><title>Not found</title>", {{"Content-Type", "text/html"}});
        }
    });
    auto good = fetchRemoteAsset(server.origin() + "/assets/models/court.glb", http);
    ASSERT_TRUE(settled(good));
    EXPECT_EQ(good.get().statusCode, 200);
    EXPECT_EQ(good.get().bytes, std::string("glb\0bytes", 9));
    EXPECT_EQ(good.get().contentType, "model/gltf-binary");
    EXPECT_EQ(server.requests()[0].method, "GET");

    // Through the store, the HTML page is refused and nothing is cached.
    QTemporaryDir cache;
    const std::string expected = "the catalogue";
    RemoteAssetStoreConfig config;
    config.webOrigin = server.origin();
    config.cacheDirectory = [&cache] { return ui::Future<std::string>::value(cache.path().toStdString()); };
    config.manifestLoader = [&expected] {
        const ui::Json manifest = ui::Json::object(
            {{"version", 1},
             {"assets", ui::Json::object({{"assets/i18n/de.json",
                                           ui::Json::array({ui::sha256Hex(expected).substr(0, 32),
                                                            static_cast<std::int64_t>(expected.size())})}})}});
        return ui::Future<std::optional<std::string>>::value(manifest.dump());
    };
    config.fetch = [this](const std::string& url, std::int64_t maxBytes) {
        return fetchRemoteAsset(url, http, maxBytes);
    };
    RemoteAssetStore store(std::move(config));
    auto load = store.load("assets/i18n/de.json");
    ASSERT_TRUE(settled(load));
    ASSERT_TRUE(load.hasError());
    try {
        std::rethrow_exception(load.errorPtr());
    } catch (const RemoteAssetUnavailable& error) {
        EXPECT_EQ(error.reason(), "HTTP 404");
    }
    EXPECT_EQ(server.requests().back().target, "/assets/assets/i18n/de.json");
    EXPECT_TRUE(QDir(cache.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(AssetOriginTest, ABodyLongerThanListedIsRefusedWithoutReadingOn) {
    std::shared_ptr<Exchange> streaming;
    server.setHandler(
        [&streaming](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
            if (request.target == "/declared") {
                // Declares far more than listed and then sends nothing more: only the head may be read.
                exchange->raw("HTTP/1.1 200 OK\r\nContent-Length: 100000000\r\n\r\n0123456789", true);
            } else if (request.target == "/exact") {
                exchange->reply(200, "0123456789");
            } else {
                streaming = exchange;
                exchange->beginChunks(200, "application/octet-stream");
                exchange->chunk("012345");
                exchange->chunk("6789X");  // one byte over, and the body never ends
            }
        });
    const auto tooLarge = [](const ui::Future<RemoteAssetResponse>& fetched) {
        if (!fetched.hasError()) return false;
        try {
            std::rethrow_exception(fetched.errorPtr());
        } catch (const ui::HttpBodyTooLargeError&) {
            return true;
        } catch (...) {
            return false;
        }
    };
    auto declared = fetchRemoteAsset(server.origin() + "/declared", http, 10);
    ASSERT_TRUE(settled(declared));
    EXPECT_TRUE(tooLarge(declared));

    auto streamed = fetchRemoteAsset(server.origin() + "/streamed", http, 10);
    ASSERT_TRUE(settled(streamed));
    EXPECT_TRUE(tooLarge(streamed));
    ASSERT_TRUE(pumpUntil(clock, [&] { return !streaming->connected(); }));  // the download was ended

    auto exact = fetchRemoteAsset(server.origin() + "/exact", http, 10);
    ASSERT_TRUE(settled(exact));
    ASSERT_FALSE(exact.hasError());
    EXPECT_EQ(exact.get().bytes, "0123456789");
}

TEST_F(AssetOriginTest, ATruncatedBodyFails) {
    server.setHandler([](const ReceivedRequest&, const std::shared_ptr<Exchange>& exchange) {
        exchange->raw("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nConnection: close\r\n\r\nonly a part");
    });
    auto fetched = fetchRemoteAsset(server.origin() + "/assets/x", http);
    ASSERT_TRUE(settled(fetched));
    EXPECT_TRUE(fetched.hasError());
}

TEST_F(AssetOriginTest, SlowHeadsAndSlowBodiesRunIntoTheirTimeOuts) {
    std::shared_ptr<Exchange> open;
    server.setHandler([&open](const ReceivedRequest& request, const std::shared_ptr<Exchange>& exchange) {
        open = exchange;
        if (request.target == "/slow-body") {
            exchange->beginChunks(200, "application/octet-stream");
            exchange->chunk("first part");
        }
    });
    auto slowHead = fetchRemoteAsset(server.origin() + "/slow-head", http);
    ASSERT_TRUE(pumpUntil(clock, [&] { return open != nullptr; }));
    clock.advance(ui::milliseconds(59999));
    EXPECT_FALSE(slowHead.isComplete());
    clock.advance(ui::milliseconds(1));
    ASSERT_TRUE(settled(slowHead));
    EXPECT_TRUE(slowHead.hasError());

    open = nullptr;
    auto slowBody = fetchRemoteAsset(server.origin() + "/slow-body", http);
    ASSERT_TRUE(pumpUntil(clock, [&] { return open != nullptr; }));
    pumpUntil(clock, [] { return false; }, 200);  // the head and first chunk arrive
    clock.advance(ui::seconds(59));
    EXPECT_FALSE(slowBody.isComplete());
    clock.advance(ui::seconds(61));
    ASSERT_TRUE(settled(slowBody));
    EXPECT_TRUE(slowBody.hasError());
}

}  // namespace
}  // namespace hv
