#pragma once
// The client's one persistent store of small local state: a flat map of text keys to text values
// (structured values are JSON text). Every key starts with "hv.".
//
// `HvStorage::warmUp` loads every stored pair into memory during start-up; from then on `readSync`
// answers from memory, so views and state holders can read their settings while they are built.
// `read` and `readSync` never fail: a missing key, a value that is not text, or a store that could
// not be loaded all read as "no value". `write` and `remove` change the value at once and fail their
// task when the store cannot be loaded or the value cannot be saved.
//
//   auto& store = hv::HvStorage::store();
//   std::optional<std::string> mode = store.readSync("hv.performance.mode");
//   store.write("hv.performance.mode", "low").catchError([](std::exception_ptr) {});
//
// Features that keep local state take a `KeyValueStore&` (tests pass a MemoryKeyValueStore).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace ui {
class KeyValueFile;
}

namespace hv {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual ui::Future<std::optional<std::string>> read(const std::string& key) = 0;
    virtual std::optional<std::string> readSync(const std::string& key) = 0;
    virtual ui::Future<void> write(const std::string& key, const std::string& value) = 0;
    virtual ui::Future<void> remove(const std::string& key) = 0;
    virtual ui::Future<void> warmUp() = 0;
};

// The desktop store over the platform preferences file: the load is shared by every operation and
// happens once; a failed load is final (reads give nothing, writes fail with the load's error).
class SharedPreferencesStore final : public KeyValueStore {
public:
    explicit SharedPreferencesStore(std::shared_ptr<ui::KeyValueFile> file);

    ui::Future<std::optional<std::string>> read(const std::string& key) override;
    std::optional<std::string> readSync(const std::string& key) override;
    ui::Future<void> write(const std::string& key, const std::string& value) override;
    ui::Future<void> remove(const std::string& key) override;
    ui::Future<void> warmUp() override;

    const std::shared_ptr<ui::KeyValueFile>& file() const { return file_; }

private:
    ui::Future<void> handle();

    std::shared_ptr<ui::KeyValueFile> file_;
    std::optional<ui::Future<void>> pendingLoad_;
};

// A store that lives in memory only, with change callbacks per key: the store of state that must end
// with the process (the pending password recovery) and the store of tests (loaded at once, with
// failures that tests can switch on).
class MemoryKeyValueStore : public KeyValueStore {
public:
    explicit MemoryKeyValueStore(std::map<std::string, std::string> initial = {}) : values(std::move(initial)) {}

    ui::Future<std::optional<std::string>> read(const std::string& key) override;
    std::optional<std::string> readSync(const std::string& key) override;
    ui::Future<void> write(const std::string& key, const std::string& value) override;
    ui::Future<void> remove(const std::string& key) override;
    ui::Future<void> warmUp() override { return ui::Future<void>::value(); }

    // Calls the listener after every change of the key's value (a write of the same text and the
    // removal of a missing key change nothing). A listener removed during a notice is skipped.
    [[nodiscard]] ui::Remover watch(const std::string& key, std::function<void()> listener);
    // Calls the callback after every write and removal of the key, also when nothing changed. The
    // callbacks run over a copy of the key's set, in the order they were added; the remover drops the
    // key's set when it empties.
    [[nodiscard]] ui::Remover listen(const std::string& key, std::function<void()> callback);
    bool hasListeners(const std::string& key) const;

    std::map<std::string, std::string> values;
    // While set, writes and removals fail (after nothing was changed).
    bool failWrites = false;
    int writeCount = 0;

private:
    struct Watcher {
        std::string key;
        std::function<void()> listener;
        bool removed = false;
    };
    struct Listeners {
        std::map<std::string, std::vector<std::pair<int, std::function<void()>>>> byKey;
        int nextId = 0;
    };
    void changed(const std::string& key);
    void touched(const std::string& key);
    // Shared with the removers, which may outlive the store.
    std::shared_ptr<std::vector<std::shared_ptr<Watcher>>> watchers_ =
        std::make_shared<std::vector<std::shared_ptr<Watcher>>>();
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

// Creates the desktop store over the platform preferences file.
std::unique_ptr<KeyValueStore> createKeyValueStore();

struct HvStorage {
    // The process-wide store, created on first use and never replaced.
    static KeyValueStore& store();
    // Creates the store when needed and loads it.
    static ui::Future<void> warmUp();
};

}  // namespace hv
