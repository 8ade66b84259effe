// The URL launcher's gate: which addresses may leave the client, with and without mailto allowed, and
// the reason given for each refusal. Nothing refused ever reaches the platform.

#include "toolkit/platform/url_launcher.h"

#include <gtest/gtest.h>

namespace ui {
namespace {

struct Case {
    const char* url;
    bool allowMailto;
    UrlRefusal expected;
};

const Case kCases[] = {
    {"https://www.example.com/forum?thread=7", false, UrlRefusal::none},
    {"http://127.0.0.1:8080/", false, UrlRefusal::none},
    {"HtTpS://EXAMPLE.com", false, UrlRefusal::none},
    {"mailto:support@example.com", true, UrlRefusal::none},
    {"mailto:support@example.com?subject=Bug", true, UrlRefusal::none},
    {"mailto:support@example.com", false, UrlRefusal::schemeNotAllowed},
    {"mailto:?subject=nobody", true, UrlRefusal::missingHost},
    {"javascript:alert(1)", true, UrlRefusal::schemeNotAllowed},
    {"JAVASCRIPT:alert(1)", false, UrlRefusal::schemeNotAllowed},
    {"file:///etc/passwd", true, UrlRefusal::schemeNotAllowed},
    {"data:text/plain,hello", true, UrlRefusal::schemeNotAllowed},
    {"data:text/html,<script>alert(1)</script>", true, UrlRefusal::notAUrl},
    {"ftp://example.com/file", false, UrlRefusal::schemeNotAllowed},
    {"tel:+391234", true, UrlRefusal::schemeNotAllowed},
    {"hoopvale://match/7", false, UrlRefusal::schemeNotAllowed},
    {"smb://server/share", false, UrlRefusal::schemeNotAllowed},
    {"https:///no-host", false, UrlRefusal::missingHost},
    {"/relative/path", false, UrlRefusal::notAUrl},
    {"www.example.com", false, UrlRefusal::notAUrl},
    {"https://exa mple.com/", false, UrlRefusal::notAUrl},
    {"", true, UrlRefusal::notAUrl},
    {"   ", false, UrlRefusal::notAUrl},
};

TEST(UrlLauncher, OpensOnlyTheAllowedSchemesAndSaysWhyOthersAreRefused) {
    RecordingUrlLauncher launcher;
    std::vector<std::string> expectedOpened;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string("url \"") + c.url + "\" mailto " + (c.allowMailto ? "allowed" : "refused"));
        const UrlLaunchResult result = launcher.launch(c.url, {.allowMailto = c.allowMailto});
        EXPECT_EQ(result.refusal, c.expected);
        EXPECT_EQ(result.opened, c.expected == UrlRefusal::none);
        EXPECT_EQ(result.error.empty(), result.opened);
        if (result.opened) expectedOpened.push_back(c.url);
    }
    EXPECT_EQ(launcher.opened, expectedOpened);
}

TEST(UrlLauncher, RefusalNamesTheSchemeButNeverRepeatsTheAddress) {
    RecordingUrlLauncher launcher;
    const UrlLaunchResult result = launcher.launch("file:///home/me/secret-token-123");
    EXPECT_NE(result.error.find("\"file\""), std::string::npos) << result.error;
    EXPECT_EQ(result.error.find("secret-token-123"), std::string::npos) << result.error;
}

TEST(UrlLauncher, PlatformFailureIsReportedNotCountedAsOpened) {
    RecordingUrlLauncher launcher;
    launcher.refuse = true;
    const UrlLaunchResult result = launcher.launch("https://example.com/");
    EXPECT_FALSE(result.opened);
    EXPECT_EQ(result.refusal, UrlRefusal::platformFailed);
    EXPECT_FALSE(result.error.empty());
    EXPECT_FALSE(launcher.openInBrowser("https://example.com/"));
}

TEST(UrlLauncher, SystemLauncherOpensNothingWithoutAGuiApplication) {
    QtUrlLauncher launcher;
    EXPECT_EQ(launcher.launch("https://example.com/").refusal, UrlRefusal::platformFailed);
}

}  // namespace
}  // namespace ui
