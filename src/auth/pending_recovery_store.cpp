#include "src/auth/pending_recovery_store.h"

#include "toolkit/core/json.h"
#include "toolkit/core/uri_component.h"

namespace hv {

PendingRecoveryStore::PendingRecoveryStore(std::shared_ptr<MemoryKeyValueStore> store)
    : store_(std::move(store)) {}

std::optional<PendingRecovery> PendingRecoveryStore::load() {
    const std::optional<std::string> text = store_->readSync(kKey);
    if (!text) return std::nullopt;
    try {
        const ui::Json value = ui::Json::parse(*text);
        const ui::Json& flowId = value["flowId"];
        const ui::Json& cooldownUntil = value["cooldownUntil"];
        if (value.isObject() && flowId.isString() && cooldownUntil.isInt()) {
            const std::string& id = flowId.asString();
            // The id must come back unchanged through the link reader, as a link would carry it.
            if (!id.empty() && RecoveryLink::parse("?flow=" + ui::encodeUriComponent(id)).flowId == id) {
                return PendingRecovery{.flowId = id, .cooldownUntil = cooldownUntil.asInt()};
            }
        }
    } catch (...) {
        // Unreadable: removed below.
    }
    clear().ignore();
    return std::nullopt;
}

ui::Future<void> PendingRecoveryStore::save(const PendingRecovery& pending) {
    const ui::Json value =
        ui::Json::object({{"flowId", pending.flowId}, {"cooldownUntil", pending.cooldownUntil}});
    return store_->write(kKey, value.dump()).catchError([](std::exception_ptr) {});
}

ui::Future<void> PendingRecoveryStore::clear() {
    return store_->remove(kKey).catchError([](std::exception_ptr) {});
}

const ui::Provider<std::shared_ptr<PendingRecoveryStore>> pendingRecoveryStoreProvider{
    [](ui::Ref&) {
        static const auto memory = std::make_shared<MemoryKeyValueStore>();  // lives for the whole run
        return std::make_shared<PendingRecoveryStore>(memory);
    },
    {.name = "pendingRecoveryStoreProvider"}};

}  // namespace hv
