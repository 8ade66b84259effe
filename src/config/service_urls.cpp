#include "src/config/service_urls.h"

#include <QString>
#include <QUrl>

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

}  // namespace hv
