#pragma once
// The look of a club's arena: saving it on the server and remembering it on this device, where the
// arena scenes read it before the server's arena read has answered.
//
// The remembered looks are one JSON object from team id to look, stored under "hv.arenaAppearance";
// a missing or unreadable entry counts as no looks.

#include <cstdint>
#include <optional>
#include <string>

#include "src/api/models/arena.g.h"
#include "src/config/key_value_store.h"
#include "toolkit/core/future.h"
#include "toolkit/core/json.h"
#include "toolkit/core/listenable.h"

namespace hv {

// The arena look of the arena scenes and the arena editor: the map it writes is what the server and
// the device keep.
class ArenaAppearance {
public:
    ArenaAppearance() = default;
    explicit ArenaAppearance(ui::JsonObject values) : values_(std::move(values)) {}
    static ArenaAppearance fromApi(const ApiArenaAppearance& look);
    const ui::JsonObject& toJson() const { return values_; }

private:
    ui::JsonObject values_;
};

// Raised by 1 whenever a remembered look changes; the arena scenes watch it.
ui::ValueNotifier<std::int64_t>& arenaAppearanceRevisions();

// Keeps the team's look; nothing happens when it equals the remembered one (by JSON text). A failed
// store write is ignored.
void rememberArenaAppearance(KeyValueStore& store, const std::string& teamId,
                             const ArenaAppearance& appearance);
// The remembered look of the team, or none.
std::optional<ui::JsonObject> rememberedArenaAppearance(KeyValueStore& store,
                                                        const std::string& teamId);

class ArenaAppearanceApi {
public:
    // The device's store (HvStorage::store()). A store given here must outlive every call.
    ArenaAppearanceApi();
    explicit ArenaAppearanceApi(KeyValueStore& store) : store_(&store) {}

    // "/sportcity/UpdateArenaAppearance"; after success remembers the look, then drops
    // "/sportcity/GetArena" and "/team/GetManagedTeam".
    ui::Future<void> updateArenaAppearance(std::string teamId, const ArenaAppearance& appearance) const;

private:
    KeyValueStore* store_;
};

}  // namespace hv
