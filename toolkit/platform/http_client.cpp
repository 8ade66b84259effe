#include "toolkit/platform/http_client.h"

#include <QString>
#include <QUrl>

#include "toolkit/core/utf8.h"

namespace ui {

std::string HttpResponse::text() const {
    if (isValidUtf8(bytes)) return bytes;
    return decodeUtf8Lossy(bytes);
}

// --- abort signal

struct HttpAbortSignal::State {
    struct Entry {
        std::function<void()> callback;
        bool removed = false;
    };
    bool aborted = false;
    std::vector<std::shared_ptr<Entry>> entries;
};

HttpAbortSignal::HttpAbortSignal() : state_(std::make_shared<State>()) {}

void HttpAbortSignal::abort() {
    if (state_->aborted) return;
    state_->aborted = true;
    auto entries = std::exchange(state_->entries, {});
    for (const auto& entry : entries) {
        if (entry->removed) continue;
        entry->removed = true;
        runGuarded("while aborting an HTTP request", entry->callback);
    }
}

bool HttpAbortSignal::aborted() const {
    return state_->aborted;
}

Remover HttpAbortSignal::onAbort(std::function<void()> callback) const {
    if (state_->aborted) {
        runGuarded("while aborting an HTTP request", callback);
        return [] {};
    }
    auto entry = std::make_shared<State::Entry>(State::Entry{std::move(callback), false});
    state_->entries.push_back(entry);
    std::weak_ptr<State> weakState = state_;
    std::weak_ptr<State::Entry> weakEntry = entry;
    return [weakState, weakEntry] {
        auto entry = weakEntry.lock();
        if (!entry || entry->removed) return;
        entry->removed = true;
        if (auto state = weakState.lock()) std::erase(state->entries, entry);
    };
}

// --- helpers

namespace {

struct Origin {
    QString scheme;
    QString host;
    int port = -1;
};

std::optional<Origin> originOf(std::string_view text) {
    const QUrl url(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return std::nullopt;
    Origin origin;
    origin.scheme = url.scheme().toLower();
    if (origin.scheme != QLatin1String("http") && origin.scheme != QLatin1String("https"))
        return std::nullopt;
    origin.host = url.host(QUrl::FullyEncoded).toLower();
    if (origin.host.isEmpty()) return std::nullopt;
    origin.port = url.port(origin.scheme == QLatin1String("https") ? 443 : 80);
    return origin;
}

bool isTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
        case '!':
        case '#':
        case '$':
        case '%':
        case '&':
        case '\'':
        case '*':
        case '+':
        case '-':
        case '.':
        case '^':
        case '_':
        case '`':
        case '|':
        case '~':
            return true;
        default:
            return false;
    }
}

bool isToken(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!isTokenChar(c)) return false;
    }
    return true;
}

}  // namespace

bool isAllowedRedirect(std::string_view from, std::string_view to) {
    const auto a = originOf(from);
    const auto b = originOf(to);
    if (!a || !b) return false;
    if (a->scheme == QLatin1String("https") && b->scheme == QLatin1String("http")) return false;
    return a->scheme == b->scheme && a->host == b->host && a->port == b->port;
}

bool isSendableHeader(std::string_view name, std::string_view value) {
    if (!isToken(name)) return false;
    for (char c : value) {
        if (c == '\r' || c == '\n' || c == '\0') return false;
    }
    return true;
}

bool isMediaType(std::string_view text) {
    const auto semicolon = text.find(';');
    const std::string_view essence = text.substr(0, semicolon);
    const auto slash = essence.find('/');
    if (slash == std::string_view::npos) return false;
    if (!isToken(essence.substr(0, slash)) || !isToken(essence.substr(slash + 1))) return false;
    // Parameters go into a part header as they are, so they must not split it either.
    for (char c : text) {
        if (c == '\r' || c == '\n' || c == '\0') return false;
    }
    return true;
}

}  // namespace ui
