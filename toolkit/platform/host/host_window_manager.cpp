#include "toolkit/platform/host/host_window_manager.h"

#include <QGuiApplication>
#include <stdexcept>

#include "toolkit/platform/host/host_window.h"

namespace ui {

HostWindowManager::HostWindowManager(HostWindow& window) : window_(window) {}

Future<void> HostWindowManager::ensureInitialized() {
    return futureFrom([] {
        if (!QGuiApplication::instance()) throw std::runtime_error("no application object");
    });
}

Future<void> HostWindowManager::waitUntilReadyToShow(const WindowShowOptions& options) {
    return futureFrom([this, options] {
        window_.setWindowTitle(QString::fromStdString(options.title));
        window_.setMinimumLogicalSize(options.minimumSize);
        window_.setFrameless(options.titleBarHidden);
        window_.resize(static_cast<int>(std::max(options.size.width, options.minimumSize.width)),
                       static_cast<int>(std::max(options.size.height, options.minimumSize.height)));
        if (options.center) window_.center();
    });
}

Future<Rect> HostWindowManager::getBounds() {
    return futureFrom([this] { return window_.bounds(); });
}

Future<void> HostWindowManager::setBounds(const Rect& bounds) {
    return futureFrom([this, bounds] { window_.setBounds(bounds); });
}

Future<void> HostWindowManager::setPreventClose(bool prevent) {
    return futureFrom([this, prevent] { window_.setPreventClose(prevent); });
}

Future<void> HostWindowManager::show() {
    return futureFrom([this] { window_.show(); });
}

Future<void> HostWindowManager::focus() {
    return futureFrom([this] { window_.focusWindow(); });
}

Future<void> HostWindowManager::maximize() {
    return futureFrom([this] { window_.maximize(); });
}

Future<void> HostWindowManager::unmaximize() {
    return futureFrom([this] { window_.unmaximize(); });
}

Future<void> HostWindowManager::minimize() {
    return futureFrom([this] { window_.minimize(); });
}

Future<bool> HostWindowManager::isMaximized() {
    return futureFrom([this] { return window_.isMaximized(); });
}

Future<bool> HostWindowManager::isMinimized() {
    return futureFrom([this] { return window_.isMinimized(); });
}

Future<bool> HostWindowManager::isFullScreen() {
    return futureFrom([this] { return window_.isFullScreen(); });
}

Future<void> HostWindowManager::setFullScreen(bool fullScreen) {
    return futureFrom([this, fullScreen] { window_.setFullScreen(fullScreen); });
}

Future<void> HostWindowManager::setTitle(const std::string& title) {
    return futureFrom([this, title] { window_.setWindowTitle(QString::fromStdString(title)); });
}

Future<void> HostWindowManager::startDragging() {
    return futureFrom([this] {
        if (!window_.startSystemMove()) throw std::runtime_error("the window system refused the move");
    });
}

Future<void> HostWindowManager::close() {
    return futureFrom([this] { window_.close(); });
}

Future<void> HostWindowManager::destroy() {
    return futureFrom([this] { window_.destroyWindow(); });
}

Future<std::vector<DisplayInfo>> HostWindowManager::displays() {
    return futureFrom([] { return HostWindow::displays(); });
}

bool HostWindowManager::canPosition() const {
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

Remover HostWindowManager::addListener(std::function<void(WindowEvent)> listener) {
    return window_.addWindowEventListener(std::move(listener));
}

}  // namespace ui
