#pragma once
// The 53 interface languages: their codes, native names, formatting locale tags and flags, the
// resolution of any language-like value (a stored preference, a URL parameter, a platform locale tag)
// to a language, text direction and the locale-aware upper-casing of titles.
//
//   AppLanguage lang = resolveLanguage("de_AT");        // AppLanguage::deAt
//   languageDefinition(lang).localeTag;                  // "de-AT"
//   textDirectionOf(AppLanguage::ar);                    // ui::TextDirection::rtl

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/core/json.h"
#include "toolkit/painting/direction.h"
#include "toolkit/views/locale.h"

namespace hv {

// In the fixed order of the language table; the index is used by iteration and the plural rules.
enum class AppLanguage : std::uint8_t {
    en,
    it,
    es,
    fr,
    de,
    pt,
    ru,
    tr,
    zh,
    zhHant,
    ja,
    fil,
    id,
    el,
    sr,
    hr,
    sl,
    lt,
    lv,
    et,
    pl,
    he,
    bg,
    ro,
    uk,
    cs,
    sk,
    hu,
    nl,
    fi,
    sv,
    bs,
    mk,
    sq,
    ca,
    da,
    deAt,
    enGb,
    esLatam,
    eu,
    gl,
    nlBe,
    ptPt,
    fa,
    ar,
    ms,
    isIcelandic,
    cnr,
    enBoston,
    mt,
    hi,
    az,
    ko,
};
inline constexpr std::size_t kAppLanguageCount = 53;

struct LanguageDefinition {
    AppLanguage language;
    std::string_view code;        // "zh-Hant", "es-419", "en-x-hv", "is"
    std::string_view nativeName;  // shown in language pickers and profiles
    std::string_view localeTag;   // BCP 47 tag of number and date formatting
    bool animationTexts;          // texts drawn into animated artwork may use this language
    bool rtl;                     // right-to-left script
};

// Every language in table order.
const std::array<AppLanguage, kAppLanguageCount>& allAppLanguages();
const LanguageDefinition& languageDefinition(AppLanguage language);
inline std::string_view languageCode(AppLanguage language) {
    return languageDefinition(language).code;
}

// Exact (case-sensitive) code lookup; nullopt for anything else.
std::optional<AppLanguage> languageByCode(std::string_view code);
std::optional<AppLanguage> languageByCode(const ui::Json& value);
inline std::optional<AppLanguage> languageByCode(const std::string& code) {
    return languageByCode(std::string_view(code));
}
inline std::optional<AppLanguage> languageByCode(const char* code) {
    return languageByCode(std::string_view(code));
}
// The language whose lower-cased code equals `lowerCaseCode`.
std::optional<AppLanguage> languageByLowerCaseCode(std::string_view lowerCaseCode);

// Never fails: anything unusable gives English.
AppLanguage resolveLanguage(AppLanguage language);
AppLanguage resolveLanguage(std::string_view value);
// A text goes through the text rules; any other kind of value gives English.
AppLanguage resolveLanguage(const ui::Json& value);
inline AppLanguage resolveLanguage(const std::string& value) {
    return resolveLanguage(std::string_view(value));
}
inline AppLanguage resolveLanguage(const char* value) {
    return resolveLanguage(std::string_view(value));
}

bool isRtlLanguage(AppLanguage language);
ui::TextDirection textDirectionOf(AppLanguage language);
// The direction of the platform locale whose language subtag is `languageSubtag` ("iw" counts as
// Hebrew): the text-direction resource of the application.
ui::TextDirection textDirectionForLocale(const ui::Locale& locale);

// The platform locale of a language (zh with script Hans, pt-BR, es-419, sr-Latn-ME for Montenegrin,
// en-MT for Maltese, en-US for the Bostonian variant, otherwise the code alone).
ui::Locale toolkitLocaleOf(AppLanguage language);
// The platform locales of every language, in table order: what the application declares it supports.
const std::vector<ui::Locale>& supportedToolkitLocales();

// Upper-cases a title for a language: the language subtag of `localeTag` (default: the formatting tag
// of the effective interface language); for Turkish and Azerbaijani every "i" becomes "İ" first, then
// the full Unicode upper-case mapping applies.
std::string localeUpperCase(std::string_view text, std::optional<std::string_view> localeTag = std::nullopt);

}  // namespace hv
