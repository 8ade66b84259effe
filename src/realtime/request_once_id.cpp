#include "src/realtime/request_once_id.h"

#include <cstdint>
#include <list>
#include <unordered_map>

#include "toolkit/core/scheduler.h"
#include "toolkit/core/script_text.h"
#include "toolkit/core/uuid.h"

namespace hv {

namespace {

constexpr std::int64_t rememberMs = 120'000;
constexpr std::size_t rememberAtMost = 512;

struct Remembered {
    std::string id;
    std::int64_t expiresAtMs;
};

// Insertion order (oldest first); the map finds an id's entry.
struct OwnIds {
    std::list<Remembered> order;
    std::unordered_map<std::string, std::list<Remembered>::iterator> byId;

    void forget(std::list<Remembered>::iterator it) {
        byId.erase(it->id);
        order.erase(it);
    }

    void remember(std::string id, std::int64_t nowMs) {
        // An id remembered again keeps its place with a later expiry, so expiries are not sorted: look
        // at every entry (there are at most 512).
        for (auto it = order.begin(); it != order.end();) {
            auto next = std::next(it);
            if (it->expiresAtMs <= nowMs) forget(it);
            it = next;
        }
        if (auto found = byId.find(id); found != byId.end()) {
            found->second->expiresAtMs = nowMs + rememberMs;
        } else {
            order.push_back({id, nowMs + rememberMs});
            byId.emplace(std::move(id), std::prev(order.end()));
        }
        while (order.size() > rememberAtMost) forget(order.begin());
    }
};

OwnIds& ownIds() {
    static auto* ids = new OwnIds();  // lives for the whole run
    return *ids;
}

}  // namespace

std::string randomUuidV4() {
    return ui::uuidV4();
}

std::string newRequestOnceId() {
    std::string id = randomUuidV4();
    rememberRequestOnceId(id);
    return id;
}

void rememberRequestOnceId(std::string_view id) {
    ownIds().remember(ui::asciiLower(id), ui::nowMs());
}

bool takeRequestOnceId(std::string_view value) {
    auto& ids = ownIds();
    if (ids.byId.empty()) return false;
    // Every state event with an origin passes here: lower-case into a reused buffer.
    thread_local std::string key;
    key.assign(value);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    const auto found = ids.byId.find(key);
    if (found == ids.byId.end()) return false;
    const bool fresh = found->second->expiresAtMs > ui::nowMs();
    ids.forget(found->second);
    return fresh;
}

bool takeRequestOnceId(const ui::Json& value) {
    return value.isString() && takeRequestOnceId(std::string_view(value.asString()));
}

}  // namespace hv
