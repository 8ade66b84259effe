#include "src/state/home_dashboard_text.h"

#include "src/utils/home_dashboard_settings.h"

namespace hv {

std::string normalizeHomeDashboardText(std::optional<std::string_view> text) {
    return HomeDashboardSettings::parse(text.value_or(std::string_view()), /*mobile*/ false).encode();
}

}  // namespace hv
