#pragma once
// The channel to the one global error modal. Failures are shown through `reportError` (any thrown
// value) or `showErrorModal` (a message the caller already has); the same title and message raised
// again within 1.2 s are shown once (two failed reads of one screen), and an error raised before the
// modal exists waits until it registers (only the latest one). `errorModalProvider` turns the
// deliveries into a queue that the modal shows one at a time.
//
//   reportError(error, {.context = "market"});
//   showErrorModal(translate("team.teamNotFoundMessage"), {.title = translate("team.teamNotFound")});
//   auto state = ref().watch(errorModalProvider);   // state.current, then dismissCurrent()

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/state/user_facing_error.h"
#include "toolkit/core/listenable.h"
#include "toolkit/state/notifier.h"
#include "toolkit/state/provider.h"

namespace hv {

struct ErrorModalExtras {
    std::optional<std::string> title{};
    std::optional<std::vector<ErrorDetailRow>> rows{};
    std::optional<ui::Json> developerData{};
};

class ErrorModalService {
public:
    using Listener = std::function<void(const UserFacingError&)>;

    // `clock` gives the time in milliseconds since the epoch; the scheduler's clock by default.
    explicit ErrorModalService(std::function<std::int64_t()> clock = {});

    // Delivers an error to every listener, or keeps it until one registers.
    void show(const UserFacingError& error);
    // A message the caller already has; the title defaults to "shared.somethingWentWrong".
    void showError(const std::string& message, const ErrorModalExtras& extras = {});
    // Any thrown value, except "ManagerNameRequired" (the session asks for a manager name instead).
    void showApiError(const std::exception_ptr& error, const UserFacingErrorOptions& options = {});
    // Adds a listener; a kept error is handed to it at once.
    [[nodiscard]] ui::Remover listen(Listener listener);

private:
    struct Entry {
        Listener callback;
        bool removed = false;
    };
    std::function<std::int64_t()> clock_;
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> listeners_;
    std::optional<UserFacingError> pending_;
    std::string lastKey_;
    std::int64_t lastShownAtMs_ = 0;
};

// The process-wide service.
ErrorModalService& errorModalService();
extern const ui::Provider<std::shared_ptr<ErrorModalService>> errorModalServiceProvider;

void reportError(const std::exception_ptr& error, const UserFacingErrorOptions& options = {});
void showErrorModal(const std::string& message, const ErrorModalExtras& extras = {});

struct ErrorModalState {
    std::optional<UserFacingError> current{};
    std::vector<UserFacingError> queue{};  // waiting behind `current`, oldest first
};

class ErrorModalNotifier final : public ui::Notifier<ErrorModalState> {
public:
    ErrorModalState build() override;
    // The manager closed the modal: the next waiting error, or none.
    void dismissCurrent();

private:
    void received(const UserFacingError& error);
    bool building_ = false;
    std::optional<UserFacingError> handedDuringBuild_;
};

extern const ui::NotifierProvider<ErrorModalNotifier> errorModalProvider;

}  // namespace hv
