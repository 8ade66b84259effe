#pragma once
// The read cache: reads of the game API that may be shared while in flight and held afterwards.
//
// A read is keyed by its path alone when it has no body, else by the path, "|" and the body's JSON
// text with its keys in their own order (so {a, b} and {b, a} are two keys). For one read the cache
// answers from a value it still holds, joins the identical request already in flight, or sends a new
// request (optionally retrying once, 750 ms after a transient failure). It holds a decoded value only
// when the caller says until when (holdUntil), at most 200 outside the match-viewer shelves; a caller
// asking for another result type than the held one decodes the held reply for itself (a shelf keeps no
// reply: such a caller reads on as if nothing were held). Writes and realtime events drop reads by key
// prefix (invalidateReads). A failure is never held.

#include <any>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "src/api/api_client.h"
#include "src/api/errors.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/future.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/json.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"

namespace hv {

// Where a read files its held value instead of the general store: the read's path and a match id.
// At most `maxKeys` ids per name are kept (3 wherever a shelf is made).
struct HoldShelf {
    std::string name{};
    std::string key{};
    int maxKeys = 3;
};

// A read's decoder. Two readers of one request in flight share one decoded result only when they
// hold their results and decode with the identical function: a plain function, or a lambda without
// captures (one per lambda type). A decoder with state is never shared.
template <class T>
class ReadDecoder {
public:
    ReadDecoder() = default;
    ReadDecoder(T (*function)(const ui::Json&))
        : function_(function), identity_(reinterpret_cast<const void*>(function)) {}
    template <class F, std::enable_if_t<std::is_invocable_r_v<T, F&, const ui::Json&> &&
                                            !std::is_same_v<std::decay_t<F>, ReadDecoder>,
                                        int> = 0>
    ReadDecoder(F function) {
        if constexpr (std::is_convertible_v<F, T (*)(const ui::Json&)>) {
            auto* pointer = static_cast<T (*)(const ui::Json&)>(function);
            function_ = pointer;
            identity_ = reinterpret_cast<const void*>(pointer);
        } else {
            function_ = std::move(function);
            if constexpr (std::is_empty_v<F>) identity_ = typeTag<F>();
        }
    }

    explicit operator bool() const { return static_cast<bool>(function_); }
    T operator()(const ui::Json& value) const { return function_(value); }
    const void* identity() const { return identity_; }

private:
    template <class F>
    static const void* typeTag() {
        static const char tag = 0;
        return &tag;
    }
    std::function<T(const ui::Json&)> function_;
    const void* identity_ = nullptr;
};

template <class T = ui::Json>
struct ReadOptions {
    ReadDecoder<T> decode{};
    // Drop everything cached for the key (held value, shelf entry, shared request), then send.
    bool force = false;
    // Epoch milliseconds until which the decoded value may answer later reads, or none to hold nothing.
    std::function<std::optional<std::int64_t>(const T&)> holdUntil{};
    // One more try 750 ms after a transient failure, while the request is still the key's.
    bool retryTransient = false;
    std::optional<HoldShelf> shelf{};
    // The request's own time-out instead of the client's 12 s.
    std::optional<ui::Duration> timeout{};
};

// The key of a read.
std::string readCacheKey(std::string_view path, const ui::Json& body);

// Runs send; after a transient failure (isTransientFailure) with stillCurrent answering yes, waits
// 750 ms and, when stillCurrent still answers yes, runs send once more and lets its outcome stand.
// Every other failure passes at once.
template <class T>
ui::Future<T> retryTransientOnce(std::function<ui::Future<T>()> send, std::function<bool()> stillCurrent) {
    std::exception_ptr first;
    ui::Future<T> attempt = send();
    try {
        co_return co_await attempt;
    } catch (...) {
        first = std::current_exception();
    }
    if (!isTransientFailure(first) || !stillCurrent()) std::rethrow_exception(first);
    ui::Future<void> pause = ui::delayed(ui::milliseconds(750));
    co_await pause;
    if (!stillCurrent()) std::rethrow_exception(first);
    ui::Future<T> retry = send();
    co_return co_await retry;
}

class ReadPostCache {
public:
    explicit ReadPostCache(ApiClient& client);
    ~ReadPostCache();
    ReadPostCache(const ReadPostCache&) = delete;
    ReadPostCache& operator=(const ReadPostCache&) = delete;

    template <class T = ui::Json>
    ui::Future<T> read(std::string path, ui::Json body = nullptr, ReadOptions<T> options = {});

    // Without prefixes: everything, retain counts and linger times included. With prefixes: every
    // held value, shelf entry and shared request whose key starts with one of them; a request in flight
    // keeps running for its callers but its value is not held.
    void invalidate(std::optional<std::vector<std::string>> prefixes);
    void invalidate(std::string_view prefix) { invalidate(std::vector<std::string>{std::string(prefix)}); }

    // One more (one fewer) lease on the shelf (name, key). A shelf whose last lease was released keeps
    // its values for 30 s more, then a timer frees it.
    void retain(const std::string& name, const std::string& key);
    void release(const std::string& name, const std::string& key);

    // What the cache holds (for tests and diagnostics).
    std::size_t heldCount() const { return heldIndex_.size(); }
    bool isHeld(const std::string& key) const { return heldIndex_.count(key) != 0; }
    bool isInFlight(const std::string& key) const { return inFlight_.count(key) != 0; }
    std::size_t shelfValueCount(const std::string& name, const std::string& key) const;
    std::vector<std::string> shelfKeys(const std::string& name) const;

private:
    struct Held {
        std::any value;
        // The reply it was decoded from, so that a caller asking for another result type decodes its own
        // result from it. Shelves keep none: their values are large, and each shelf serves one reader.
        std::optional<ui::Json> raw;
        std::int64_t until = 0;
    };
    struct ShelfEntry {
        std::string key;
        std::unordered_map<std::string, Held> values;
    };
    struct Share {
        const void* decodeIdentity = nullptr;
        ui::Future<ui::Json> request;
        const std::type_info* type = nullptr;
        std::any decoded;  // ui::Future<T>
    };
    using ShelfId = std::pair<std::string, std::string>;

    std::int64_t now() const;
    RequestActivity& activity() const;
    bool freeLingeringShelves();
    void rescheduleReleaseTimer();
    void dropKey(const std::string& key);
    const Held* findHeld(const std::string& key, const HoldShelf* shelf);
    const ui::Future<ui::Json>* findInFlight(const std::string& key) const;
    const Share* findShare(const std::string& key) const;
    ui::Future<ui::Json> startRequest(const std::string& key, std::string path, ui::Json body,
                                      std::optional<ui::Duration> timeout, bool retryTransient);
    // Settlement: the share goes; the key stops being in flight when `request` is still its request.
    void dropShare(const std::string& key, const ui::Future<ui::Json>& request);
    bool finishInFlight(const std::string& key, const ui::Future<ui::Json>& request);
    void hold(const std::string& key, std::any value, const ui::Json& raw, std::int64_t until,
              const std::optional<HoldShelf>& shelf);
    void fileOnShelf(const HoldShelf& shelf, const std::string& key, Held held);

    template <class T>
    static T decodeRead(const ui::Json& value, const ReadDecoder<T>& decode) {
        if (decode) return decode(value);
        return decodeApiResponse<T>(value, {});
    }

    ApiClient& client_;
    // held values outside shelves, oldest insertion first
    std::list<std::pair<std::string, Held>> held_;
    std::unordered_map<std::string, std::list<std::pair<std::string, Held>>::iterator> heldIndex_;
    std::unordered_map<std::string, ui::Future<ui::Json>> inFlight_;
    // shelf name -> ids, least recently used first
    std::unordered_map<std::string, std::list<ShelfEntry>> shelves_;
    std::map<ShelfId, int> retains_;
    std::map<ShelfId, std::int64_t> lingerUntil_;
    std::unordered_map<std::string, Share> shares_;
    ui::Timer releaseTimer_;
    ui::Liveness liveness_;
};

// Keeps the match-viewer shelves of one match alive while a replay or viewer is open.
class ReplayLease {
public:
    explicit ReplayLease(std::string matchId);
    ReplayLease(std::string matchId, ReadPostCache& cache);
    ReplayLease(const ReplayLease&) = delete;
    ReplayLease& operator=(const ReplayLease&) = delete;

    // Releases both shelves once; later calls do nothing.
    void release();
    bool released() const { return released_; }
    const std::string& matchId() const { return matchId_; }

private:
    std::string matchId_;
    ReadPostCache& cache_;
    bool released_ = false;
};

// The cache of the one client.
ReadPostCache& defaultReadCache();

// The cached and shared read path of the one client.
template <class T = ui::Json>
ui::Future<T> readPost(std::string path, ui::Json body = nullptr, ReadOptions<T> options = {}) {
    return defaultReadCache().read<T>(std::move(path), std::move(body), std::move(options));
}

// Drops cached reads of the one client: everything (and then tells its reads-invalidated listeners),
// or the reads under one prefix or under any of several.
void invalidateReads();
void invalidateReads(std::string_view prefix);
void invalidateReads(std::initializer_list<std::string_view> prefixes);
void invalidateReads(const std::vector<std::string>& prefixes);

// --- template definitions

template <class T>
ui::Future<T> ReadPostCache::read(std::string path, ui::Json body, ReadOptions<T> options) {
    static_assert(!std::is_void_v<T>, "a read has a result");
    std::string key;
    try {
        key = readCacheKey(path, body);  // fails for a body that cannot be written as JSON (a NaN)
    } catch (...) {
        return ui::Future<T>::error(std::current_exception());
    }
    if (freeLingeringShelves()) rescheduleReleaseTimer();

    if (options.force) {
        dropKey(key);
    } else {
        const Held* held = findHeld(key, options.shelf ? &*options.shelf : nullptr);
        if (held != nullptr && held->until > now()) {
            if (const T* value = std::any_cast<T>(&held->value)) return ui::Future<T>::value(*value);
            // Held for a caller of another result type: this caller gets its own decoding of the same
            // reply, or, where the reply is not kept, reads on as if nothing were held.
            if (held->raw) {
                try {
                    return ui::Future<T>::value(decodeRead<T>(*held->raw, options.decode));
                } catch (...) {
                    return ui::Future<T>::error(std::current_exception());
                }
            }
        }
        if (const ui::Future<ui::Json>* flight = findInFlight(key)) {
            if (options.holdUntil && options.decode && options.decode.identity() != nullptr) {
                const Share* share = findShare(key);
                if (share != nullptr && share->request == *flight &&
                    share->decodeIdentity == options.decode.identity() && *share->type == typeid(T)) {
                    return activity().track(std::any_cast<ui::Future<T>>(share->decoded));
                }
            }
            return activity().track(flight->then([decode = std::move(options.decode)](const ui::Json& value) {
                return decodeRead<T>(value, decode);
            }));
        }
    }

    ui::Future<ui::Json> request =
        startRequest(key, std::move(path), std::move(body), options.timeout, options.retryTransient);
    ui::Future<T> decoded = request.then(
        [decode = options.decode](const ui::Json& value) { return decodeRead<T>(value, decode); });
    if (options.holdUntil && options.decode) {
        shares_[key] = Share{options.decode.identity(), request, &typeid(T), std::any(decoded)};
    }
    decoded.onComplete([this, alive = liveness_.token(), key, request,
                        holdUntil = std::move(options.holdUntil),
                        shelf = std::move(options.shelf)](const ui::Future<T>& done) {
        if (!alive) return;
        dropShare(key, request);
        if (done.hasError()) {
            finishInFlight(key, request);
            return;
        }
        if (!finishInFlight(key, request) || !holdUntil) return;
        T value = done.get();
        std::optional<std::int64_t> until;
        try {
            until = holdUntil(value);
        } catch (...) {
            ui::debugLog("[read] the hold time of " + key.substr(0, key.find('|')) +
                         " could not be computed: " + ui::describeException(std::current_exception()));
            return;
        }
        if (!until || *until <= now()) return;
        hold(key, std::any(std::move(value)), request.get(), *until, shelf);
    });
    return decoded;
}

}  // namespace hv
