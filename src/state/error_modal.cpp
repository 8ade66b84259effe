#include "src/state/error_modal.h"

#include "src/i18n/translate.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/scheduler.h"

namespace hv {

namespace {
// Repeats of the same title and message within this time are shown once.
constexpr std::int64_t kRepeatWindowMs = 1200;
}  // namespace

ErrorModalService::ErrorModalService(std::function<std::int64_t()> clock)
    : clock_(clock ? std::move(clock) : std::function<std::int64_t()>([] { return ui::nowMs(); })),
      listeners_(std::make_shared<std::vector<std::shared_ptr<Entry>>>()) {}

void ErrorModalService::show(const UserFacingError& error) {
    const std::string key = error.titleText() + "\n" + error.message();
    const std::int64_t now = clock_();
    if (key == lastKey_ && now - lastShownAtMs_ < kRepeatWindowMs) return;
    lastKey_ = key;
    lastShownAtMs_ = now;
    if (listeners_->empty()) {
        pending_ = error;
        return;
    }
    const auto copy = *listeners_;
    for (const auto& entry : copy) {
        if (entry->removed) continue;
        ui::runGuarded("while showing an error", [&] { entry->callback(error); });
    }
}

void ErrorModalService::showError(const std::string& message, const ErrorModalExtras& extras) {
    UserFacingError error;
    error.rawTitle = extras.title ? *extras.title : translate("shared.somethingWentWrong");
    error.rawMessage = message;
    error.rows = extras.rows;
    error.developerData = extras.developerData;
    show(error);
}

void ErrorModalService::showApiError(const std::exception_ptr& error, const UserFacingErrorOptions& options) {
    if (hasApiErrorCode(error, "ManagerNameRequired")) return;
    show(toUserFacingError(error, options));
}

ui::Remover ErrorModalService::listen(Listener listener) {
    auto entry = std::make_shared<Entry>(Entry{std::move(listener)});
    listeners_->push_back(entry);
    if (pending_) {
        const UserFacingError kept = std::move(*pending_);
        pending_.reset();
        ui::runGuarded("while showing an error", [&] { entry->callback(kept); });
    }
    return [weak = std::weak_ptr(listeners_), entry] {
        entry->removed = true;
        if (auto listeners = weak.lock()) std::erase(*listeners, entry);
    };
}

ErrorModalService& errorModalService() {
    static auto* service = new ErrorModalService();
    return *service;
}

const ui::Provider<std::shared_ptr<ErrorModalService>> errorModalServiceProvider{
    [](ui::Ref&) {
        return std::shared_ptr<ErrorModalService>(&errorModalService(), [](ErrorModalService*) {});
    },
    {.name = "errorModalServiceProvider"}};

void reportError(const std::exception_ptr& error, const UserFacingErrorOptions& options) {
    errorModalService().showApiError(error, options);
}

void showErrorModal(const std::string& message, const ErrorModalExtras& extras) {
    errorModalService().showError(message, extras);
}

ErrorModalState ErrorModalNotifier::build() {
    const std::shared_ptr<ErrorModalService> service = ref().watch(errorModalServiceProvider);
    handedDuringBuild_.reset();
    building_ = true;
    ui::Remover remove = service->listen([weak = weak_from_this(), this](const UserFacingError& error) {
        if (weak.expired()) return;
        received(error);
    });
    building_ = false;
    ref().onDispose([remove = std::move(remove), service] { remove(); });
    ErrorModalState initial;
    initial.current = std::exchange(handedDuringBuild_, std::nullopt);
    return initial;
}

void ErrorModalNotifier::received(const UserFacingError& error) {
    if (building_) {
        handedDuringBuild_ = error;
        return;
    }
    if (!mounted()) return;
    ErrorModalState next = state();
    if (!next.current) {
        next.current = error;
    } else {
        next.queue.push_back(error);
    }
    setState(std::move(next));
}

void ErrorModalNotifier::dismissCurrent() {
    ErrorModalState next;
    const ErrorModalState& now = state();
    if (!now.queue.empty()) {
        next.current = now.queue.front();
        next.queue.assign(now.queue.begin() + 1, now.queue.end());
    }
    setState(std::move(next));
}

const ui::NotifierProvider<ErrorModalNotifier> errorModalProvider{{.name = "errorModalProvider"}};

}  // namespace hv
