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
}  // namespace

bool isBrowserUrl(std::string_view url) {
    const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative() || parsed.host().isEmpty()) return false;
    const QString scheme = parsed.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool UrlLauncher::openInBrowser(const std::string& url) {
    if (!isBrowserUrl(url)) return false;
    return launch(url);
}

UrlLauncher& UrlLauncher::instance() {
    if (!installed()) installed() = std::make_shared<QtUrlLauncher>();
    return *installed();
}

std::shared_ptr<UrlLauncher> UrlLauncher::install(std::shared_ptr<UrlLauncher> launcher) {
    return std::exchange(installed(), std::move(launcher));
}

bool QtUrlLauncher::launch(const std::string& url) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) return false;
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

bool RecordingUrlLauncher::launch(const std::string& url) {
    if (refuse) return false;
    opened.push_back(url);
    if (onOpen) onOpen(url);
    return true;
}

}  // namespace ui
