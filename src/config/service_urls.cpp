#include "src/config/service_urls.h"

#include <QString>
#include <QUrl>
#include <QtGlobal>

#include "toolkit/core/debug_log.h"

#ifndef HV_DEVELOPER_BUILD
#define HV_DEVELOPER_BUILD 0
#endif

namespace hv {

bool isDeveloperBuild() {
    return HV_DEVELOPER_BUILD != 0;
}

bool isLoopbackHostName(std::string_view host) {
    const QString name = QString::fromUtf8(host.data(), static_cast<qsizetype>(host.size())).toLower();
    return name == QLatin1String("localhost") || name == QLatin1String("127.0.0.1");
}

bool isAcceptedServiceUrl(std::string_view url, bool developerBuild) {
    const QUrl parsed(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
    if (!parsed.isValid() || parsed.isRelative() || parsed.host().isEmpty()) return false;
    const QString scheme = parsed.scheme().toLower();
    if (scheme == QLatin1String("https")) return true;
    if (scheme != QLatin1String("http") || !developerBuild) return false;
    return isLoopbackHostName(parsed.host().toStdString());
}

std::optional<std::string> serviceUrlSetting(const char* name, std::string_view fallback,
                                             bool developerBuild) {
    const QString configured = qEnvironmentVariable(name).trimmed();
    const std::string url = configured.isEmpty() ? std::string(fallback) : configured.toStdString();
    if (url.empty()) return std::nullopt;
    if (!isAcceptedServiceUrl(url, developerBuild)) {
        ui::debugLog(
            std::string("[config] ") + name +
            " is refused: a service address must use https (plain http only for localhost or 127.0.0.1 "
            "in developer builds).");
        return std::nullopt;
    }
    return url;
}

}  // namespace hv
