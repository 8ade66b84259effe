#include "src/components/remote_images/country_flag_url.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "toolkit/core/script_text.h"

namespace hv {

namespace {

const std::string& configuredBase() {
    static const std::string base = [] {
        const char* value = std::getenv("HV_FLAG_IMAGE_BASE_URL");
        std::string text = value ? value : "";
        if (!text.empty() && text.back() != '/') text += '/';
        return text;
    }();
    return base;
}

}  // namespace

std::optional<std::string> countryFlagUrl(std::string_view countryCode) {
    return countryFlagUrl(countryCode, configuredBase());
}

std::optional<std::string> countryFlagUrl(std::string_view countryCode, const std::string& serviceBase) {
    const std::string code(ui::trimScriptWhiteSpace(countryCode));
    if (code.empty() || serviceBase.empty()) return std::nullopt;
    const std::string upper = ui::asciiUpper(code);
    constexpr std::array<std::string_view, 5> special{"N1", "N2", "N3", "N4", "X1"};
    if (std::find(special.begin(), special.end(), upper) != special.end()) return std::nullopt;
    return serviceBase + "h240/" + ui::asciiLower(code) + ".png";
}

}  // namespace hv
