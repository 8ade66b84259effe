#pragma once
// Whether the locally stored preferences have been loaded (the 2D match scene waits for it before it
// trusts the sound-effects preference). Once true it stays true for the rest of the run.
//
//   bool ready = ref().watch(preferencesHydratedProvider);

#include "toolkit/state/providers.h"

namespace hv {

class PreferencesHydratedNotifier final : public ui::Notifier<bool> {
public:
    bool build() override;
};

extern const ui::NotifierProvider<PreferencesHydratedNotifier> preferencesHydratedProvider;

// Forgets that the preferences were loaded (tests).
void debugResetPreferencesHydrated();

}  // namespace hv
