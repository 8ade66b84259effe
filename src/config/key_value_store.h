#pragma once
// The string key-value store: small local values (preferences, flags, the score protection switch)
// under "hv." keys. Structured values are stored as JSON text.
//
// For now only the in-memory store exists; the persistent store of the start-up services replaces it
// behind this interface.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"

namespace hv {

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    // The stored text, or none when the key has no value. Never fails.
    virtual std::optional<std::string> read(std::string_view key) const = 0;
    // Completes when the text is stored; a failure arrives as the future's error.
    virtual ui::Future<void> write(std::string key, std::string text) = 0;
};

// A store in memory that tells listeners of a key when its value changes.
class MemoryKeyValueStore : public KeyValueStore {
public:
    std::optional<std::string> read(std::string_view key) const override;
    ui::Future<void> write(std::string key, std::string text) override;

    // Calls `listener` after every change of the key's value; the remover ends the watch (and the key's
    // listener set when it was the last).
    ui::Remover watch(const std::string& key, std::function<void()> listener);
    std::size_t watchedKeyCount() const { return listeners_.size(); }

private:
    std::map<std::string, std::string, std::less<>> values_;
    std::map<std::string, std::map<int, std::function<void()>>> listeners_;
    int nextListener_ = 0;
    ui::Liveness liveness_;
};

}  // namespace hv
