#include "src/scenes/court/court_assets.h"

#include <cstdlib>

#include "src/utils/unicode/code_points.h"

namespace hv {

namespace {

const std::vector<std::string>& configuredBases() {
    static const std::vector<std::string> bases = [] {
        std::vector<std::string> out;
        const char* value = std::getenv("HV_ASSET_STORAGE_BASES");
        std::string_view text = value ? value : "";
        while (!text.empty()) {
            const auto comma = text.find(',');
            const std::string_view part = trimScriptWhiteSpace(text.substr(0, comma));
            if (!part.empty()) out.emplace_back(part);
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
        return out;
    }();
    return bases;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::optional<std::string> toRelativeAssetPath(std::string_view url) {
    return toRelativeAssetPath(url, configuredBases());
}

std::optional<std::string> toRelativeAssetPath(std::string_view url, const std::vector<std::string>& storageBases) {
    std::string_view text = trimScriptWhiteSpace(url);
    if (text.empty()) return std::nullopt;
    for (const auto& base : storageBases) {
        if (!base.empty() && text.substr(0, base.size()) == base) {
            text.remove_prefix(base.size());
            while (!text.empty() && text.front() == '/') text.remove_prefix(1);
            break;
        }
    }
    return std::string(text);
}

std::optional<std::array<int, 3>> parseHexRgb(std::string_view text) {
    if (text.empty() || text.front() != '#') return std::nullopt;
    const std::string_view digits = text.substr(1);
    if (digits.size() != 3 && digits.size() != 6) return std::nullopt;
    std::array<int, 6> values{};
    for (std::size_t i = 0; i < digits.size(); ++i) {
        values[i] = hexValue(digits[i]);
        if (values[i] < 0) return std::nullopt;
    }
    if (digits.size() == 3) return std::array<int, 3>{values[0] * 17, values[1] * 17, values[2] * 17};
    return std::array<int, 3>{values[0] * 16 + values[1], values[2] * 16 + values[3], values[4] * 16 + values[5]};
}

SceneInput<std::string> matchCourtLogoInput(const std::optional<std::string>& logoPath, bool resolved) {
    if (!resolved) return SceneInput<std::string>::pending();
    return SceneInput<std::string>::readyWith(logoPath ? *logoPath : std::string(kDefaultTeamIdentityImage));
}

}  // namespace hv
