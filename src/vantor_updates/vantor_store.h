#pragma once
// The update client's own small persistent state ("vantor." keys: device id, cached configuration,
// exposures, telemetry queue), kept apart from the client's storage.
//
// `VantorStore` is a write-behind cache: writes change the cache at once and mark the key dirty; one
// flush at most 750 ms after the first unsaved change writes all dirty keys in one backend call.
// Lazy values (the telemetry queue) are produced only when their key is read or flushed. At most one
// backend write runs at a time; a failed write leaves its keys dirty for the next flush.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "src/vantor_updates/vantor_support.h"
#include "toolkit/core/future.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"

namespace ui {
class KeyValueFile;
}

namespace hv {

// Entries applied in order; an entry without a value removes its key.
using VantorBatch = std::vector<std::pair<std::string, std::optional<std::string>>>;

class VantorStorage {
public:
    virtual ~VantorStorage() = default;
    // The given keys that exist and hold text.
    virtual ui::Future<std::map<std::string, std::string>> getAll(const std::set<std::string>& keys) = 0;
    virtual ui::Future<void> setAll(const VantorBatch& values) = 0;
    // Applies and persists at once on the calling thread (when the application quits); never throws.
    virtual void setAllNow(const VantorBatch& values) = 0;
};

// Over the platform preferences file shared with the client's storage.
class PreferencesVantorStorage final : public VantorStorage {
public:
    explicit PreferencesVantorStorage(std::shared_ptr<ui::KeyValueFile> file);
    ui::Future<std::map<std::string, std::string>> getAll(const std::set<std::string>& keys) override;
    ui::Future<void> setAll(const VantorBatch& values) override;
    void setAllNow(const VantorBatch& values) override;

private:
    std::shared_ptr<ui::KeyValueFile> file_;
};

class VantorStore {
public:
    using Producer = std::function<std::optional<std::string>()>;

    VantorStore(std::shared_ptr<VantorStorage> storage, VantorErrorCallback onError,
                ui::Duration writeDelay = ui::milliseconds(750));
    ~VantorStore();
    VantorStore(const VantorStore&) = delete;
    VantorStore& operator=(const VantorStore&) = delete;

    // Resolves a pending lazy value of the key, then answers from the cache.
    std::optional<std::string> read(const std::string& key);
    // Ignored once closed. Drops a pending lazy value; nullopt removes the key.
    void write(const std::string& key, std::optional<std::string> value);
    // Ignored once closed. The producer runs when the key is read or flushed.
    void writeLazy(const std::string& key, Producer producer);
    // Writes every dirty key: true when nothing was dirty or the write succeeded.
    ui::Future<bool> flush();
    // Reads the keys from the backend into the cache (at most 5 s); newer local values win.
    ui::Future<void> load(const std::vector<std::string>& keys);
    // Flushes, then refuses further writes.
    ui::Future<void> close();
    // Writes every dirty key at once on the calling thread (the application is quitting).
    void flushNow();

    bool isClosed() const { return closed_; }
    bool isDirty(const std::string& key) const;

private:
    void markDirty(const std::string& key);
    void resolveLazy(const std::string& key);
    ui::Future<bool> runFlush();

    std::shared_ptr<VantorStorage> storage_;
    VantorErrorCallback onError_;
    ui::Duration writeDelay_;
    std::map<std::string, std::string> cache_;
    std::map<std::string, Producer> lazy_;
    std::vector<std::string> dirty_;  // in order of first change
    ui::Timer timer_;
    std::optional<ui::Future<bool>> inFlight_;
    bool closed_ = false;
    ui::Liveness alive_;
};

}  // namespace hv
