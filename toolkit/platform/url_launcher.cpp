#include "toolkit/platform/url_launcher.h"

#include <QDesktopServices>
#include <QGuiApplication>
#include <QString>
#include <QUrl>

namespace ui {

namespace {
std::shared_ptr<UrlLauncher>& installed() {
    static std::shared_ptr<UrlLauncher> launcher;
    return launcher;
}

QUrl parse(std::string_view url) {
    return QUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
}

std::string describe(UrlRefusal refusal, std::string_view url) {
    // The address itself stays out of the message: it may carry a token in its query.
    switch (refusal) {
    case UrlRefusal::none:
        return {};
    case UrlRefusal::notAUrl:
        return "not opened: the text is not an absolute address";
    case UrlRefusal::schemeNotAllowed: {
        const QString scheme = parse(url).scheme().toLower();
        return "not opened: the scheme \"" + scheme.toStdString() + "\" is not allowed";
    }
    case UrlRefusal::missingHost:
        return "not opened: the address has no host or recipient";
    case UrlRefusal::platformFailed:
        return "not opened: no program on this system could open the address";
    }
    return {};
}
}  // namespace

UrlRefusal checkLaunchableUrl(std::string_view url, UrlLaunchOptions options) {
    if (url.empty()) return UrlRefusal::notAUrl;
    const QUrl parsed = parse(url);
    if (!parsed.isValid() || parsed.isRelative()) return UrlRefusal::notAUrl;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        return parsed.host().isEmpty() ? UrlRefusal::missingHost : UrlRefusal::none;
    }
    if (scheme == QLatin1String("mailto") && options.allowMailto) {
        // A recipient, not a host: "mailto:?subject=x" would open an empty message to nobody.
        return parsed.path().trimmed().isEmpty() ? UrlRefusal::missingHost : UrlRefusal::none;
    }
    return UrlRefusal::schemeNotAllowed;
}

bool isBrowserUrl(std::string_view url) {
    return checkLaunchableUrl(url) == UrlRefusal::none;
}

UrlLaunchResult UrlLauncher::launch(const std::string& url, UrlLaunchOptions options) {
    UrlRefusal refusal = checkLaunchableUrl(url, options);
    if (refusal == UrlRefusal::none && !openOnPlatform(url)) refusal = UrlRefusal::platformFailed;
    return UrlLaunchResult{refusal == UrlRefusal::none, refusal, describe(refusal, url)};
}

UrlLauncher& UrlLauncher::instance() {
    if (!installed()) installed() = std::make_shared<QtUrlLauncher>();
    return *installed();
}

std::shared_ptr<UrlLauncher> UrlLauncher::install(std::shared_ptr<UrlLauncher> launcher) {
    return std::exchange(installed(), std::move(launcher));
}

bool QtUrlLauncher::openOnPlatform(const std::string& url) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    return QDesktopServices::openUrl(parse(url));
}

bool RecordingUrlLauncher::openOnPlatform(const std::string& url) {
    if (refuse) return false;
    opened.push_back(url);
    if (onOpen) onOpen(url);
    return true;
}

}  // namespace ui
