#pragma once
// The interface scale in percent, a device-local preference stored under "hv.ui-scale": always a
// multiple of 5 within 80..130, 100 when nothing usable is stored. Every change is written back, one
// write after another; a failed write is ignored.
//
//   int percent = ref().watch(uiScaleProvider);
//   container.read(uiScaleProvider.notifier())->setPercent(103);   // 105

#include <memory>
#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "toolkit/core/future.h"
#include "toolkit/state/notifier.h"
#include "toolkit/state/provider.h"

namespace hv {

inline constexpr const char* kUiScaleKey = "hv.ui-scale";

// Rounds to the nearest multiple of 5 (halves away from zero) within 80..130; not finite gives 100.
int normalizeUiScale(double percent);
// The scale a stored text gives: a decimal number normalised; no text or no number gives 100.
int uiScaleFromStored(const std::optional<std::string>& stored);

// The key-value store of the scale (the application's one store unless overridden).
extern const ui::Provider<std::shared_ptr<KeyValueStore>> uiScaleStoreProvider;

class UiScaleNotifier final : public ui::Notifier<int> {
public:
    int build() override;
    // Normalises `percent`; when it differs from the current scale, publishes and stores it.
    void setPercent(double percent);
    // Completes when every write queued so far has settled.
    ui::Future<void> pendingWrites() const { return writes_; }

private:
    std::shared_ptr<KeyValueStore> store_;
    ui::Future<void> writes_ = ui::Future<void>::value();
};

extern const ui::NotifierProvider<UiScaleNotifier> uiScaleProvider;

}  // namespace hv
