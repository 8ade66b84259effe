#include "src/hooks/preferences_hydrated.h"

#include <optional>

#include "src/state/preferences_store.h"

namespace hv {

namespace {

struct Hydration {
    bool done = false;
    std::optional<ui::Future<void>> awaited;  // the store's ready task the flag waits for
};

Hydration& hydration() {
    static Hydration state;
    return state;
}

}  // namespace

void debugResetPreferencesHydrated() {
    hydration() = Hydration{};
}

bool PreferencesHydratedNotifier::build() {
    Hydration& h = hydration();
    PreferencesStore& store = preferencesStore();
    if (h.done || store.loaded()) return true;
    const ui::Future<void> ready = store.ready();
    if (!h.awaited || !(*h.awaited == ready)) {
        h.awaited = ready;
        ready.onComplete([ready](const ui::Future<void>&) {
            Hydration& now = hydration();
            if (now.awaited && *now.awaited == ready) now.done = true;
        });
    }
    const std::weak_ptr<NotifierBase> weak = weak_from_this();
    ready.onComplete([weak](const ui::Future<void>&) {
        const auto self = std::static_pointer_cast<PreferencesHydratedNotifier>(weak.lock());
        if (self && self->mounted()) self->setState(true);
    });
    return false;
}

const ui::NotifierProvider<PreferencesHydratedNotifier> preferencesHydratedProvider{
    {.name = "preferencesHydratedProvider"}};

}  // namespace hv
