#pragma once
// Remembers, while the manager has it switched on, the sub-tab last chosen on each screen, so that the
// screen reopens on it. Kept per screen name and route parameter ("Roster:sub"). Stored under
// "hv.page-tab-memory" as {"enabled": flag, "tabs": {"Screen:param": tab}}; it fills itself
// synchronously at creation (the storage is warm by then) and writes every change through a queue of
// writes whose failures are ignored. Listeners hear when the switch changes.
//
//   auto tab = PageTabMemory::instance().remembered("Roster", "sub", {"overview", "stats"});
//   PageTabMemory::instance().remember("Roster", "sub", "stats");

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/config/key_value_store.h"
#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

class PageTabMemory : public ui::ChangeNotifier {
public:
    static constexpr const char* kKey = "hv.page-tab-memory";

    explicit PageTabMemory(KeyValueStore& store);

    // The process-wide memory over HvStorage::store(), created on first use.
    static PageTabMemory& instance();

    bool enabled() const { return enabled_; }
    const std::map<std::string, std::string>& tabs() const { return tabs_; }

    // The remembered tab while enabled and still one of `allowed`; none otherwise.
    std::optional<std::string> remembered(std::string_view screen, std::string_view parameter,
                                          const std::vector<std::string>& allowed) const;
    // Remembers `tab` while enabled (and stores it when it changed); nothing otherwise.
    void remember(std::string_view screen, std::string_view parameter, const std::string& tab);
    // Switching off forgets every tab.
    void setEnabled(bool enabled);

    ui::Future<void> pendingWrites() const { return writes_; }

private:
    void persist();

    KeyValueStore& store_;
    bool enabled_ = false;
    std::map<std::string, std::string> tabs_;
    ui::Future<void> writes_ = ui::Future<void>::value();
};

}  // namespace hv
