#include "src/utils/country_names.h"

#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>

namespace hv {

namespace {

// The formatting locales of the interface languages that carry a country name table.
constexpr std::array<std::string_view, 51> tableLocales = {
    "it-IT",
    "es",
    "fr-FR",
    "de-DE",
    "pt-BR",
    "ru-RU",
    "tr-TR",
    "zh-CN",
    "zh-TW",
    "ja-JP",
    "fil-PH",
    "id-ID",
    "el-GR",
    "sr-Latn-RS",
    "hr-HR",
    "sl-SI",
    "lt-LT",
    "lv-LV",
    "et-EE",
    "pl-PL",
    "he-IL",
    "bg-BG",
    "ro-RO",
    "uk-UA",
    "cs-CZ",
    "sk-SK",
    "hu-HU",
    "nl-NL",
    "fi-FI",
    "sv-SE",
    "bs-Latn-BA",
    "mk-MK",
    "sq-AL",
    "ca-ES",
    "da-DK",
    "de-AT",
    "en-GB",
    "es-419",
    "eu-ES",
    "gl-ES",
    "nl-BE",
    "pt-PT",
    "fa-IR-u-ca-gregory-nu-latn",
    "ar-SA-u-ca-gregory-nu-latn",
    "ms-MY",
    "is-IS",
    "sr-Latn-ME",
    "mt-MT",
    "hi-IN-u-nu-latn",
    "az-Latn-AZ",
    "ko-KR",
};

// An assigned ISO 3166-1 code that the tables name: every one but "GB" (the client names the home
// nations instead).
bool isNamedCode(std::string_view code) {
    if (code.size() != 2 || code == "GB") return false;
    for (const char* const* assigned = uloc_getISOCountries(); *assigned != nullptr; ++assigned) {
        if (code == *assigned) return true;
    }
    return false;
}

}  // namespace

std::optional<std::string> countryNameInLocale(std::string_view code, std::string_view localeTag) {
    if (!isNamedCode(code)) return std::nullopt;
    if (localeTag == "mt-MT" && code == "IO") return std::nullopt;  // the Maltese table lacks it
    if (std::find(tableLocales.begin(), tableLocales.end(), localeTag) == tableLocales.end())
        return std::nullopt;
    // "nl-BE" shares the Dutch table.
    const std::string tag = localeTag == "nl-BE" ? "nl-NL" : std::string(localeTag);
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale display = icu::Locale::forLanguageTag(tag, status);
    if (U_FAILURE(status)) return std::nullopt;
    const icu::Locale region("", std::string(code).c_str());
    icu::UnicodeString name;
    region.getDisplayCountry(display, name);
    std::string out;
    name.toUTF8String(out);
    if (out.empty() || out == code) return std::nullopt;
    return out;
}

}  // namespace hv
