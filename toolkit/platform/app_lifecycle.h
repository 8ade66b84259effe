#pragma once
// The application's lifecycle as the platform reports it: in the foreground and focused (resumed),
// in the foreground without focus (inactive), hidden (minimised) or suspended (paused). The
// process-wide instance follows the GUI application's state once one exists; tests set states.
//
//   ui::Remover stop = ui::AppLifecycle::instance().onResume([this] { refresh(); });

#include <functional>
#include <memory>

#include "toolkit/core/listenable.h"

namespace ui {

enum class AppLifecycleState { resumed, inactive, hidden, paused };

class AppLifecycle {
public:
    AppLifecycle();
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // Created on first use; follows the GUI application's state changes when there is one.
    static AppLifecycle& instance();

    AppLifecycleState state() const { return state_; }
    // Tells the listeners when the state changes (the platform, or a test).
    void setState(AppLifecycleState state);

    [[nodiscard]] Remover addListener(std::function<void(AppLifecycleState)> listener);
    // Called each time the application comes back to resumed from another state.
    [[nodiscard]] Remover onResume(std::function<void()> callback);

private:
    struct Listeners;
    AppLifecycleState state_ = AppLifecycleState::resumed;
    std::shared_ptr<Listeners> listeners_;
};

}  // namespace ui
