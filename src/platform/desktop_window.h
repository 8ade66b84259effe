#pragma once
// The desktop window and its remembered state. The client draws its own title area, so the platform
// window has no system title bar: `DesktopWindow::init` (the boot step "window") restores the window
// where the user left it, and from then on its normal bounds and its maximised and full-screen flags are
// saved under "hv.desktop.windowState" 100 ms after the last move, resize, maximise, unmaximise or
// full-screen change. Closing is intercepted: the state is saved, then the window is destroyed.
//
//   DesktopWindow::install(std::make_shared<ui::HostWindowManager>(window));   // once, in main
//   co_await DesktopWindow::init();
//   DesktopWindow::toggleMaximize();   // the caption buttons and the title area call these
//
// Saves run one after another: a save asked for while one runs starts when it ended, so the latest
// state is always the one stored (a close request waits for a running save, saves again, then closes).
// On a window system that keeps positions to itself (Wayland) only the size and the maximised and
// full-screen flags are restored.
//
// Window operations never fail: a failure is printed ("DesktopWindow: ..." debug lines) and the caller
// carries on.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/listenable.h"
#include "toolkit/core/liveness.h"
#include "toolkit/core/scheduler.h"
#include "toolkit/painting/geometry.h"
#include "toolkit/platform/window_manager.h"

namespace hv {

class KeyValueStore;

inline constexpr ui::Size kDesktopMinimumWindowSize{375, 500};
inline constexpr ui::Size kDesktopDefaultWindowSize{1280, 800};
inline constexpr double kDesktopTitleStripHeight = 36;
inline constexpr double kDesktopVisibleStripWidth = 100;
inline constexpr ui::Duration kDesktopSaveDebounce = ui::milliseconds(100);
inline constexpr std::string_view kDesktopWindowTitle = "Hoopvale";
inline constexpr std::string_view kDesktopWindowStateKey = "hv.desktop.windowState";

// The stored state: the window's normal (not maximised) bounds and its two flags.
struct WindowState {
    ui::Rect bounds;
    bool isMaximized = false;
    bool isFullScreen = false;
    bool operator==(const WindowState&) const = default;
    // "WindowState(Rect.fromLTRB(...), maximized: true, fullScreen: false)"
    std::string toString() const;
};

// Where and how the window opens: no bounds means the platform centres it.
struct WindowPlacement {
    std::optional<ui::Rect> bounds;
    ui::Size size;
    bool maximize = false;
    bool fullScreen = false;
    bool operator==(const WindowPlacement&) const = default;
    std::string toString() const;
};

// The stored text: {"x", "y", "width", "height", "isMaximized", "isFullScreen"} in this order.
std::string encodeWindowState(const WindowState& state);
// None for absent or empty text, text that is not a JSON object, members that are not numbers, bounds
// that are not finite or a size that is not positive.
std::optional<WindowState> parseWindowState(std::optional<std::string_view> text);
// The display (an index into `workAreas`) that shows the largest part of the bounds' title strip, at
// least the required visible width of it; the earlier one on a tie; none when no display does.
std::optional<std::size_t> chooseDisplay(const std::vector<ui::Rect>& workAreas, const ui::Rect& bounds);
// The placement of a stored state on these displays (work areas). Without positioning (Wayland) the
// stored size is kept within the largest display and the platform places the window.
WindowPlacement computeWindowPlacement(const std::vector<ui::Rect>& workAreas,
                                       const std::optional<WindowState>& state, bool canPosition = true);

// Reads and writes the stored text.
class WindowStateStore {
public:
    virtual ~WindowStateStore() = default;
    virtual ui::Future<std::optional<std::string>> read() = 0;
    virtual ui::Future<void> write(const std::string& text) = 0;
};

// The state under "hv.desktop.windowState" of a key-value store (HvStorage's by default).
class PreferencesWindowStateStore final : public WindowStateStore {
public:
    explicit PreferencesWindowStateStore(KeyValueStore* store = nullptr);
    ui::Future<std::optional<std::string>> read() override;
    ui::Future<void> write(const std::string& text) override;

private:
    KeyValueStore& store();
    KeyValueStore* store_;
};

// True while the window is maximised (the caption buttons follow it). Process-wide, created on first use.
const std::shared_ptr<ui::ValueNotifier<bool>>& desktopWindowMaximized();

// Keeps the window state: listens to the window's events, saves after the debounce and handles close
// requests.
class DesktopWindowKeeper : public std::enable_shared_from_this<DesktopWindowKeeper> {
public:
    DesktopWindowKeeper(std::shared_ptr<ui::WindowManager> window, std::shared_ptr<WindowStateStore> store);
    ~DesktopWindowKeeper();

    void setLastNormalBounds(std::optional<ui::Rect> bounds) { lastNormalBounds_ = bounds; }
    const std::optional<ui::Rect>& lastNormalBounds() const { return lastNormalBounds_; }
    // Registers as the window's listener (once).
    void listen();
    void onWindowEvent(ui::WindowEvent event);
    // Saves once the save running now (if any) has ended; completes after this save.
    ui::Future<void> save();
    // Asks the close confirmation (when one is set), then saves and destroys the window; a refused or
    // failed confirmation keeps the window open. A request while one is being asked is ignored.
    ui::Future<void> closeRequested();
    bool hasPendingSave() const { return pendingSave_.isActive(); }

private:
    void scheduleSave();
    ui::Future<void> saveNow();

    std::shared_ptr<ui::WindowManager> window_;
    std::shared_ptr<WindowStateStore> store_;
    std::optional<ui::Rect> lastNormalBounds_;
    ui::Timer pendingSave_;
    ui::Future<void> lastSave_ = ui::Future<void>::value();
    ui::Remover stopListening_;
    bool askingToClose_ = false;
};

class DesktopWindow {
public:
    // The window (and the store; default: HvStorage's) that the operations below use. Called once at
    // start; tests call it again after debugReset.
    static void install(std::shared_ptr<ui::WindowManager> window,
                        std::shared_ptr<WindowStateStore> store = nullptr);
    static ui::WindowManager* window();

    // Restores the window once per process (later calls do nothing). Never fails.
    static ui::Future<void> init();
    static ui::Future<void> close();
    static ui::Future<void> minimize();
    static ui::Future<void> toggleMaximize();
    // Starts a system move unless the window is full screen.
    static ui::Future<void> startDragging();

    static DesktopWindowKeeper* keeper();
    // Asked before the user's close request closes the window (for example while a page holds unsaved
    // changes); the window closes only when it completes with true. None (the default) closes at once.
    using CloseConfirmation = std::function<ui::Future<bool>()>;
    static void setCloseConfirmation(CloseConfirmation confirmation);
    static const CloseConfirmation& closeConfirmation();
    // Tests: forgets the window, the store and the keeper.
    static void debugReset();
};

}  // namespace hv
