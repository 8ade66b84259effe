#include "src/config/service_urls.h"

#include <gtest/gtest.h>

#include <QtGlobal>
#include <optional>
#include <string>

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

// An address from the environment is checked like the build's default: an update or asset service on
// plain http off the loopback names is refused, in developer builds too.
TEST(ServiceUrls, SettingsFromTheEnvironmentAreCheckedLikeEveryServiceAddress) {
    struct Case {
        std::optional<const char*> environment;
        const char* fallback;
        bool developerBuild;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {std::nullopt, "https://updates.hoopvale.com", false, "https://updates.hoopvale.com"},
        {std::nullopt, "", false, std::nullopt},
        {std::nullopt, "http://updates.hoopvale.com", true, std::nullopt},
        {"https://staging.hoopvale.com", "", false, "https://staging.hoopvale.com"},
        {"  https://staging.hoopvale.com ", "", false, "https://staging.hoopvale.com"},
        {"http://staging.hoopvale.com", "https://updates.hoopvale.com", false, std::nullopt},
        {"http://staging.hoopvale.com", "https://updates.hoopvale.com", true, std::nullopt},
        {"http://127.0.0.1:8080", "", false, std::nullopt},
        {"http://127.0.0.1:8080", "", true, "http://127.0.0.1:8080"},
    };
    for (const Case& c : cases) {
        if (c.environment) {
            qputenv("HV_TEST_SERVICE_URL", *c.environment);
        } else {
            qunsetenv("HV_TEST_SERVICE_URL");
        }
        EXPECT_EQ(serviceUrlSetting("HV_TEST_SERVICE_URL", c.fallback, c.developerBuild), c.expected)
            << c.environment.value_or("(unset)") << " over " << c.fallback
            << (c.developerBuild ? " (developer)" : "");
    }
    qunsetenv("HV_TEST_SERVICE_URL");
}

}  // namespace
}  // namespace hv
