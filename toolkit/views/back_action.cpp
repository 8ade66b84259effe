#include "toolkit/views/back_action.h"

#include <algorithm>

namespace ui {

namespace {
BackActionDispatcher* installed = nullptr;

Future<bool> askFrom(std::shared_ptr<std::vector<std::function<Future<bool>()>>> handlers, std::size_t count) {
    while (count > 0) {
        const std::function<Future<bool>()>& handler = (*handlers)[count - 1];
        if (!handler) {
            --count;
            continue;
        }
        Future<bool> answer;
        try {
            answer = handler();
        } catch (...) {
            reportException("while handling the back action", std::current_exception());
            --count;
            continue;
        }
        const std::size_t rest = count - 1;
        return answer.then([handlers, rest](bool used) -> Future<bool> {
            if (used) return Future<bool>::value(true);
            return askFrom(handlers, rest);
        });
    }
    return Future<bool>::value(false);
}
}  // namespace

BackActionDispatcher& BackActionDispatcher::instance() {
    if (installed) return *installed;
    static BackActionDispatcher fallback;
    return fallback;
}

BackActionDispatcher* BackActionDispatcher::install(BackActionDispatcher* dispatcher) {
    BackActionDispatcher* previous = installed;
    installed = dispatcher;
    return previous;
}

Remover BackActionDispatcher::addHandler(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{std::move(handler)});
    handlers_->push_back(entry);
    std::weak_ptr<std::vector<std::shared_ptr<Entry>>> list = handlers_;
    return [list, entry] {
        if (auto l = list.lock()) std::erase(*l, entry);
    };
}

Future<bool> BackActionDispatcher::dispatch() {
    // A snapshot: handlers added or removed while the action goes round wait for the next one.
    auto snapshot = std::make_shared<std::vector<std::function<Future<bool>()>>>();
    for (const auto& entry : *handlers_) snapshot->push_back(entry->handler);
    return askFrom(snapshot, snapshot->size());
}

}  // namespace ui
