#include "src/auth/identity/social_auth_browser.h"

#include <QString>
#include <QUrl>

#include "toolkit/platform/browser_auth_session.h"
#include "toolkit/platform/url_launcher.h"

namespace hv {

namespace {

ui::Future<std::optional<std::string>> authenticate(ui::BrowserAuthSession& session, const std::string& url,
                                                    const std::string& returnAddress) {
    const QUrl back(QString::fromStdString(returnAddress));
    const int port = back.port();
    if (back.scheme() != QLatin1String("http") || back.host().isEmpty() || port <= 0 || port > 65535) {
        return ui::Future<std::optional<std::string>>::error(
            ui::BrowserAuthError(ui::BrowserAuthError::Kind::portUnavailable));
    }
    return session.authenticate({.url = url,
                                 .callbackHost = back.host().toStdString(),
                                 .callbackPort = static_cast<std::uint16_t>(port),
                                 .landingPage = socialAuthLandingPage(),
                                 .timeout = ui::seconds(300)});
}

ui::BrowserAuthSession& applicationSession() {
    static auto* session = new ui::BrowserAuthSession();  // lives for the whole run
    return *session;
}

}  // namespace

const std::string& socialAuthLandingPage() {
    static const std::string page =
        "<!DOCTYPE html>\n"
        "<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Access Granted</title></head>\n"
        "<body><p>This page should automatically close.<br>You may also close this page manually now.</p>\n"
        "<script>setTimeout(function () { window.close(); }, 1);</script></body></html>\n";
    return page;
}

ui::Future<std::optional<std::string>> openSocialAuthBrowser(const std::string& url,
                                                             const std::string& returnAddress) {
    return authenticate(applicationSession(), url, returnAddress);
}

void cancelSocialAuthBrowser() {
    applicationSession().cancel();
}

SocialBrowserOpener makeSocialAuthBrowserOpener(std::shared_ptr<ui::UrlLauncher> launcher) {
    auto session = std::make_shared<ui::BrowserAuthSession>(std::move(launcher));
    return [session](const std::string& url, const std::string& returnAddress) {
        return authenticate(*session, url, returnAddress);
    };
}

}  // namespace hv
