#include "toolkit/platform/app_lifecycle.h"

#include <QGuiApplication>
#include <vector>

#include "toolkit/core/guard.h"

namespace ui {

struct AppLifecycle::Listeners {
    struct Entry {
        std::function<void(AppLifecycleState)> callback;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries;
};

AppLifecycle::AppLifecycle() : listeners_(std::make_shared<Listeners>()) {}

AppLifecycle::~AppLifecycle() = default;

AppLifecycle& AppLifecycle::instance() {
    static AppLifecycle lifecycle;
    // Follows the GUI application from the first call that finds one.
    static bool following = false;
    if (!following) {
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            following = true;
            const auto map = [](Qt::ApplicationState s) {
                switch (s) {
                    case Qt::ApplicationInactive:
                        return AppLifecycleState::inactive;
                    case Qt::ApplicationHidden:
                        return AppLifecycleState::hidden;
                    case Qt::ApplicationSuspended:
                        return AppLifecycleState::paused;
                    case Qt::ApplicationActive:
                        break;
                }
                return AppLifecycleState::resumed;
            };
            lifecycle.state_ = map(QGuiApplication::applicationState());
            QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                             [map](Qt::ApplicationState s) { lifecycle.setState(map(s)); });
        }
    }
    return lifecycle;
}

void AppLifecycle::setState(AppLifecycleState state) {
    if (state == state_) return;
    state_ = state;
    const auto entries = listeners_->entries;
    for (const auto& entry : entries) {
        if (entry->removed) continue;
        runGuarded("while notifying an application lifecycle listener", [&] { entry->callback(state); });
    }
}

Remover AppLifecycle::addListener(std::function<void(AppLifecycleState)> listener) {
    auto entry = std::make_shared<Listeners::Entry>(Listeners::Entry{std::move(listener)});
    listeners_->entries.push_back(entry);
    std::weak_ptr<Listeners> weak = listeners_;
    return [weak, entry] {
        entry->removed = true;
        if (auto listeners = weak.lock()) std::erase(listeners->entries, entry);
    };
}

Remover AppLifecycle::onResume(std::function<void()> callback) {
    return addListener([callback = std::move(callback)](AppLifecycleState state) {
        if (state == AppLifecycleState::resumed) callback();
    });
}

}  // namespace ui
