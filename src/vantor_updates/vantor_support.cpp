#include "src/vantor_updates/vantor_support.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>

#include "toolkit/core/scheduler.h"
#include "toolkit/core/uuid.h"
#include "toolkit/core/worker.h"

namespace hv {

namespace {
constexpr std::size_t kWorkerDecodeThreshold = 65536;
}

ui::Duration retryDelay(int attempt, bool jitter) {
    const int exponent = std::clamp(attempt - 1, 0, 20);
    const std::int64_t base = std::min<std::int64_t>(1000LL << exponent, 60000);
    std::int64_t extra = 0;
    if (jitter) {
        const std::int64_t range = std::max<std::int64_t>(base / 4, 1);
        extra = static_cast<std::int64_t>(QRandomGenerator::system()->bounded(static_cast<quint64>(range)));
    }
    return ui::milliseconds(base + extra);
}

std::string newId() {
    return ui::uuidV4();
}

std::int64_t nowMillis() {
    return ui::nowMs();
}

std::string isoUtcMillis(std::int64_t millisSinceEpoch) {
    return QDateTime::fromMSecsSinceEpoch(millisSinceEpoch, Qt::UTC)
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz'Z'"))
        .toStdString();
}

ui::Future<ui::Json> decodeJson(std::string text) {
    if (text.size() >= kWorkerDecodeThreshold) {
        return ui::runOnWorker([text = std::move(text)] { return ui::Json::parse(text); });
    }
    return ui::futureFrom([&text] { return ui::Json::parse(text); });
}

std::optional<std::string> trimToNull(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const QString trimmed = QString::fromStdString(*text).trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    return trimmed.toStdString();
}

std::string stripTrailingSlashes(std::string_view text) {
    while (!text.empty() && text.back() == '/') text.remove_suffix(1);
    return std::string(text);
}

void reportError(const VantorErrorCallback& callback, std::exception_ptr error) noexcept {
    if (!callback) return;
    try {
        callback(std::move(error));
    } catch (...) {
    }
}

}  // namespace hv
