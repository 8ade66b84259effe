#pragma once
// FakeWindowManager: a desktop window kept in memory for tests. Operations change its fields and
// report the window events a real window would (maximize, unmaximize, minimize, full screen, a close
// request while closing is prevented); answers come at once or after a chosen fake-time delay per
// operation, and chosen operations fail. Every call is recorded by name, in order.
//
//   ui::FakeWindowManager window;
//   window.delays["getBounds"] = ui::milliseconds(40);   // answers 40 ms later
//   window.failing.insert("displays");                     // fails with std::runtime_error
//   window.userMoves(ui::Rect::fromLTWH(10, 20, 800, 600)); // move and moved events
//   EXPECT_EQ(window.calls.back(), "show");

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "toolkit/core/scheduler.h"
#include "toolkit/platform/window_manager.h"

namespace ui {

class FakeWindowManager final : public WindowManager {
public:
    FakeWindowManager();
    ~FakeWindowManager() override;

    // --- the window
    Rect bounds = Rect::fromLTWH(0, 0, 1280, 800);
    bool visible = false;
    bool focused = false;
    bool maximized = false;
    bool minimized = false;
    bool fullScreen = false;
    bool preventClose = false;
    bool destroyed = false;
    std::string title;
    std::optional<WindowShowOptions> preparedWith;
    std::vector<DisplayInfo> displayList;
    bool positioning = true;

    // --- behaviour
    // Operation name ("getBounds", "isMaximized", "write"...) -> how long its answer takes.
    std::map<std::string, Duration> delays;
    // Operations whose task fails.
    std::set<std::string> failing;
    // Names of the operations called, in order (setters carry no arguments).
    std::vector<std::string> calls;
    // Operations started whose answer has not come yet.
    int pendingAnswers() const { return *pending_; }

    // --- what a user does to the window
    // The user drags the window to `newBounds`: a move event, then moved.
    void userMoves(const Rect& newBounds);
    // The user resizes it: resize, then resized.
    void userResizes(const Rect& newBounds);
    // The system close button: a close request while closing is prevented, else the window goes.
    void userCloses();
    void emit(WindowEvent event);
    std::size_t listenerCount() const { return listeners_->size(); }

    // --- WindowManager
    Future<void> ensureInitialized() override;
    Future<void> waitUntilReadyToShow(const WindowShowOptions& options) override;
    Future<Rect> getBounds() override;
    Future<void> setBounds(const Rect& bounds) override;
    Future<void> setPreventClose(bool prevent) override;
    Future<void> show() override;
    Future<void> focus() override;
    Future<void> maximize() override;
    Future<void> unmaximize() override;
    Future<void> minimize() override;
    Future<bool> isMaximized() override;
    Future<bool> isMinimized() override;
    Future<bool> isFullScreen() override;
    Future<void> setFullScreen(bool fullScreen) override;
    Future<void> setTitle(const std::string& title) override;
    Future<void> startDragging() override;
    Future<void> close() override;
    Future<void> destroy() override;
    Future<std::vector<DisplayInfo>> displays() override;
    bool canPosition() const override { return positioning; }
    Remover addListener(std::function<void(WindowEvent)> listener) override;

    int dragCount = 0;

private:
    // Records the call and answers with `f()` (run when the answer comes) at once or after the delay.
    template <class T>
    Future<T> answer(const std::string& name, std::function<T()> f);

    struct Listener {
        int id;
        std::function<void(WindowEvent)> callback;
    };
    std::shared_ptr<std::vector<Listener>> listeners_ = std::make_shared<std::vector<Listener>>();
    int nextListener_ = 1;
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace ui
