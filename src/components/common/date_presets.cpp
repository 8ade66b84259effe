#include "src/components/common/date_presets.h"

#include "src/i18n/i18n.h"
#include "src/utils/js_date.h"

namespace hv {
namespace {

std::string twoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string yearText(std::int64_t year) { return std::to_string(year); }

}  // namespace

std::string formatDateWithPreset(std::int64_t ms, HvDatePreset preset, std::optional<std::string_view> localeTag) {
    static constexpr const char* kEnglishMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    static constexpr const char* kItalianMonths[] = {"gen", "feb", "mar", "apr", "mag", "giu",
                                                     "lug", "ago", "set", "ott", "nov", "dic"};
    const std::string tag = localeTag ? std::string(*localeTag) : I18n::instance().formatLocaleTag();
    const bool italian = tag == "it" || tag.rfind("it-", 0) == 0;
    const DateTimeParts p = localParts(ms);
    const bool withTime = preset == HvDatePreset::day2DigitMonthShortYearTime2Digit;
    if (italian) {
        std::string out = twoDigits(p.day) + " " + kItalianMonths[p.month - 1] + " " + yearText(p.year);
        if (withTime) out += ", " + twoDigits(p.hour) + ":" + twoDigits(p.minute);
        return out;
    }
    std::string out = std::string(kEnglishMonths[p.month - 1]) + " " + twoDigits(p.day) + ", " + yearText(p.year);
    if (withTime) {
        const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
        out += ", " + twoDigits(hour12) + ":" + twoDigits(p.minute) + (p.hour < 12 ? " AM" : " PM");
    }
    return out;
}

}  // namespace hv
