#include "src/components/table/table_sort_preferences.h"

#include "src/state/preference_sync.h"
#include "src/state/preferences_store.h"

namespace hv {

ListPreferences currentListPreferences() {
    return ListPreferences::parse(currentSitePreferences().listPreferences);
}

void saveListSort(std::string_view listKey, const std::optional<std::string>& sort) {
    savePreference("ListPreferences", ui::Json(currentListPreferences().setSort(listKey, sort).encode()));
}

ui::Remover listenToListPreferences(std::function<void()> listener) {
    return listenSitePreferences([listener = std::move(listener)](const SitePreferences&) { listener(); });
}

}  // namespace hv
