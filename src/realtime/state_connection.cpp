#include "src/realtime/state_connection.h"

#include <algorithm>

namespace hv {

namespace {
constexpr ui::Duration holdAtMost = ui::seconds(5);
}

StateConnection::StateConnection() : holds_(std::make_shared<std::vector<std::shared_ptr<Hold>>>()) {}

ui::Future<void> StateConnection::waitForPendingHolds() {
    if (holds_->empty()) return ui::Future<void>::value();
    std::vector<ui::Future<void>> pending;
    pending.reserve(holds_->size());
    for (const auto& hold : *holds_) pending.push_back(hold->settled.future());
    return ui::waitAll(std::move(pending));
}

void StateConnection::addPendingHold(ui::Future<void> work) {
    auto hold = std::make_shared<Hold>();
    holds_->push_back(hold);
    std::weak_ptr<std::vector<std::shared_ptr<Hold>>> weakHolds = holds_;
    std::weak_ptr<Hold> weakHold = hold;
    auto settle = [weakHolds, weakHold] {
        auto hold = weakHold.lock();
        if (!hold || hold->settled.isCompleted()) return;
        hold->timer.cancel();
        if (auto holds = weakHolds.lock()) std::erase(*holds, hold);
        hold->settled.complete();
    };
    hold->timer = ui::startTimer(holdAtMost, settle);
    work.onComplete([settle](const ui::Future<void>& done) {
        done.ignore();
        settle();
    });
}

ui::Remover StateConnection::onSeasonTurnover(std::function<void()> listener) {
    return seasonTurnover_.addListener(std::move(listener));
}

void StateConnection::announceSeasonTurnover() {
    seasonTurnover_.notifyListeners();
}

StateConnection& stateConnection() {
    static auto* connection = new StateConnection();  // lives for the whole run
    return *connection;
}

}  // namespace hv
