#include "src/config/service_urls.h"

#include <gtest/gtest.h>

namespace hv {
namespace {

TEST(ServiceUrls, HttpsAlwaysPlainHttpOnlyOnLoopbackNamesInDeveloperBuilds) {
    struct Case {
        const char* url;
        bool release;
        bool developer;
    };
    const Case cases[] = {
        {"https://id.hoopvale.com", true, true},
        {"https://id.hoopvale.com/kratos/", true, true},
        {"http://localhost:4433", false, true},
        {"http://LOCALHOST:4433/", false, true},
        {"http://127.0.0.1:4433", false, true},
        {"http://10.0.2.2:4433", false, false},  // a phone emulator's view of its host
        {"http://[::1]:4433", false, false},
        {"http://127.0.0.2:4433", false, false},
        {"http://localhost.example.com", false, false},
        {"http://id.hoopvale.com", false, false},
        {"ftp://id.hoopvale.com", false, false},
        {"https://", false, false},
        {"/self-service", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAcceptedServiceUrl(c.url, false), c.release) << c.url << " (release)";
        EXPECT_EQ(isAcceptedServiceUrl(c.url, true), c.developer) << c.url << " (developer build)";
    }
}

}  // namespace
}  // namespace hv
