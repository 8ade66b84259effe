#pragma once
// The unit heights are shown in: automatic (by the platform's region), metric or imperial.
//
//   HeightUnit unit = resolveHeightUnit(heightUnitNamed(prefs.heightUnit), platformRegion());

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hv {

enum class HeightUnit { automatic, metric, imperial };

// "auto", "metric" or "imperial"; automatic for any other text.
HeightUnit heightUnitNamed(std::string_view name);

// The first two-letter region part of the locale tags, in order, upper-cased ("en_GB" gives "GB";
// "es-419" gives none); none when no tag has one.
std::optional<std::string> regionOfLocales(const std::vector<std::string>& localeTags);

// The platform's region: from its preferred locales in order, then the current locale. Computed once.
const std::optional<std::string>& platformRegion();

// A stored unit other than automatic is used as it is; automatic is imperial in the regions that
// measure in feet and inches (US, PR, GU, VI, AS, MP, UM, LR, MM, GB, CA, PH) and metric elsewhere,
// also without a region.
HeightUnit resolveHeightUnit(HeightUnit stored, const std::optional<std::string>& region);

}  // namespace hv
