#pragma once
// Remembers the last tab chosen on each page while the manager has this switched on. Stored under
// "hv.page-tab-memory" as {"enabled": flag, "tabs": {page: tab}}; it fills itself synchronously at
// creation (the storage is warm by then) and writes every change through a queue of writes whose
// failures are ignored.

#include <map>
#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "toolkit/core/future.h"

namespace hv {

class PageTabMemory {
public:
    static constexpr const char* kKey = "hv.page-tab-memory";

    explicit PageTabMemory(KeyValueStore& store);

    bool enabled() const { return enabled_; }
    const std::map<std::string, std::string>& tabs() const { return tabs_; }
    // The remembered tab of `page`, only while enabled.
    std::optional<std::string> tabOf(const std::string& page) const;

    void setEnabled(bool enabled);
    // Remembers `tab` for `page` while enabled; nothing otherwise.
    void remember(const std::string& page, const std::string& tab);

    ui::Future<void> pendingWrites() const { return writes_; }

private:
    void save();

    KeyValueStore& store_;
    bool enabled_ = false;
    std::map<std::string, std::string> tabs_;
    ui::Future<void> writes_ = ui::Future<void>::value();
};

// The process-wide memory over HvStorage::store(), created on first use.
PageTabMemory& pageTabMemory();

}  // namespace hv
