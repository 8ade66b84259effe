#include "src/i18n/app_language.h"

#include <algorithm>
#include <unordered_map>

#include "src/i18n/i18n.h"
#include "src/utils/unicode/code_points.h"
#include "src/utils/unicode/unicode_case.h"

namespace hv {

namespace {

using L = AppLanguage;

constexpr LanguageDefinition kTable[kAppLanguageCount] = {
    {L::en, "en", "English", "en-US", true, false},
    {L::it, "it", "Italiano", "it-IT", true, false},
    {L::es, "es", "Español", "es", true, false},
    {L::fr, "fr", "Français", "fr-FR", true, false},
    {L::de, "de", "Deutsch", "de-DE", true, false},
    {L::pt, "pt", "Português (Brasil)", "pt-BR", true, false},
    {L::ru, "ru", "Русский", "ru-RU", false, false},
    {L::tr, "tr", "Türkçe", "tr-TR", true, false},
    {L::zh, "zh", "简体中文", "zh-CN", false, false},
    {L::zhHant, "zh-Hant", "繁體中文", "zh-TW", false, false},
    {L::ja, "ja", "日本語", "ja-JP", false, false},
    {L::fil, "fil", "Filipino", "fil-PH", true, false},
    {L::id, "id", "Bahasa Indonesia", "id-ID", true, false},
    {L::el, "el", "Ελληνικά", "el-GR", false, false},
    {L::sr, "sr", "Srpski", "sr-Latn-RS", true, false},
    {L::hr, "hr", "Hrvatski", "hr-HR", true, false},
    {L::sl, "sl", "Slovenščina", "sl-SI", true, false},
    {L::lt, "lt", "Lietuvių", "lt-LT", true, false},
    {L::lv, "lv", "Latviešu", "lv-LV", true, false},
    {L::et, "et", "Eesti", "et-EE", true, false},
    {L::pl, "pl", "Polski", "pl-PL", true, false},
    {L::he, "he", "עברית", "he-IL", false, true},
    {L::bg, "bg", "Български", "bg-BG", false, false},
    {L::ro, "ro", "Română", "ro-RO", false, false},
    {L::uk, "uk", "Українська", "uk-UA", false, false},
    {L::cs, "cs", "Čeština", "cs-CZ", true, false},
    {L::sk, "sk", "Slovenčina", "sk-SK", true, false},
    {L::hu, "hu", "Magyar", "hu-HU", true, false},
    {L::nl, "nl", "Nederlands", "nl-NL", true, false},
    {L::fi, "fi", "Suomi", "fi-FI", true, false},
    {L::sv, "sv", "Svenska", "sv-SE", true, false},
    {L::bs, "bs", "Bosanski", "bs-Latn-BA", true, false},
    {L::mk, "mk", "Македонски", "mk-MK", false, false},
    {L::sq, "sq", "Shqip", "sq-AL", true, false},
    {L::ca, "ca", "Català", "ca-ES", true, false},
    {L::da, "da", "Dansk", "da-DK", true, false},
    {L::deAt, "de-AT", "Deutsch (Österreich)", "de-AT", true, false},
    {L::enGb, "en-GB", "English (UK)", "en-GB", true, false},
    {L::esLatam, "es-419", "Español (Sudamérica)", "es-419", true, false},
    {L::eu, "eu", "Euskara", "eu-ES", true, false},
    {L::gl, "gl", "Galego", "gl-ES", true, false},
    {L::nlBe, "nl-BE", "Nederlands (België)", "nl-BE", true, false},
    {L::ptPt, "pt-PT", "Português (Portugal)", "pt-PT", true, false},
    {L::fa, "fa", "فارسی", "fa-IR-u-ca-gregory-nu-latn", false, true},
    {L::ar, "ar", "العربية", "ar-SA-u-ca-gregory-nu-latn", false, true},
    {L::ms, "ms", "Bahasa Melayu", "ms-MY", true, false},
    {L::isIcelandic, "is", "Íslenska", "is-IS", true, false},
    {L::cnr, "cnr", "Crnogorski", "sr-Latn-ME", true, false},
    {L::enBoston, "en-x-hv", "Bostonian", "en-US", true, false},
    {L::mt, "mt", "Malti", "mt-MT", true, false},
    {L::hi, "hi", "हिन्दी", "hi-IN-u-nu-latn", false, false},
    {L::az, "az", "Azərbaycanca", "az-Latn-AZ", false, false},
    {L::ko, "ko", "한국어", "ko-KR", false, false},
};

std::string asciiLower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::vector<std::string> splitTag(std::string_view tag) {
    std::vector<std::string> parts(1);
    for (const char c : tag) {
        if (c == '-' || c == '_') {
            parts.emplace_back();
        } else {
            parts.back().push_back(c);
        }
    }
    return parts;
}

struct Lookups {
    std::unordered_map<std::string_view, AppLanguage> byCode;
    std::unordered_map<std::string, AppLanguage> byLowerCaseCode;
    Lookups() {
        for (const auto& row : kTable) {
            byCode.emplace(row.code, row.language);
            byLowerCaseCode.emplace(asciiLower(row.code), row.language);
        }
    }
};

const Lookups& lookups() {
    static const Lookups instance;
    return instance;
}

bool contains(const std::vector<std::string>& parts, std::string_view value) {
    return std::find(parts.begin(), parts.end(), value) != parts.end();
}

}  // namespace

const std::array<AppLanguage, kAppLanguageCount>& allAppLanguages() {
    static const std::array<AppLanguage, kAppLanguageCount> all = [] {
        std::array<AppLanguage, kAppLanguageCount> out{};
        for (std::size_t i = 0; i < kAppLanguageCount; ++i) out[i] = kTable[i].language;
        return out;
    }();
    return all;
}

const LanguageDefinition& languageDefinition(AppLanguage language) {
    const auto index = static_cast<std::size_t>(language);
    return kTable[index < kAppLanguageCount ? index : 0];
}

std::optional<AppLanguage> languageByCode(std::string_view code) {
    const auto& map = lookups().byCode;
    const auto found = map.find(code);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

std::optional<AppLanguage> languageByCode(const ui::Json& value) {
    if (!value.isString()) return std::nullopt;
    return languageByCode(value.asString());
}

std::optional<AppLanguage> languageByLowerCaseCode(std::string_view lowerCaseCode) {
    const auto& map = lookups().byLowerCaseCode;
    const auto found = map.find(std::string(lowerCaseCode));
    if (found == map.end()) return std::nullopt;
    return found->second;
}

AppLanguage resolveLanguage(AppLanguage language) {
    return language;
}

AppLanguage resolveLanguage(std::string_view value) {
    if (const auto exact = languageByCode(value)) return *exact;
    const std::vector<std::string> parts = splitTag(asciiLower(trimScriptWhiteSpace(value)));
    const std::string& first = parts.front();
    if (first == "zh" && (contains(parts, "hant") ||
                          (!contains(parts, "hans") &&
                           (contains(parts, "tw") || contains(parts, "hk") || contains(parts, "mo"))))) {
        return AppLanguage::zhHant;
    }
    std::string normalised;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) normalised += '-';
        normalised += parts[i];
    }
    for (const auto& row : kTable) {
        const std::string code = asciiLower(row.code);
        if (normalised == code) return row.language;
        if (code.find('-') != std::string::npos && normalised.rfind(code + "-", 0) == 0) return row.language;
    }
    static const char* const kLatinAmerica[] = {"mx", "ar", "bo", "cl", "co", "cr", "cu", "do", "ec", "gt",
                                                "hn", "ni", "pa", "pe", "pr", "py", "sv", "uy", "ve"};
    if (first == "es" && parts.size() > 1 &&
        std::find(std::begin(kLatinAmerica), std::end(kLatinAmerica), parts[1]) != std::end(kLatinAmerica)) {
        return AppLanguage::esLatam;
    }
    if (const auto byFirst = languageByCode(first)) return *byFirst;
    if (first == "tl") return AppLanguage::fil;
    if (first == "in") return AppLanguage::id;
    if (first == "iw") return AppLanguage::he;
    if (first == "sh") return AppLanguage::sr;
    return AppLanguage::en;
}

AppLanguage resolveLanguage(const ui::Json& value) {
    if (!value.isString()) return AppLanguage::en;
    return resolveLanguage(std::string_view(value.asString()));
}

bool isRtlLanguage(AppLanguage language) {
    return languageDefinition(language).rtl;
}

ui::TextDirection textDirectionOf(AppLanguage language) {
    return isRtlLanguage(language) ? ui::TextDirection::rtl : ui::TextDirection::ltr;
}

ui::TextDirection textDirectionForLocale(const ui::Locale& locale) {
    // The platform may still hand out the deprecated code of Hebrew.
    const std::string code = locale.languageCode == "iw" ? "he" : locale.languageCode;
    return textDirectionOf(resolveLanguage(std::string_view(code)));
}

ui::Locale toolkitLocaleOf(AppLanguage language) {
    switch (language) {
        case L::zh:
            return {"zh", "Hans", ""};
        case L::zhHant:
            return {"zh", "Hant", "TW"};
        case L::pt:
            return {"pt", "", "BR"};
        case L::deAt:
            return {"de", "", "AT"};
        case L::enGb:
            return {"en", "", "GB"};
        case L::nlBe:
            return {"nl", "", "BE"};
        case L::ptPt:
            return {"pt", "", "PT"};
        case L::esLatam:
            return {"es", "", "419"};
        case L::enBoston:
            return {"en", "", "US"};
        case L::cnr:
            return {"sr", "Latn", "ME"};
        case L::mt:
            return {"en", "", "MT"};
        case L::sr:
            return {"sr", "Latn", ""};
        default:
            return {std::string(languageCode(language)), "", ""};
    }
}

const std::vector<ui::Locale>& supportedToolkitLocales() {
    static const std::vector<ui::Locale> locales = [] {
        std::vector<ui::Locale> out;
        for (const AppLanguage language : allAppLanguages()) out.push_back(toolkitLocaleOf(language));
        return out;
    }();
    return locales;
}

std::string localeUpperCase(std::string_view text, std::optional<std::string_view> localeTag) {
    const std::string tag = localeTag ? std::string(*localeTag) : I18n::instance().formatLocaleTag();
    const std::string language = asciiLower(splitTag(tag).front());
    if (language == "tr" || language == "az") {
        std::string dotted;
        dotted.reserve(text.size() + 8);
        for (const char c : text) {
            if (c == 'i') {
                dotted += "\u0130";
            } else {
                dotted.push_back(c);
            }
        }
        return upperCaseUnicode(dotted);
    }
    return upperCaseUnicode(text);
}

}  // namespace hv
