#include "src/api/scores/hide_game_scores.h"

#include "src/state/match_results.h"
#include "toolkit/core/debug_log.h"
#include "toolkit/core/guard.h"

namespace hv {

std::string hideGameScoresKey(const std::string& userId) {
    return "hv.hide-game-scores." + userId;
}

bool HideGameScores::build() {
    userId_ = ref().watch(matchResultUserProvider);
    store_ = ref().watch(matchResultsStoreProvider);
    if (!userId_) return true;
    const std::string key = hideGameScoresKey(*userId_);
    if (auto* memory = dynamic_cast<MemoryKeyValueStore*>(store_.get())) {
        std::weak_ptr<NotifierBase> weak = weak_from_this();
        std::weak_ptr<KeyValueStore> store = store_;
        ui::Remover unwatch = memory->watch(key, [weak, store, key, pending = pendingWrites_] {
            auto self = std::static_pointer_cast<HideGameScores>(weak.lock());
            auto current = store.lock();
            if (!self || !current || !self->mounted() || pending->count(key) != 0) return;
            self->setState(current->readSync(key) != "false");
        });
        ref().onDispose(std::move(unwatch));
    }
    return store_->readSync(key) != "false";
}

void HideGameScores::setEnabled(bool value) {
    if (!userId_ || !store_ || value == state()) return;
    setState(value);
    const std::string key = hideGameScoresKey(*userId_);
    ++(*pendingWrites_)[key];
    writeChain_ =
        writeChain_.then([store = store_, key, value] { return store->write(key, value ? "true" : "false"); })
            .catchError([](std::exception_ptr error) {
                ui::debugLog("Could not persist score protection: " + ui::describeException(error));
            })
            .whenComplete([pending = pendingWrites_, key] {
                const auto found = pending->find(key);
                if (found != pending->end() && --found->second <= 0) pending->erase(found);
            });
}

}  // namespace hv
