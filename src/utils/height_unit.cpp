#include "src/utils/height_unit.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <array>

#include "toolkit/core/script_text.h"

namespace hv {

HeightUnit heightUnitNamed(std::string_view name) {
    if (name == "metric") return HeightUnit::metric;
    if (name == "imperial") return HeightUnit::imperial;
    return HeightUnit::automatic;
}

std::optional<std::string> regionOfLocales(const std::vector<std::string>& localeTags) {
    const auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    for (const std::string& tag : localeTags) {
        std::size_t start = 0;
        bool first = true;
        while (start <= tag.size()) {
            const std::size_t end = std::min(tag.find_first_of("-_", start), tag.size());
            const std::string_view part = std::string_view(tag).substr(start, end - start);
            if (!first && part.size() == 2 && isLetter(part[0]) && isLetter(part[1]))
                return ui::asciiUpper(part);
            first = false;
            start = end + 1;
        }
    }
    return std::nullopt;
}

const std::optional<std::string>& platformRegion() {
    static const std::optional<std::string> region = [] {
        std::vector<std::string> tags;
        for (const QString& tag : QLocale::system().uiLanguages()) tags.push_back(tag.toStdString());
        tags.push_back(QLocale().name().toStdString());
        return regionOfLocales(tags);
    }();
    return region;
}

HeightUnit resolveHeightUnit(HeightUnit stored, const std::optional<std::string>& region) {
    if (stored != HeightUnit::automatic) return stored;
    static constexpr std::array<std::string_view, 12> imperialRegions = {"US", "PR", "GU", "VI", "AS", "MP",
                                                                         "UM", "LR", "MM", "GB", "CA", "PH"};
    if (region &&
        std::find(imperialRegions.begin(), imperialRegions.end(), *region) != imperialRegions.end()) {
        return HeightUnit::imperial;
    }
    return HeightUnit::metric;
}

}  // namespace hv
