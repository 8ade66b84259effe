#pragma once
// What the store tests share: a session whose state the test sets, an in-memory key-value store, a
// state hub connection over a scripted peer, and reads that wait until the test answers them.

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "src/api/api_client.h"
#include "src/api/http_transport.h"
#include "src/auth/auth_session.h"
#include "src/realtime/state_connection.h"
#include "src/state/auth_state.h"
#include "src/state/match_results.h"
#include "tests/src/realtime/fake_hub_peer.h"
#include "tests/src/state/auth_test_support.h"
#include "toolkit/core/fake_clock.h"
#include "toolkit/platform/http_fake_client.h"
#include "toolkit/state/providers.h"

namespace hv::testing {

// The session state as the test sets it.
class TestAuth final : public AuthNotifier {
public:
    AuthState build() override { return AuthState{.isLoading = false}; }
    void set(AuthState next) { setState(std::move(next)); }
};

inline AuthState signedInAs(const std::string& userId, const std::vector<std::string>& teamIds = {}) {
    AuthState::Teams teams;
    for (const auto& id : teamIds) teams.push_back(makeTeam(id));
    return AuthState{.user = std::make_shared<const User>(makeUser(userId)),
                     .teams = std::make_shared<const AuthState::Teams>(std::move(teams)),
                     .isLoading = false};
}

// Answers of one kind of read, released by the test in order.
template <class T>
struct PendingReads {
    std::deque<ui::Completer<T>> waiting;
    int calls = 0;
    ui::Future<T> next() {
        ++calls;
        waiting.emplace_back();
        return waiting.back().future();
    }
    void answer(T value) {
        if (waiting.empty()) throw std::logic_error("no read is waiting for an answer");
        auto completer = std::move(waiting.front());
        waiting.pop_front();
        completer.complete(std::move(value));
    }
    template <class E>
    void fail(E error) {
        if (waiting.empty()) throw std::logic_error("no read is waiting for an answer");
        auto completer = std::move(waiting.front());
        waiting.pop_front();
        completer.completeError(std::move(error));
    }
};

// A state hub connection whose server is a scripted peer, over an API client that answers nothing.
struct HubFixture {
    std::shared_ptr<ui::FakeHttpClient> http = std::make_shared<ui::FakeHttpClient>();
    AuthSession session;
    std::unique_ptr<ApiClient> client = makeClient();
    ScopedApiClientOverride useClient{*client};
    testing_hub::FakeHubPeer peer;
    std::shared_ptr<StateConnection> connection = std::make_shared<StateConnection>(StateConnectionOptions{
        .hubFactory =
            [this](const std::string& url) {
                return HubConnection::create({.url = url,
                                              .headers = [] { return ui::HttpHeaders{}; },
                                              .logger = [](HubLogLevel, std::string_view) {},
                                              .connector = peer.connector()});
            },
        .hubUrl = "https://hub.test/hubs/state",
        .logger = [](std::string_view) {},
        .turnoverDelayMs = [] { return std::int64_t(1000); },
    });

    std::unique_ptr<ApiClient> makeClient() {
        http->setResponder([](const ui::HttpRequest&) {
            return std::optional<ui::HttpResponse>(ui::HttpResponse{.status = 200, .bytes = R"({"response":1})"});
        });
        ApiClientConfig config;
        config.transport = std::make_shared<DefaultHttpTransport>(http);
        config.baseUrl = "https://api.test";
        config.session = &session;
        return std::make_unique<ApiClient>(config);
    }

    // Advances fake time with the server pinging every 10 s, so that the connection stays up.
    void advanceKeepingAlive(ui::FakeClock& clock, ui::Duration duration) {
        const ui::Duration step = ui::seconds(10);
        while (duration > ui::Duration::zero()) {
            peer.send(R"({"type":6})");
            const ui::Duration now = std::min(step, duration);
            clock.advance(now);
            duration -= now;
        }
    }

    // The topics the peer was asked to join and leave, as "Subscribe<Hub> <id>".
    std::vector<std::string> topicCalls() const {
        std::vector<std::string> out;
        for (const auto& call : peer.invocations()) {
            std::string line = call.target;
            for (const auto& argument : call.arguments) line += " " + (argument.isString() ? argument.asString() : argument.dump());
            out.push_back(line);
        }
        return out;
    }
};

// A container whose session is a TestAuth, with an in-memory store behind the match-result providers.
struct StoreHarness {
    StoreHarness() = default;
    // Makes the container; call once, after whatever its overrides need exists.
    void start(std::vector<ui::ProviderOverride> extra = {}) {
        extra.push_back(authProvider.overrideWith([this] {
            auto made = std::make_shared<TestAuth>();
            auth = made;
            return made;
        }));
        extra.push_back(matchResultsStoreProvider.overrideWithValue(std::shared_ptr<KeyValueStore>(store)));
        container = std::make_unique<ui::ProviderContainer>(std::move(extra));
    }
    ~StoreHarness() {
        stop();
        clock.runAllTimers();
    }

    // Ends the container (tests with a hub call it before dropping the connection, then run the timers).
    void stop() {
        subscriptions.clear();
        if (container) container->dispose();
        container.reset();
    }

    void signIn(const std::string& userId, const std::vector<std::string>& teams = {}) {
        session(signedInAs(userId, teams));
    }
    void signOut() { session(AuthState{.isLoading = false}); }
    void session(AuthState next) {
        container->read(authProvider);
        auth.lock()->set(std::move(next));
        clock.flushMicrotasks();
    }

    // Keeps a provider alive (and computed) the way a watching view would.
    template <class P>
    void keep(const P& provider) {
        subscriptions.push_back(container->listen(provider, [](const auto&, const auto&) {}));
    }

    std::optional<std::string> stored(const std::string& key) const {
        const auto found = store->values.find(key);
        return found == store->values.end() ? std::nullopt : std::optional(found->second);
    }

    ui::FakeClock clock;
    std::shared_ptr<MemoryKeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    std::weak_ptr<TestAuth> auth;
    std::unique_ptr<ui::ProviderContainer> container;
    std::vector<ui::ProviderSubscription> subscriptions;
};

}  // namespace hv::testing
