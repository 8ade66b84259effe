#pragma once
// The desktop window as the client's services see it: its bounds, maximised, minimised and full-screen
// states, a system move with the current pointer, close interception, its events and the list of
// displays. Every operation is a task so that a window system that answers later (or a test) fits.
//
// The host window's implementation (HostWindowManager, toolkit/platform/host) drives the real window;
// FakeWindowManager (window_manager_fake.h) keeps a window in memory for tests.
//
//   ui::WindowManager& window = ...;
//   if (!co_await window.isMaximized()) bounds = co_await window.getBounds();
//   ui::Remover stop = window.addListener([](ui::WindowEvent e) { ... });

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/painting/geometry.h"

namespace ui {

enum class WindowEvent {
    move,     // the window is being moved (every step)
    moved,    // it stopped moving (no further move for a short while)
    resize,   // the window is being resized (every step)
    resized,  // it stopped resizing
    maximize,
    unmaximize,
    minimize,
    restore,  // back from minimised
    enterFullScreen,
    leaveFullScreen,
    focus,
    blur,
    closeRequested,  // the user asked to close while closing is intercepted
};
const char* toString(WindowEvent event);

struct DisplayInfo {
    std::string name;
    // The whole screen, in desktop coordinates.
    Rect bounds;
    // The part left to windows (without task bars and docks), when the platform says.
    std::optional<Offset> visiblePosition = std::nullopt;
    std::optional<Size> visibleSize = std::nullopt;
    double scaleFactor = 1.0;

    // The rectangle at the visible position (the origin when unknown) with the visible size (the full
    // size when unknown).
    Rect workArea() const {
        return Rect::fromOffsetSize(visiblePosition.value_or(Offset{}), visibleSize.value_or(bounds.size()));
    }
};

// How the window is prepared before it is first shown.
struct WindowShowOptions {
    Size size = {1280, 800};
    bool center = true;
    Size minimumSize = {0, 0};
    std::string title = {};
    // A window that draws its own title area (no system title bar).
    bool titleBarHidden = false;
};

class WindowManager {
public:
    virtual ~WindowManager() = default;

    virtual Future<void> ensureInitialized() = 0;
    // Applies the options to the hidden window and completes when it can be shown.
    virtual Future<void> waitUntilReadyToShow(const WindowShowOptions& options) = 0;
    // The frame's bounds in desktop coordinates.
    virtual Future<Rect> getBounds() = 0;
    virtual Future<void> setBounds(const Rect& bounds) = 0;
    // While set, a close request only reports WindowEvent::closeRequested; destroy() closes for real.
    virtual Future<void> setPreventClose(bool prevent) = 0;
    virtual Future<void> show() = 0;
    virtual Future<void> focus() = 0;
    virtual Future<void> maximize() = 0;
    virtual Future<void> unmaximize() = 0;
    virtual Future<void> minimize() = 0;
    virtual Future<bool> isMaximized() = 0;
    virtual Future<bool> isMinimized() = 0;
    virtual Future<bool> isFullScreen() = 0;
    virtual Future<void> setFullScreen(bool fullScreen) = 0;
    // The window's title, at any time after start.
    virtual Future<void> setTitle(const std::string& title) = 0;
    // Lets the system move the window with the pointer that is down (a custom title area's drag).
    virtual Future<void> startDragging() = 0;
    // Asks to close (intercepted while closing is prevented).
    virtual Future<void> close() = 0;
    virtual Future<void> destroy() = 0;
    virtual Future<std::vector<DisplayInfo>> displays() = 0;
    // Whether the window system lets the client place the window and read its position (Wayland does
    // not: positions read there mean nothing and positions set are ignored).
    virtual bool canPosition() const = 0;
    [[nodiscard]] virtual Remover addListener(std::function<void(WindowEvent)> listener) = 0;
};

}  // namespace ui
