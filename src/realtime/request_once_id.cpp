#include "src/realtime/request_once_id.h"

#include <cstdint>
#include <list>
#include <unordered_map>

#include "toolkit/core/scheduler.h"
#include "toolkit/core/uuid.h"

namespace hv {

namespace {

constexpr std::int64_t rememberMs = 120'000;
constexpr std::size_t rememberAtMost = 512;

struct Remembered {
    std::string id;
    std::int64_t expiresAtMs;
};

// Oldest first; the map finds an id's entry.
struct OwnIds {
    std::list<Remembered> order;
    std::unordered_map<std::string, std::list<Remembered>::iterator> byId;

    void forget(std::list<Remembered>::iterator it) {
        byId.erase(it->id);
        order.erase(it);
    }

    void remember(std::string id, std::int64_t nowMs) {
        // Ids are remembered in the order of their expiry (each expires a fixed time after it was
        // made), so the expired ones are at the front.
        while (!order.empty() && order.front().expiresAtMs <= nowMs) forget(order.begin());
        if (auto found = byId.find(id); found != byId.end()) forget(found->second);
        order.push_back({id, nowMs + rememberMs});
        byId.emplace(std::move(id), std::prev(order.end()));
        while (order.size() > rememberAtMost) forget(order.begin());
    }
};

OwnIds& ownIds() {
    static auto* ids = new OwnIds();
    return *ids;
}

std::string lowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

}  // namespace

std::string newRequestOnceId() {
    std::string id = ui::uuidV4();
    ownIds().remember(id, ui::nowMs());
    return id;
}

bool isOwnRequestOnceId(std::string_view value) {
    auto& ids = ownIds();
    const auto found = ids.byId.find(lowerCase(value));
    if (found == ids.byId.end()) return false;
    const bool fresh = found->second->expiresAtMs > ui::nowMs();
    ids.forget(found->second);
    return fresh;
}

bool isOwnRequestOnceId(const ui::Json& value) {
    return value.isString() && isOwnRequestOnceId(value.asString());
}

}  // namespace hv
