#pragma once
// What the list and dashboard preferences need of the site preferences: the stored text of a field
// ("listPreferences", "homeDashboard") and saving a user preference ("ListPreferences",
// "HomeDashboard"), which updates the local site preferences at once and writes to the server in the
// background. The preferences store implements it.

#include <string>
#include <string_view>

namespace hv {

class SitePreferenceTexts {
public:
    virtual ~SitePreferenceTexts() = default;
    // The field's text, empty when nothing is stored.
    virtual std::string preferenceText(std::string_view field) const = 0;
    virtual void savePreference(std::string_view name, const std::string& value) = 0;
};

}  // namespace hv
