#pragma once
// The application's lifecycle as services see it: whether the application binding exists, the
// foreground state, the first frame, and the hooks that must run before the process exits.
//
// The host window reports its first frame with markFirstFrame; attachToQt follows Qt's application
// state and runs the exit hooks on QCoreApplication::aboutToQuit. Services that keep unsaved state
// register an exit hook and write it synchronously there:
//
//   ui::Remover removeHook = ui::appLifecycle().addExitHook([store] { store->flushSync(); });

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"

class QObject;

namespace ui {

enum class AppLifecycleState { detached, resumed, inactive, hidden, paused };

// What the application's window shows of it.
struct WindowActivity {
    bool visible = true;
    bool minimized = false;
    bool active = true;  // has the keyboard focus of the desktop
};

// A window that is shown and focused is resumed; shown but unfocused (another program in front) is
// inactive; minimised or not shown at all is hidden.
AppLifecycleState lifecycleStateFor(WindowActivity window);

class AppLifecycle {
public:
    AppLifecycle();
    ~AppLifecycle();
    AppLifecycle(const AppLifecycle&) = delete;
    AppLifecycle& operator=(const AppLifecycle&) = delete;

    // The binding exists once the application object does (or once a test says so).
    bool hasBinding() const;
    void ensureBinding();

    // The last state reported, or nullopt before any report.
    std::optional<AppLifecycleState> state() const { return state_; }
    // Reports a state; listeners run when it differs from the last one (each guarded).
    void setState(AppLifecycleState state);
    [[nodiscard]] Remover addStateListener(std::function<void(AppLifecycleState)> listener);
    // Called each time the application comes back to resumed from another reported state (not for
    // the first report).
    [[nodiscard]] Remover onResume(std::function<void()> callback);

    bool firstFrameShown() const { return firstFrame_.isCompleted(); }
    void markFirstFrame();
    Future<void> firstFrame() const { return firstFrame_.future(); }

    [[nodiscard]] Remover addExitHook(std::function<void()> hook);
    // Runs every exit hook once, in registration order, each guarded. Later calls run only hooks
    // added since.
    void runExitHooks();

    // Follows QGuiApplication's state and quits when a Qt application exists; does nothing otherwise.
    void attachToQt();
    // The host window reports what it shows. From the first report on, the window decides the state
    // (Qt's application state does not tell a minimised window from an unfocused one on desktops).
    void reportWindow(WindowActivity window);

private:
    struct Listeners;
    std::shared_ptr<Listeners> listeners_;
    std::optional<AppLifecycleState> state_;
    bool bindingForced_ = false;
    bool windowReports_ = false;
    std::unique_ptr<QObject> qtContext_;  // connections to Qt end with this object
    Completer<void> firstFrame_;
};

// The process-wide lifecycle, created on first use.
AppLifecycle& appLifecycle();

}  // namespace ui
