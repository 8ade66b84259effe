#pragma once
// A client of the game API on fake time over the scripted HTTP client, with its own session, request
// activity and realtime connection stand-in.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/api/api_client.h"
#include "src/api/read_cache.h"
#include "src/auth/auth_session.h"
#include "src/realtime/state_connection.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/core/json.h"
#include "toolkit/platform/http_fake_client.h"

namespace hv::testing {

class ApiFixture : public ::testing::Test {
protected:
    ui::FakeClock clock;
    std::shared_ptr<ui::FakeHttpClient> http = std::make_shared<ui::FakeHttpClient>();
    AuthSession session;
    RequestActivity activity;
    // A season turnover takes effect at once.
    StateConnection connection{{.turnoverDelayMs = [] { return std::int64_t{0}; }}};
    std::unique_ptr<ApiClient> client;

    ApiFixture() { client = std::make_unique<ApiClient>(config()); }

    // Lets every request still open run into its time-out, so that nothing is left suspended.
    void TearDown() override { clock.runAllTimers(); }

    ApiClientConfig config() {
        ApiClientConfig config;
        config.transport = std::make_shared<DefaultHttpTransport>(http);
        config.baseUrl = "https://api.test";
        config.beforeRequest = [this] { return connection.waitForHolds(); };
        config.onSeasonTurnover = [this](std::function<void()> listener) {
            return connection.onSeasonTurnover(std::move(listener));
        };
        config.session = &session;
        config.activity = &activity;
        config.accessGatewayDomain = "cloudflareaccess.com";
        return config;
    }

    // Every request is answered at once with this status and body.
    void answer(int status, std::string body) {
        http->setResponder([status, body](const ui::HttpRequest&) {
            return std::optional<ui::HttpResponse>(ui::HttpResponse{.status = status, .bytes = body});
        });
    }
    // Requests wait for the test.
    void hold() { http->setResponder({}); }

    ReadPostCache& reads() { return client->reads(); }

    void flush() { clock.flushMicrotasks(); }

    template <class T>
    T await(const ui::Future<T>& future) {
        flush();
        EXPECT_TRUE(future.isComplete()) << "the future is still pending";
        if constexpr (std::is_void_v<T>) {
            future.get();
        } else {
            return future.get();
        }
    }

    template <class T>
    std::exception_ptr failureOf(const ui::Future<T>& future) {
        flush();
        EXPECT_TRUE(future.hasError()) << "the future did not fail";
        return future.errorPtr();
    }

    // The JSON text of the last request's body.
    std::string lastBody() {
        const auto* text = std::get_if<std::string>(&http->last()->request().body);
        return text != nullptr ? *text : std::string("<no text body>");
    }
    std::string lastHeader(const std::string& name) {
        for (const auto& [key, value] : http->last()->request().headers) {
            if (key == name) return value;
        }
        return "<absent>";
    }
};

inline ui::Json json(std::string_view text) {
    return ui::Json::parse(text);
}

}  // namespace hv::testing
