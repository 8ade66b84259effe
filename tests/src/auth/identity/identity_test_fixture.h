#pragma once
// The identity client wired as the application wires it, against the fake identity server on
// loopback: the real Qt transport, a session over an in-memory secure store, the real browser step
// whose "browser" is played by the test through a recording URL launcher, on fake time.

#include <gtest/gtest.h>

#include <QTcpServer>
#include <functional>
#include <memory>
#include <string>

#include "src/auth/auth_session.h"
#include "src/auth/identity/kratos_client.h"
#include "src/auth/identity/social_auth_browser.h"
#include "src/auth/session_token_store.h"
#include "tests/src/auth/identity/fake_identity_server.h"
#include "tests/toolkit/platform/loopback_http_server.h"
#include "tests/toolkit/platform/qt_test_app.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_qt_client.h"
#include "toolkit/platform/loopback_callback_listener.h"
#include "toolkit/platform/secure_store.h"
#include "toolkit/platform/url_launcher.h"

namespace hv {

inline std::uint16_t freeLoopbackPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

class IdentityTest : public ::testing::Test {
protected:
    ui::FakeClock clock;
    testing_identity::FakeIdentityServer server;
    std::shared_ptr<ui::MemorySecureStore> secure = std::make_shared<ui::MemorySecureStore>();
    AuthSession session{std::make_shared<SecureTokenStore>(secure)};
    std::shared_ptr<ui::RecordingUrlLauncher> launcher = std::make_shared<ui::RecordingUrlLauncher>();
    std::uint16_t returnPort = freeLoopbackPort();
    std::unique_ptr<KratosClient> client;

    // The played browser: its HTTP client and the page it got back from the client's listener.
    std::shared_ptr<ui::QtHttpClient> browserHttp = std::make_shared<ui::QtHttpClient>();
    ui::Future<ui::HttpResponse> browserLanding;

    void SetUp() override {
        ASSERT_TRUE(server.listening());
        client = makeClient(server.baseUrl());
    }

    std::unique_ptr<KratosClient> makeClient(const std::string& baseUrl, SocialBrowserOpener opener = {}) {
        return std::make_unique<KratosClient>(KratosClientConfig{
            .transport = std::make_shared<DefaultHttpTransport>(std::make_shared<ui::QtHttpClient>()),
            .baseUrl = baseUrl,
            .session = &session,
            .openBrowser = opener ? opener : makeSocialAuthBrowserOpener(launcher),
            .accessGatewayDomain = "gateway.example",
            .developerBuild = true,
            .socialReturnPort = returnPort,
            .languageCode = [] { return std::string("it"); },
        });
    }

    // The browser follows the provider's redirect back to the client by itself (our own HTTP client
    // never follows a redirect to another origin); `rewrite` may change the address it returns to.
    void playBrowser(std::function<std::string(const std::string&)> rewrite = {}) {
        launcher->onOpen = [this, rewrite](const std::string& url) {
            auto provider = browserHttp->send(ui::HttpRequest{.method = "GET", .url = url});
            browserLanding = provider.then([this, rewrite](const ui::HttpResponse& redirect) {
                const std::string back = rewrite ? rewrite(redirect.finalUrl) : redirect.finalUrl;
                return browserHttp->send(ui::HttpRequest{.method = "GET", .url = back});
            });
        };
    }

    template <class T>
    T await(const ui::Future<T>& future) {
        EXPECT_TRUE(testing_http::pumpUntilComplete(clock, future)) << "no outcome";
        if constexpr (std::is_void_v<T>) {
            future.get();
        } else {
            return future.get();
        }
    }
    template <class T>
    std::exception_ptr failureOf(const ui::Future<T>& future) {
        EXPECT_TRUE(testing_http::pumpUntilComplete(clock, future)) << "no outcome";
        EXPECT_TRUE(future.hasError()) << "the call succeeded";
        return future.errorPtr();
    }
    // The flow error of a failed call (a failure of another kind fails the test).
    template <class T>
    KratosFlowError flowErrorOf(const ui::Future<T>& future) {
        const std::exception_ptr failure = failureOf(future);
        if (const auto* error = errorAs<KratosFlowError>(failure)) return *error;
        ADD_FAILURE() << "not a flow error: " << describeError(failure);
        return KratosFlowError("");
    }
    std::optional<std::string> storedToken() const {
        const auto found = secure->values().find(SecureTokenStore::kKey);
        return found == secure->values().end() ? std::nullopt : std::optional(found->second);
    }
};

}  // namespace hv
