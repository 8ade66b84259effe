#pragma once
// The string key-value store of the client's small local state (preferences, markers of notices
// already shown, layout memories). Keys start with "hv."; structured values are JSON text.
//
//   auto told = co_await HvStorage::store().read("hv.team-registration-league-start-told");
//   HvStorage::store().write("hv.team-registration-league-start-told", teamId).ignore();

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The stored text, or none when the key has no value; never fails.
    virtual ui::Future<std::optional<std::string>> read(std::string key) = 0;
    // The stored text when the store is loaded; none before that and on any failure.
    virtual std::optional<std::string> readSync(std::string_view key) const = 0;
    // Completes when the text is stored; a failure arrives as the task's error.
    virtual ui::Future<void> write(std::string key, std::string value) = 0;
    virtual ui::Future<void> remove(std::string key) = 0;
    virtual ui::Future<void> warmUp() = 0;
};

// A store in memory, loaded from the start; it can tell listeners when one key's value changes.
class MemoryKeyValueStore : public KeyValueStore {
public:
    ui::Future<std::optional<std::string>> read(std::string key) override;
    std::optional<std::string> readSync(std::string_view key) const override;
    ui::Future<void> write(std::string key, std::string value) override;
    ui::Future<void> remove(std::string key) override;
    ui::Future<void> warmUp() override;

    // Calls the listener after every change of the key's value (not when a write stores the same text).
    ui::Remover watch(std::string key, std::function<void()> listener);

private:
    void changed(const std::string& key);

    std::map<std::string, std::string, std::less<>> values_;
    using Watchers = std::multimap<std::string, std::shared_ptr<std::function<void()>>>;
    // Shared with the removers, which may outlive the store.
    std::shared_ptr<Watchers> watchers_ = std::make_shared<Watchers>();
};

// The client's one persistent store, created on first use. Until the file-backed store lands it is a
// store in memory, so values last for the run.
struct HvStorage {
    static KeyValueStore& store();
};

}  // namespace hv
