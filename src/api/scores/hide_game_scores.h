#pragma once
// Score protection: while it is on, the views that show match results hide the scores, for managers
// who follow their games later. The switch is kept per signed-in user in the match-results store under
// "hv.hide-game-scores." and the user id ("true" or "false"); nothing is sent to the server.
//
//   bool hidden = ref().watch(hideGameScoresProvider);
//   ref().read(hideGameScoresProvider.notifier())->setEnabled(false);

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "toolkit/core/future.h"
#include "toolkit/state/providers.h"

namespace hv {

// The store key of a user's switch.
std::string hideGameScoresKey(const std::string& userId);

class HideGameScores : public ui::Notifier<bool> {
public:
    // True (hidden) without a user, and for a user unless the stored text is exactly "false". An
    // in-memory store is watched: a change of the key made by someone else while none of this
    // notifier's writes is pending sets the state from the store.
    bool build() override;

    // Switches protection on or off at once and stores the choice; writes reach the store one after
    // another in the order made. A failed write is logged and the state keeps the chosen value. Does
    // nothing without a user or when the value is the current one.
    void setEnabled(bool value);

private:
    std::optional<std::string> userId_;
    std::shared_ptr<KeyValueStore> store_;
    // Shared with the writes in flight, which outlive rebuilds and the notifier itself.
    std::shared_ptr<std::map<std::string, int>> pendingWrites_ =
        std::make_shared<std::map<std::string, int>>();
    ui::Future<void> writeChain_ = ui::Future<void>::value();
};

inline const ui::NotifierProvider<HideGameScores> hideGameScoresProvider{{.name = "hideGameScoresProvider"}};

}  // namespace hv
