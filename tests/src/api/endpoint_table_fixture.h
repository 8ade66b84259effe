#pragma once
// Endpoint objects against the scripted transport: replies by path, the requests each call sent, the
// cached reads a call dropped and the change notices it raised.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "src/api/change_channels.h"
#include "src/api/economy_changes.h"
#include "src/api/endpoint_support.h"
#include "tests/src/api/api_test_fixture.h"

namespace hv::testing {

class EndpointTableFixture : public ApiFixture {
protected:
    struct Reply {
        int status = 200;
        std::string body;
    };

    EndpointTableFixture() {
        serveReplies();
        removers.push_back(addPlayerEventListener([this](const PlayerChange& change) {
            events.push_back("player:" + change.playerId + ":" + change.kind +
                             (change.number ? ":" + std::to_string(*change.number) : ""));
        }));
        removers.push_back(addJerseyEventListener([this] { events.push_back("jersey"); }));
        removers.push_back(listenEconomyChanges([this] { events.push_back("economy"); }));
        removers.push_back(addNationalTeamAdEventListener([this] { events.push_back("nationalTeamAd"); }));
    }
    ~EndpointTableFixture() override {
        for (auto& remove : removers) remove();
    }

    // Requests are answered at once from `replies` (an empty object for any other path).
    void serveReplies() {
        http->setResponder([this](const ui::HttpRequest& request) -> std::optional<ui::HttpResponse> {
            const auto found = replies.find(pathOf(request));
            if (found == replies.end()) return ui::HttpResponse{.status = 200, .bytes = R"({"response":{}})"};
            return ui::HttpResponse{.status = found->second.status, .bytes = found->second.body};
        });
    }

    // The path of a request (query string included), without the base URL.
    static std::string pathOf(const ui::HttpRequest& request) {
        return request.url.substr(std::string("https://api.test").size());
    }

    // Every later request of `path` is answered with {"response": <responseJson>}.
    void reply(const std::string& path, const std::string& responseJson) {
        replies[path] = Reply{200, R"({"response":)" + responseJson + "}"};
    }
    void replyError(const std::string& path, const std::string& code, int status = 400,
                    const std::string& description = "refused") {
        replies[path] =
            Reply{status, R"({"error":{"code":")" + code + R"(","description":")" + description + R"("}})"};
    }

    // The paths of the requests sent since the mark, and their bodies.
    std::size_t mark() const { return http->exchanges().size(); }
    std::vector<std::string> pathsSince(std::size_t from) const {
        std::vector<std::string> paths;
        for (std::size_t i = from; i < http->exchanges().size(); ++i)
            paths.push_back(pathOf(http->exchanges()[i]->request()));
        return paths;
    }
    std::string bodyOf(std::size_t index) const {
        const auto& body = http->exchanges().at(index)->request().body;
        if (const auto* text = std::get_if<std::string>(&body)) return *text;
        if (std::holds_alternative<std::monostate>(body)) return "<none>";
        return "<multipart>";
    }

    // Holds one read of each path (no body) until far in the future, so that a test can see which of
    // them a call drops.
    void holdReads(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            auto read = reads().read<ui::Json>(path, nullptr, {.holdUntil = [](const ui::Json&) {
                                                   return std::optional<std::int64_t>(latestInstantMs);
                                               }});
            flush();
            ASSERT_TRUE(reads().isHeld(path)) << path;
        }
    }
    std::vector<std::string> droppedOf(const std::vector<std::string>& paths) {
        std::vector<std::string> dropped;
        for (const std::string& path : paths) {
            if (!reads().isHeld(path)) dropped.push_back(path);
        }
        return dropped;
    }

    std::map<std::string, Reply> replies;
    std::vector<std::string> events;
    std::vector<ui::Remover> removers;
};

// A call of an endpoint table: runs the operation and forgets its result.
template <class Api>
using EndpointCall = std::function<ui::Future<void>(const Api&)>;

// The outcome of a call without its value.
template <class T>
ui::Future<void> discard(ui::Future<T> future) {
    if constexpr (std::is_void_v<T>) {
        return future;
    } else {
        return future.then([](const T&) {});
    }
}

}  // namespace hv::testing
