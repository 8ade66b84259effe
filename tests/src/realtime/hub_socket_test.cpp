// The socket address of a hub and the rule that keeps the token off unencrypted connections.

#include "src/realtime/hub_socket.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace hv {
namespace {

TEST(HubSocketUrl, SchemesMapAndPlainConnectionsOnlyReachLoopbackInDeveloperBuilds) {
    struct Case {
        const char* url;
        bool allowPlainLoopback;
        std::optional<std::string> socketUrl;  // nothing: refused
    };
    const std::vector<Case> cases = {
        {"https://api.example.com/hubs/state", false, "wss://api.example.com/hubs/state"},
        {"https://api.example.com:8443/hubs/state?v=2", false, "wss://api.example.com:8443/hubs/state?v=2"},
        {"wss://api.example.com/hubs/chat", false, "wss://api.example.com/hubs/chat"},
        {"http://127.0.0.1:5000/hubs/state", true, "ws://127.0.0.1:5000/hubs/state"},
        {"http://127.8.9.1/hubs/state", true, "ws://127.8.9.1/hubs/state"},
        {"http://LOCALHOST:5000/hubs/state", true, "ws://localhost:5000/hubs/state"},
        {"http://[::1]:5000/hubs/state", true, "ws://[::1]:5000/hubs/state"},
        {"http://127.0.0.1:5000/hubs/state", false, std::nullopt},
        {"http://api.example.com/hubs/state", true, std::nullopt},
        {"http://127.0.0.1.example.com/hubs/state", true, std::nullopt},
        {"ws://10.0.0.2/hubs/state", true, std::nullopt},
        {"/hubs/state", true, std::nullopt},
        {"", true, std::nullopt},
    };
    for (const Case& c : cases) {
        if (c.socketUrl) {
            EXPECT_EQ(hubSocketUrl(c.url, c.allowPlainLoopback), *c.socketUrl) << c.url;
        } else {
            EXPECT_THROW(hubSocketUrl(c.url, c.allowPlainLoopback), HubUrlError) << c.url;
        }
    }
}

}  // namespace
}  // namespace hv
