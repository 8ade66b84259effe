#include "src/api/arena_appearance_api.h"

#include "src/api/api_client.h"
#include "src/api/endpoint_writes.h"
#include "src/api/read_cache.h"

namespace hv {

namespace {

constexpr std::string_view storeKey = "hv.arenaAppearance";

ui::JsonObject rememberedLooks(KeyValueStore& store) {
    const std::optional<std::string> text = store.readSync(std::string(storeKey));
    if (!text || text->empty()) return {};
    try {
        ui::Json parsed = ui::Json::parse(*text);
        if (parsed.isObject()) return parsed.asObject();
    } catch (const ui::JsonFormatError&) {
    }
    return {};
}

}  // namespace

ArenaAppearance ArenaAppearance::fromApi(const ApiArenaAppearance& look) {
    return ArenaAppearance(look.toJson().asObject());
}

ui::ValueNotifier<std::int64_t>& arenaAppearanceRevisions() {
    static auto* revision = new ui::ValueNotifier<std::int64_t>(0);  // lives for the whole run
    return *revision;
}

void rememberArenaAppearance(KeyValueStore& store, const std::string& teamId,
                             const ArenaAppearance& appearance) {
    ui::JsonObject looks = rememberedLooks(store);
    const ui::Json look(appearance.toJson());
    if (const ui::Json* remembered = looks.find(teamId);
        remembered != nullptr && remembered->dump() == look.dump()) {
        return;
    }
    looks.set(teamId, look);
    store.write(std::string(storeKey), ui::Json(std::move(looks)).dump()).catchError([](std::exception_ptr) {
    });
    arenaAppearanceRevisions().setValue(arenaAppearanceRevisions().value() + 1);
}

std::optional<ui::JsonObject> rememberedArenaAppearance(KeyValueStore& store,
                                                        const std::string& teamId) {
    const ui::JsonObject looks = rememberedLooks(store);
    const ui::Json* look = looks.find(teamId);
    if (look == nullptr || !look->isObject()) return std::nullopt;
    return look->asObject();
}

ArenaAppearanceApi::ArenaAppearanceApi() : store_(&HvStorage::store()) {}

ui::Future<void> ArenaAppearanceApi::updateArenaAppearance(std::string teamId,
                                                           const ArenaAppearance& appearance) const {
    ui::Future<void> post =
        apiPost<void>("/sportcity/UpdateArenaAppearance",
                      {.body = bodyOf({{"teamId", teamId}, {"appearance", appearance.toJson()}})});
    return afterWrite(post, [store = store_, teamId, appearance] {
        rememberArenaAppearance(*store, teamId, appearance);
        invalidateReads({"/sportcity/GetArena", "/team/GetManagedTeam"});
    });
}

}  // namespace hv
