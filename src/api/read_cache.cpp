#include "src/api/read_cache.h"

#include <algorithm>

namespace hv {

namespace {
constexpr std::size_t heldLimit = 200;
constexpr std::size_t shelfValueLimit = 200;
constexpr std::int64_t lingerMs = 30'000;

bool startsWithAny(const std::string& key, const std::vector<std::string>& prefixes) {
    for (const auto& prefix : prefixes) {
        if (key.compare(0, prefix.size(), prefix) == 0) return true;
    }
    return false;
}
}  // namespace

std::string readCacheKey(std::string_view path, const ui::Json& body) {
    std::string key(path);
    if (body.isNull()) return key;
    key += '|';
    body.dumpTo(key);
    return key;
}

ReadPostCache::ReadPostCache(ApiClient& client) : client_(client) {}

ReadPostCache::~ReadPostCache() {
    releaseTimer_.cancel();
}

std::int64_t ReadPostCache::now() const {
    return ui::Scheduler::instance().wallMicros() / 1000;
}

RequestActivity& ReadPostCache::activity() const {
    return *client_.config().activity;
}

// --- lookups

const ReadPostCache::Held* ReadPostCache::findHeld(const std::string& key, const HoldShelf* shelf) {
    if (shelf != nullptr) {
        if (auto name = shelves_.find(shelf->name); name != shelves_.end()) {
            auto& ids = name->second;
            auto entry = std::find_if(ids.begin(), ids.end(),
                                      [&](const ShelfEntry& e) { return e.key == shelf->key; });
            if (entry != ids.end()) {
                ids.splice(ids.end(), ids, entry);  // most recently used
                if (auto found = entry->values.find(key); found != entry->values.end()) return &found->second;
            }
        }
    }
    if (auto found = heldIndex_.find(key); found != heldIndex_.end()) return &found->second->second;
    return nullptr;
}

const ui::Future<ui::Json>* ReadPostCache::findInFlight(const std::string& key) const {
    const auto found = inFlight_.find(key);
    return found == inFlight_.end() ? nullptr : &found->second;
}

const ReadPostCache::Share* ReadPostCache::findShare(const std::string& key) const {
    const auto found = shares_.find(key);
    return found == shares_.end() ? nullptr : &found->second;
}

std::size_t ReadPostCache::shelfValueCount(const std::string& name, const std::string& key) const {
    const auto found = shelves_.find(name);
    if (found == shelves_.end()) return 0;
    for (const auto& entry : found->second) {
        if (entry.key == key) return entry.values.size();
    }
    return 0;
}

std::vector<std::string> ReadPostCache::shelfKeys(const std::string& name) const {
    std::vector<std::string> keys;
    if (const auto found = shelves_.find(name); found != shelves_.end()) {
        for (const auto& entry : found->second) keys.push_back(entry.key);
    }
    return keys;
}

// --- requests

ui::Future<ui::Json> ReadPostCache::startRequest(const std::string& key, std::string path, ui::Json body,
                                                 std::optional<ui::Duration> timeout, bool retryTransient) {
    std::function<ui::Future<ui::Json>()> send = [client = &client_, path = std::move(path),
                                                  body = std::move(body), timeout] {
        ApiPostOptions<ui::Json> options;
        options.body = body;
        if (timeout) options.privacy = ApiPrivacy{.redactBodies = false, .timeout = timeout};
        return client->post<ui::Json>(path, std::move(options));
    };
    ui::Future<ui::Json> request;
    if (retryTransient) {
        auto self = std::make_shared<ui::Future<ui::Json>>();
        auto stillCurrent = [this, alive = liveness_.token(), key, self] {
            if (!alive) return false;
            const auto found = inFlight_.find(key);
            return found != inFlight_.end() && found->second == *self;
        };
        request = activity().track(retryTransientOnce<ui::Json>(std::move(send), std::move(stillCurrent)));
        *self = request;
    } else {
        request = send();
    }
    inFlight_[key] = request;
    return request;
}

void ReadPostCache::dropShare(const std::string& key, const ui::Future<ui::Json>& request) {
    const auto found = shares_.find(key);
    if (found != shares_.end() && found->second.request == request) shares_.erase(found);
}

bool ReadPostCache::finishInFlight(const std::string& key, const ui::Future<ui::Json>& request) {
    const auto found = inFlight_.find(key);
    if (found == inFlight_.end() || !(found->second == request)) return false;
    inFlight_.erase(found);
    return true;
}

// --- holding

void ReadPostCache::hold(const std::string& key, std::any value, const ui::Json& raw, std::int64_t until,
                         const std::optional<HoldShelf>& shelf) {
    if (shelf) {
        fileOnShelf(*shelf, key, Held{std::move(value), std::nullopt, until});
        return;
    }
    Held held{std::move(value), raw, until};
    if (auto found = heldIndex_.find(key); found != heldIndex_.end()) {
        found->second->second = std::move(held);  // keeps its place
        return;
    }
    held_.emplace_back(key, std::move(held));
    heldIndex_.emplace(key, std::prev(held_.end()));
    if (held_.size() <= heldLimit) return;
    const std::int64_t current = now();
    for (auto it = held_.begin(); it != held_.end();) {
        if (it->second.until <= current) {
            heldIndex_.erase(it->first);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    while (held_.size() > heldLimit) {
        heldIndex_.erase(held_.front().first);
        held_.pop_front();
    }
}

void ReadPostCache::fileOnShelf(const HoldShelf& shelf, const std::string& key, Held held) {
    const ShelfId id{shelf.name, shelf.key};
    const std::int64_t current = now();
    if (retains_.count(id) == 0) {
        const auto linger = lingerUntil_.find(id);
        if (linger == lingerUntil_.end() || linger->second <= current)
            return;  // neither leased nor lingering
    }
    auto& ids = shelves_[shelf.name];
    auto entry =
        std::find_if(ids.begin(), ids.end(), [&](const ShelfEntry& e) { return e.key == shelf.key; });
    if (entry == ids.end()) {
        ids.push_back(ShelfEntry{shelf.key, {}});
        entry = std::prev(ids.end());
    } else {
        ids.splice(ids.end(), ids, entry);
    }
    entry->values[key] = std::move(held);

    std::size_t total = 0;
    for (auto it = ids.begin(); it != ids.end();) {
        std::erase_if(it->values, [current](const auto& item) { return item.second.until <= current; });
        if (it->values.empty()) {
            it = ids.erase(it);
        } else {
            total += it->values.size();
            ++it;
        }
    }
    const std::size_t maxKeys = static_cast<std::size_t>(std::max(1, shelf.maxKeys));
    while (ids.size() > 1 && (ids.size() > maxKeys || total > shelfValueLimit)) {
        total -= ids.front().values.size();
        ids.pop_front();
    }
}

// --- invalidation

void ReadPostCache::dropKey(const std::string& key) {
    if (auto found = heldIndex_.find(key); found != heldIndex_.end()) {
        held_.erase(found->second);
        heldIndex_.erase(found);
    }
    for (auto& [name, ids] : shelves_) {
        for (auto it = ids.begin(); it != ids.end();) {
            it->values.erase(key);
            it = it->values.empty() ? ids.erase(it) : std::next(it);
        }
    }
    inFlight_.erase(key);
    shares_.erase(key);
}

void ReadPostCache::invalidate(std::optional<std::vector<std::string>> prefixes) {
    if (!prefixes) {
        releaseTimer_.cancel();
        releaseTimer_ = {};
        lingerUntil_.clear();
        retains_.clear();
        held_.clear();
        heldIndex_.clear();
        shelves_.clear();
        inFlight_.clear();
        shares_.clear();
        return;
    }
    for (auto it = held_.begin(); it != held_.end();) {
        if (startsWithAny(it->first, *prefixes)) {
            heldIndex_.erase(it->first);
            it = held_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& [name, ids] : shelves_) {
        for (auto it = ids.begin(); it != ids.end();) {
            std::erase_if(it->values, [&](const auto& item) { return startsWithAny(item.first, *prefixes); });
            it = it->values.empty() ? ids.erase(it) : std::next(it);
        }
    }
    std::erase_if(inFlight_, [&](const auto& item) { return startsWithAny(item.first, *prefixes); });
    std::erase_if(shares_, [&](const auto& item) { return startsWithAny(item.first, *prefixes); });
}

// --- leases

bool ReadPostCache::freeLingeringShelves() {
    if (lingerUntil_.empty()) return false;
    const std::int64_t current = now();
    bool changed = false;
    for (auto it = lingerUntil_.begin(); it != lingerUntil_.end();) {
        if (it->second > current) {
            ++it;
            continue;
        }
        const auto& [name, key] = it->first;
        if (auto found = shelves_.find(name); found != shelves_.end()) {
            found->second.remove_if([&key = key](const ShelfEntry& e) { return e.key == key; });
            if (found->second.empty()) shelves_.erase(found);
        }
        it = lingerUntil_.erase(it);
        changed = true;
    }
    return changed;
}

void ReadPostCache::rescheduleReleaseTimer() {
    releaseTimer_.cancel();
    releaseTimer_ = {};
    if (lingerUntil_.empty()) return;
    std::int64_t earliest = lingerUntil_.begin()->second;
    for (const auto& [id, until] : lingerUntil_) earliest = std::min(earliest, until);
    const std::int64_t delay = std::max<std::int64_t>(0, earliest - now());
    releaseTimer_ = ui::startTimer(ui::milliseconds(delay), [this, alive = liveness_.token()] {
        if (!alive) return;
        releaseTimer_ = {};
        freeLingeringShelves();
        rescheduleReleaseTimer();
    });
}

void ReadPostCache::retain(const std::string& name, const std::string& key) {
    const bool freed = freeLingeringShelves();
    ++retains_[ShelfId{name, key}];
    const bool wasLingering = lingerUntil_.erase(ShelfId{name, key}) > 0;
    if (freed || wasLingering) rescheduleReleaseTimer();
}

void ReadPostCache::release(const std::string& name, const std::string& key) {
    const ShelfId id{name, key};
    const auto found = retains_.find(id);
    if (found == retains_.end()) return;
    if (found->second > 1) {
        --found->second;
        return;
    }
    retains_.erase(found);
    lingerUntil_[id] = now() + lingerMs;
    freeLingeringShelves();
    rescheduleReleaseTimer();
}

// --- lease

ReplayLease::ReplayLease(std::string matchId) : ReplayLease(std::move(matchId), defaultReadCache()) {}

ReplayLease::ReplayLease(std::string matchId, ReadPostCache& cache)
    : matchId_(std::move(matchId)), cache_(cache) {
    cache_.retain("/matchviewer/GetChunk", matchId_);
    cache_.retain("/matchviewer/GetEvents", matchId_);
}

void ReplayLease::release() {
    if (released_) return;
    released_ = true;
    cache_.release("/matchviewer/GetChunk", matchId_);
    cache_.release("/matchviewer/GetEvents", matchId_);
}

// --- the one client's cache

ReadPostCache& defaultReadCache() {
    return apiClient().reads();
}

void invalidateReads() {
    apiClient().invalidate();
}

void invalidateReads(std::string_view prefix) {
    apiClient().invalidate(std::vector<std::string>{std::string(prefix)});
}

void invalidateReads(std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> list;
    list.reserve(prefixes.size());
    for (auto prefix : prefixes) list.emplace_back(prefix);
    apiClient().invalidate(std::move(list));
}

void invalidateReads(const std::vector<std::string>& prefixes) {
    apiClient().invalidate(prefixes);
}

}  // namespace hv
