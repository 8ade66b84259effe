#pragma once
// The window manager of a host window: the WindowManager interface over the real HostWindow. Its
// answers are immediate (Qt's window calls are synchronous). On Wayland the window system keeps
// window positions to itself, so canPosition() is false there.
//
//   ui::HostWindow window({.title = "Hoopvale"});
//   auto manager = std::make_shared<ui::HostWindowManager>(window);

#include "toolkit/platform/window_manager.h"

namespace ui {

class HostWindow;

class HostWindowManager final : public WindowManager {
public:
    // The window must outlive the manager.
    explicit HostWindowManager(HostWindow& window);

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
    bool canPosition() const override;
    Remover addListener(std::function<void(WindowEvent)> listener) override;

private:
    HostWindow& window_;
};

}  // namespace ui
