#include "toolkit/platform/window_manager_fake.h"

#include <algorithm>
#include <stdexcept>

#include "toolkit/core/guard.h"

namespace ui {

FakeWindowManager::FakeWindowManager() {
    displayList.push_back(DisplayInfo{.name = "fake",
                                      .bounds = Rect::fromLTWH(0, 0, 1920, 1080),
                                      .visiblePosition = Offset{0, 0},
                                      .visibleSize = Size{1920, 1040}});
}

FakeWindowManager::~FakeWindowManager() {
    *alive_ = false;
}

template <class T>
Future<T> FakeWindowManager::answer(const std::string& name, std::function<T()> f) {
    calls.push_back(name);
    const bool fails = failing.count(name) != 0;
    auto run = [f = std::move(f), fails, name, alive = alive_]() -> T {
        if (!*alive) throw std::runtime_error(name + ": the window is gone");
        if (fails) throw std::runtime_error(name + " failed");
        return f();
    };
    const auto delay = delays.find(name);
    if (delay == delays.end() || delay->second <= Duration(0)) return futureFrom(run);
    Completer<T> completer;
    ++*pending_;
    Scheduler::instance().startTimer(delay->second, [completer, run, pending = pending_]() mutable {
        --*pending;
        try {
            if constexpr (std::is_void_v<T>) {
                run();
                completer.complete();
            } else {
                completer.complete(run());
            }
        } catch (...) {
            completer.completeError(std::current_exception());
        }
    });
    return completer.future();
}

void FakeWindowManager::userMoves(const Rect& newBounds) {
    bounds = newBounds;
    emit(WindowEvent::move);
    emit(WindowEvent::moved);
}

void FakeWindowManager::userResizes(const Rect& newBounds) {
    bounds = newBounds;
    emit(WindowEvent::resize);
    emit(WindowEvent::resized);
}

void FakeWindowManager::userCloses() {
    if (preventClose) {
        emit(WindowEvent::closeRequested);
    } else {
        destroyed = true;
        visible = false;
    }
}

void FakeWindowManager::emit(WindowEvent event) {
    const std::vector<Listener> snapshot = *listeners_;
    for (const Listener& l : snapshot)
        runGuarded("while reporting a window event", [&] { l.callback(event); });
}

Remover FakeWindowManager::addListener(std::function<void(WindowEvent)> listener) {
    const int id = nextListener_++;
    listeners_->push_back(Listener{id, std::move(listener)});
    return [weak = std::weak_ptr<std::vector<Listener>>(listeners_), id] {
        if (auto list = weak.lock()) {
            std::erase_if(*list, [id](const Listener& l) { return l.id == id; });
        }
    };
}

Future<void> FakeWindowManager::ensureInitialized() {
    return answer<void>("ensureInitialized", [] {});
}

Future<void> FakeWindowManager::waitUntilReadyToShow(const WindowShowOptions& options) {
    return answer<void>("waitUntilReadyToShow", [this, options] {
        preparedWith = options;
        bounds =
            Rect::fromLTWH(bounds.left, bounds.top, std::max(options.size.width, options.minimumSize.width),
                           std::max(options.size.height, options.minimumSize.height));
    });
}

Future<Rect> FakeWindowManager::getBounds() {
    return answer<Rect>("getBounds", [this] { return bounds; });
}

Future<void> FakeWindowManager::setBounds(const Rect& newBounds) {
    return answer<void>("setBounds", [this, newBounds] { bounds = newBounds; });
}

Future<void> FakeWindowManager::setPreventClose(bool prevent) {
    return answer<void>("setPreventClose", [this, prevent] { preventClose = prevent; });
}

Future<void> FakeWindowManager::show() {
    return answer<void>("show", [this] { visible = true; });
}

Future<void> FakeWindowManager::focus() {
    return answer<void>("focus", [this] { focused = true; });
}

Future<void> FakeWindowManager::maximize() {
    return answer<void>("maximize", [this] {
        if (maximized) return;
        maximized = true;
        emit(WindowEvent::maximize);
    });
}

Future<void> FakeWindowManager::unmaximize() {
    return answer<void>("unmaximize", [this] {
        if (!maximized) return;
        maximized = false;
        emit(WindowEvent::unmaximize);
    });
}

Future<void> FakeWindowManager::minimize() {
    return answer<void>("minimize", [this] {
        if (minimized) return;
        minimized = true;
        emit(WindowEvent::minimize);
    });
}

Future<bool> FakeWindowManager::isMaximized() {
    return answer<bool>("isMaximized", [this] { return maximized; });
}

Future<bool> FakeWindowManager::isMinimized() {
    return answer<bool>("isMinimized", [this] { return minimized; });
}

Future<bool> FakeWindowManager::isFullScreen() {
    return answer<bool>("isFullScreen", [this] { return fullScreen; });
}

Future<void> FakeWindowManager::setFullScreen(bool value) {
    return answer<void>("setFullScreen", [this, value] {
        if (fullScreen == value) return;
        fullScreen = value;
        emit(value ? WindowEvent::enterFullScreen : WindowEvent::leaveFullScreen);
    });
}

Future<void> FakeWindowManager::setTitle(const std::string& newTitle) {
    return answer<void>("setTitle", [this, newTitle] { title = newTitle; });
}

Future<void> FakeWindowManager::startDragging() {
    return answer<void>("startDragging", [this] { ++dragCount; });
}

Future<void> FakeWindowManager::close() {
    return answer<void>("close", [this] { userCloses(); });
}

Future<void> FakeWindowManager::destroy() {
    return answer<void>("destroy", [this] {
        destroyed = true;
        visible = false;
    });
}

Future<std::vector<DisplayInfo>> FakeWindowManager::displays() {
    return answer<std::vector<DisplayInfo>>("displays", [this] { return displayList; });
}

}  // namespace ui
