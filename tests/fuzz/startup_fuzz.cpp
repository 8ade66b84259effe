// Fuzz target for the readers of the start-up services: the remote asset manifest, the UI
// customisation files, the stored site preferences (and their sidebar and dashboard parts) and the
// canonical JSON form of signed configurations. Any input either fails with the reader's own errors
// or reads into values that read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "src/config/ui_customization.h"
#include "src/services/assets/remote_asset_manifest.h"
#include "src/state/home_dashboard_text.h"
#include "src/state/site_preferences.h"
#include "src/vantor_updates/vantor_remote_config.h"
#include "toolkit/core/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        hv::RemoteAssetManifest::parse(text);
    } catch (const hv::RemoteAssetManifestError&) {
    } catch (const ui::JsonFormatError&) {
    }
    try {
        hv::UiCustomization catalogues;
        catalogues.loadFromTexts(text, text);
    } catch (const hv::UiCustomizationFormatError&) {
    } catch (const hv::UiCustomizationTypeError&) {
    } catch (const ui::JsonFormatError&) {
    }

    const std::string dashboard = hv::normalizeHomeDashboardText(text);
    if (hv::normalizeHomeDashboardText(dashboard) != dashboard) std::abort();

    ui::Json value;
    try {
        value = ui::Json::parse(text);
    } catch (const ui::JsonFormatError&) {
        return 0;
    }
    const hv::SitePreferences preferences = hv::SitePreferences::fromJson(value);
    if (!(hv::SitePreferences::fromJson(ui::Json::parse(preferences.toJson().dump())) == preferences)) std::abort();
    const std::vector<std::string> order = hv::parseSidebarOrder(value);
    const hv::SidebarItems items = hv::parseSidebarItems(value);
    const ui::Json sidebar = hv::sidebarOrderToJson(order, items);
    if (hv::parseSidebarOrder(sidebar) != order || hv::parseSidebarItems(sidebar) != items) std::abort();

    std::string canonical;
    try {
        canonical = hv::canonicalJson(value);
    } catch (const ui::JsonTypeError&) {
        return 0;  // numbers beyond the double range cannot be written
    }
    if (hv::canonicalJson(ui::Json::parse(canonical)) != canonical) std::abort();
    return 0;
}
