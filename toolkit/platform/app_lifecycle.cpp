#include "toolkit/platform/app_lifecycle.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QObject>

#include "toolkit/core/guard.h"

namespace ui {

struct AppLifecycle::Listeners {
    struct StateEntry {
        std::function<void(AppLifecycleState)> callback;
        bool removed = false;
    };
    struct HookEntry {
        std::function<void()> hook;
        bool removed = false;
        bool ran = false;
    };
    std::vector<std::shared_ptr<StateEntry>> state;
    std::vector<std::shared_ptr<HookEntry>> exit;
};

AppLifecycleState lifecycleStateFor(WindowActivity window) {
    if (!window.visible || window.minimized) return AppLifecycleState::hidden;
    return window.active ? AppLifecycleState::resumed : AppLifecycleState::inactive;
}

AppLifecycle::AppLifecycle() : listeners_(std::make_shared<Listeners>()) {}
AppLifecycle::~AppLifecycle() = default;

bool AppLifecycle::hasBinding() const {
    return bindingForced_ || QCoreApplication::instance() != nullptr;
}

void AppLifecycle::ensureBinding() {
    bindingForced_ = true;
}

void AppLifecycle::setState(AppLifecycleState state) {
    if (state_ == state) return;
    state_ = state;
    const auto copy = listeners_->state;
    for (const auto& entry : copy) {
        if (entry->removed) continue;
        runGuarded("while notifying a lifecycle listener", [&] { entry->callback(state); });
    }
}

Remover AppLifecycle::addStateListener(std::function<void(AppLifecycleState)> listener) {
    auto entry = std::make_shared<Listeners::StateEntry>(Listeners::StateEntry{std::move(listener)});
    listeners_->state.push_back(entry);
    return [weak = std::weak_ptr<Listeners>(listeners_), entry] {
        entry->removed = true;
        if (auto listeners = weak.lock()) std::erase(listeners->state, entry);
    };
}

Remover AppLifecycle::onResume(std::function<void()> callback) {
    auto previous = std::make_shared<std::optional<AppLifecycleState>>(state_);
    return addStateListener([callback = std::move(callback), previous](AppLifecycleState state) {
        const bool cameBack = state == AppLifecycleState::resumed && previous->has_value();
        *previous = state;
        if (cameBack) callback();
    });
}

void AppLifecycle::markFirstFrame() {
    if (!firstFrame_.isCompleted()) firstFrame_.complete();
}

Remover AppLifecycle::addExitHook(std::function<void()> hook) {
    auto entry = std::make_shared<Listeners::HookEntry>(Listeners::HookEntry{std::move(hook)});
    listeners_->exit.push_back(entry);
    attachToQt();
    return [weak = std::weak_ptr<Listeners>(listeners_), entry] {
        entry->removed = true;
        if (auto listeners = weak.lock()) std::erase(listeners->exit, entry);
    };
}

void AppLifecycle::runExitHooks() {
    const auto copy = listeners_->exit;
    for (const auto& entry : copy) {
        if (entry->removed || entry->ran) continue;
        entry->ran = true;
        runGuarded("while running an exit hook", [&] { entry->hook(); });
    }
}

void AppLifecycle::attachToQt() {
    if (qtContext_) return;
    auto* app = QCoreApplication::instance();
    if (app == nullptr) return;
    qtContext_ = std::make_unique<QObject>();
    QObject::connect(app, &QCoreApplication::aboutToQuit, qtContext_.get(), [this] {
        setState(AppLifecycleState::detached);
        runExitHooks();
    });
    if (auto* gui = qobject_cast<QGuiApplication*>(app)) {
        const auto apply = [this](Qt::ApplicationState qtState) {
            if (windowReports_ && qtState != Qt::ApplicationSuspended) return;
            switch (qtState) {
            case Qt::ApplicationActive:
                setState(AppLifecycleState::resumed);
                break;
            case Qt::ApplicationInactive:
                setState(AppLifecycleState::inactive);
                break;
            case Qt::ApplicationHidden:
                setState(AppLifecycleState::hidden);
                break;
            case Qt::ApplicationSuspended:
                setState(AppLifecycleState::paused);
                break;
            }
        };
        QObject::connect(gui, &QGuiApplication::applicationStateChanged, qtContext_.get(), apply);
    }
}

void AppLifecycle::reportWindow(WindowActivity window) {
    windowReports_ = true;
    if (state_ == AppLifecycleState::detached) return;  // quitting: nothing comes back
    setState(lifecycleStateFor(window));
}

AppLifecycle& appLifecycle() {
    static AppLifecycle* lifecycle = new AppLifecycle();
    return *lifecycle;
}

}  // namespace ui
