#pragma once
// The interface scale in percent, stored under "hv.ui-scale": absent or unreadable text gives 100;
// anything else is rounded to a multiple of 5 and kept within 80..130.

#include <optional>
#include <string>

#include "src/config/key_value_store.h"
#include "toolkit/state/provider.h"

namespace hv {

inline constexpr const char* kUiScaleKey = "hv.ui-scale";

int uiScaleFromStored(const std::optional<std::string>& stored);
int readUiScale(KeyValueStore& store);

// The scale read from HvStorage::store() (warm by the time views are built).
extern const ui::Provider<int> uiScaleProvider;

}  // namespace hv
