#pragma once
// The window's back action: the mouse's back button, and Escape (without modifiers) when nothing that
// has the focus handled it. The host installs one dispatcher per window; a navigator that handles the
// back action, or a router's back button dispatcher, adds a handler.
//
//   Remover remove = BackActionDispatcher::instance().addHandler([this] { return navigator.maybePop(); });
//
// Handlers are asked newest first, one after the other, until one answers true (it used the action).

#include <functional>
#include <memory>
#include <vector>

#include "toolkit/core/future.h"
#include "toolkit/core/guard.h"
#include "toolkit/core/listenable.h"

namespace ui {

class BackActionDispatcher {
public:
    using Handler = std::function<Future<bool>()>;

    BackActionDispatcher() = default;
    BackActionDispatcher(const BackActionDispatcher&) = delete;
    BackActionDispatcher& operator=(const BackActionDispatcher&) = delete;

    // The dispatcher of the window in force (a process-wide one when no host installed its own).
    static BackActionDispatcher& instance();
    // Installs `dispatcher` and returns the previous one (null: the process-wide default).
    static BackActionDispatcher* install(BackActionDispatcher* dispatcher);

    [[nodiscard]] Remover addHandler(Handler handler);
    std::size_t handlerCount() const { return handlers_->size(); }
    // Completes with whether some handler used the action (false when there is none).
    Future<bool> dispatch();

private:
    struct Entry {
        Handler handler;
    };
    std::shared_ptr<std::vector<std::shared_ptr<Entry>>> handlers_ =
        std::make_shared<std::vector<std::shared_ptr<Entry>>>();
};

}  // namespace ui
