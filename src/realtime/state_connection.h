#pragma once
// The realtime state connection, as far as the API client needs it for now: the pending
// subscription holds that every request waits for, and the season-turnover notification that drops
// every cached read. The hub connection itself (topics, reconnects, events) replaces this class.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

namespace hv {

class StateConnection {
public:
    StateConnection();

    // Completes when every hold pending at this moment has settled (at once when there is none).
    // A hold never fails.
    ui::Future<void> waitForPendingHolds();
    // Adds a hold for subscription work; it leaves the set when `work` settles or after 5 s.
    void addPendingHold(ui::Future<void> work);
    std::size_t pendingHoldCount() const { return holds_->size(); }

    ui::Remover onSeasonTurnover(std::function<void()> listener);
    // Calls every season-turnover listener.
    void announceSeasonTurnover();

private:
    struct Hold {
        ui::Completer<void> settled;
        ui::Timer timer;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Hold>>> holds_;
    ui::ChangeNotifier seasonTurnover_;
};

// The process-wide state connection, created on first use.
StateConnection& stateConnection();

}  // namespace hv
