#include "src/components/remote_images/country_flag_url.h"

#include <algorithm>
#include <array>
#include <cctype>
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
    std::string code(ui::trimScriptWhiteSpace(countryCode));
    if (code.empty() || serviceBase.empty()) return std::nullopt;
    std::string upper = code;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    constexpr std::array<std::string_view, 5> special{"N1", "N2", "N3", "N4", "X1"};
    if (std::find(special.begin(), special.end(), upper) != special.end()) return std::nullopt;
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    return serviceBase + "h240/" + code + ".png";
}

}  // namespace hv
