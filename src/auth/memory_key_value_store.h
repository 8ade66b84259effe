#pragma once
// A string key-value store that lives in memory only, with change callbacks per key. It is not the
// application's persistent storage: what it holds ends with the process (the pending password
// recovery is kept here on purpose).
//
//   MemoryKeyValueStore store;
//   ui::Remover stop = store.listen("hv.auth.pendingRecovery", [] { /* read it again */ });
//   store.write("hv.auth.pendingRecovery", text);   // the key's callbacks run after the change

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

class MemoryKeyValueStore {
public:
    explicit MemoryKeyValueStore(std::map<std::string, std::string> initial = {});

    std::optional<std::string> read(const std::string& key) const;
    // Sets the value, then runs the key's callbacks (also when the value did not change).
    ui::Future<void> write(const std::string& key, std::string value);
    // Removes the key, then runs the key's callbacks (also when it held nothing).
    ui::Future<void> remove(const std::string& key);
    // Adds a callback for one key; the remover takes it out again (and drops the key's set when it
    // empties). Callbacks run over a copy of the set, in the order they were added.
    ui::Remover listen(const std::string& key, std::function<void()> callback);

    bool hasListeners(const std::string& key) const;

private:
    // Shared with the removers, which may be called after the store is gone.
    struct Listeners {
        std::map<std::string, std::vector<std::pair<int, std::function<void()>>>> byKey;
        int nextId = 0;
    };
    void notify(const std::string& key);

    std::map<std::string, std::string> values_;
    std::shared_ptr<Listeners> listeners_ = std::make_shared<Listeners>();
};

}  // namespace hv
