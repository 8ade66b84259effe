#pragma once
// A small persistent map from text keys to JSON values, kept in one file.
//
// The whole map lives in memory once loaded; reads are answered from there. A change applies to the
// map at once and then reaches the disk in the background: the file is replaced atomically (the map
// is written to a temporary file beside it, flushed to the device, then renamed over the old file),
// so a crash at any moment leaves either the old or the new file, never a torn one. Writes are
// coalesced and serialised: at most one disk write runs at a time and it carries the latest map.
//
//   auto file = std::make_shared<ui::KeyValueFile>("/home/me/.local/share/app/preferences.json");
//   co_await file->load();
//   file->setString("hv.performance.mode", "low");      // visible to getString at once
//   co_await file->flush();                             // on disk
//
// A file that is not a JSON object (corrupt, truncated by another program) is moved aside to a name
// ending in ".corrupt" and the map starts empty, so one bad file never stops the client from saving
// again; a file that exists but cannot be read at all makes `load` fail. `flushSync` writes on the
// calling thread and is meant for the moment the application quits.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/liveness.h"

namespace ui {

// The file could not be read or written.
class KeyValueFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class KeyValueFile : public std::enable_shared_from_this<KeyValueFile> {
public:
    explicit KeyValueFile(std::string path);
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    const std::string& path() const { return path_; }

    // Reads every pair into memory on a worker. The first call starts the load; every later call
    // shares it, also after it failed (a failed load is final for this object).
    Future<void> load();
    bool isLoaded() const { return loaded_; }

    // The value under `key`, or null when absent (also before the load).
    const Json* get(std::string_view key) const;
    // The text under `key`; nullopt when absent or not a text.
    std::optional<std::string> getString(std::string_view key) const;
    std::vector<std::string> keys() const;

    // Change the map at once; the future completes when a disk write that includes the change has
    // finished, and fails when that write fails. Both throw StateError before the load has finished.
    Future<void> set(std::string_view key, Json value);
    Future<void> setString(std::string_view key, std::string value) { return set(key, Json(std::move(value))); }
    Future<void> remove(std::string_view key);

    // Completes when everything changed so far is on disk (at once when nothing is pending).
    Future<void> flush();
    // Writes the current map on the calling thread when it has unsaved changes. Never throws; a
    // failure is logged.
    void flushSync();
    bool hasUnsavedChanges() const { return changeSequence_ > scheduledSequence_; }

    // Tests: runs on the writing thread after the temporary file is flushed and before it is renamed
    // over the file. Throwing from it stands for a crash at that moment.
    void setBeforeRenameForTesting(std::function<void()> hook);

private:
    struct Disk;
    void scheduleWrite();
    void startWrite();

    std::string path_;
    std::shared_ptr<Disk> disk_;
    std::optional<Future<void>> loading_;
    bool loaded_ = false;
    Json map_;
    std::int64_t changeSequence_ = 0;     // raised by every change
    std::int64_t scheduledSequence_ = 0;  // the newest change handed to a disk write
    std::int64_t persistedSequence_ = 0;  // the newest change known to be on disk
    bool writeScheduled_ = false;
    bool writing_ = false;
    std::vector<Completer<void>> waitingForNextWrite_;  // settle with the next disk write
    std::vector<Completer<void>> inFlight_;             // settle with the running disk write
    Liveness alive_;
};

}  // namespace ui
