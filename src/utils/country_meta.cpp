#include "src/utils/country_meta.h"

#include "src/i18n/translate.h"
#include "src/utils/country_names.h"
#include "src/utils/unicode/unicode_case.h"

namespace hv {

const std::vector<CountryMetaRow>& countryMetaTable() {
    static const std::vector<CountryMetaRow> rows = {
        {"US", "auth.unitedStates", "America/New_York", 38.9, -77.0},
        {"CA", "auth.canada", "America/Toronto", 45.4, -75.7},
        {"MX", "auth.mexico", "America/Mexico_City", 19.4, -99.1},
        {"BR", "auth.brazil", "America/Sao_Paulo", -15.8, -47.9},
        {"AR", "auth.argentina", "America/Argentina/Buenos_Aires", -34.6, -58.4},
        {"CL", "auth.chile", "America/Santiago", -33.4, -70.6},
        {"GB-ENG", "auth.england", "Europe/London", 51.5, -0.1},
        {"GB-SCT", "auth.scotland", "Europe/London", 55.9, -3.2},
        {"GB-WLS", "auth.wales", "Europe/London", 51.5, -3.2},
        {"IE", "auth.ireland", "Europe/Dublin", 53.3, -6.3},
        {"FR", "auth.france", "Europe/Paris", 48.9, 2.3},
        {"ES", "auth.spain", "Europe/Madrid", 40.4, -3.7},
        {"PT", "auth.portugal", "Europe/Lisbon", 38.7, -9.1},
        {"IT", "auth.italy", "Europe/Rome", 41.9, 12.5},
        {"DE", "auth.germany", "Europe/Berlin", 52.5, 13.4},
        {"NL", "auth.netherlands", "Europe/Amsterdam", 52.4, 4.9},
        {"BE", "auth.belgium", "Europe/Brussels", 50.8, 4.4},
        {"CH", "auth.switzerland", "Europe/Zurich", 46.9, 7.4},
        {"AT", "auth.austria", "Europe/Vienna", 48.2, 16.4},
        {"PL", "auth.poland", "Europe/Warsaw", 52.2, 21.0},
        {"CZ", "team.czechia", "Europe/Prague", 50.1, 14.4},
        {"HR", "auth.croatia", "Europe/Zagreb", 45.8, 16.0},
        {"RS", "auth.serbia", "Europe/Belgrade", 44.8, 20.5},
        {"SI", "auth.slovenia", "Europe/Ljubljana", 46.1, 14.5},
        {"GR", "auth.greece", "Europe/Athens", 38.0, 23.7},
        {"TR", "team.turkiye", "Europe/Istanbul", 39.9, 32.9},
        {"RU", "auth.russia", "Europe/Moscow", 55.8, 37.6},
        {"LT", "auth.lithuania", "Europe/Vilnius", 54.7, 25.3},
        {"LV", "auth.latvia", "Europe/Riga", 56.9, 24.1},
        {"EE", "auth.estonia", "Europe/Tallinn", 59.4, 24.8},
        {"FI", "auth.finland", "Europe/Helsinki", 60.2, 24.9},
        {"SE", "auth.sweden", "Europe/Stockholm", 59.3, 18.1},
        {"NO", "auth.norway", "Europe/Oslo", 59.9, 10.7},
        {"IL", "auth.israel", "Asia/Jerusalem", 31.8, 35.2},
        {"CN", "auth.china", "Asia/Shanghai", 39.9, 116.4},
        {"JP", "auth.japan", "Asia/Tokyo", 35.7, 139.7},
        {"KR", "team.southKorea", "Asia/Seoul", 37.6, 127.0},
        {"PH", "auth.philippines", "Asia/Manila", 14.6, 121.0},
        {"IN", "auth.india", "Asia/Kolkata", 28.6, 77.2},
        {"AU", "auth.australia", "Australia/Sydney", -35.3, 149.1},
        {"NZ", "auth.newZealand", "Pacific/Auckland", -41.3, 174.8},
        {"NG", "auth.nigeria", "Africa/Lagos", 9.1, 7.5},
        {"EG", "auth.egypt", "Africa/Cairo", 30.0, 31.2},
        {"ZA", "auth.southAfrica", "Africa/Johannesburg", -25.7, 28.2},
        {"BS", "auth.bahamas", "America/Nassau", 25.0, -77.3},
        {"JM", "auth.jamaica", "America/Jamaica", 18.0, -76.8},
        {"PA", "auth.panama", "America/Panama", 9.0, -79.5},
        {"CR", "auth.costaRica", "America/Costa_Rica", 9.9, -84.1},
        {"GT", "auth.guatemala", "America/Guatemala", 14.6, -90.5},
        {"DO", "auth.dominicanRepublic", "America/Santo_Domingo", 18.5, -69.9},
        {"PR", "auth.puertoRico", "America/Puerto_Rico", 18.5, -66.1},
        {"BB", "auth.barbados", "America/Barbados", 13.1, -59.6},
        {"CO", "auth.colombia", "America/Bogota", 4.7, -74.1},
        {"VE", "auth.venezuela", "America/Caracas", 10.5, -66.9},
        {"EC", "auth.ecuador", "America/Guayaquil", -0.2, -78.5},
        {"PE", "auth.peru", "America/Lima", -12.0, -77.0},
        {"BO", "auth.bolivia", "America/La_Paz", -16.5, -68.1},
        {"PY", "auth.paraguay", "America/Asuncion", -25.3, -57.6},
        {"UY", "auth.uruguay", "America/Montevideo", -34.9, -56.2},
        {"IS", "auth.iceland", "Atlantic/Reykjavik", 64.1, -21.9},
        {"DK", "auth.denmark", "Europe/Copenhagen", 55.7, 12.6},
        {"LU", "auth.luxembourg", "Europe/Luxembourg", 49.6, 6.1},
        {"AD", "auth.andorra", "Europe/Andorra", 42.5, 1.5},
        {"MT", "auth.malta", "Europe/Malta", 35.9, 14.5},
        {"HU", "auth.hungary", "Europe/Budapest", 47.5, 19.0},
        {"SK", "auth.slovakia", "Europe/Bratislava", 48.1, 17.1},
        {"BA", "auth.bosniaAndHerzegovina", "Europe/Sarajevo", 43.9, 18.4},
        {"ME", "auth.montenegro", "Europe/Podgorica", 42.4, 19.3},
        {"MK", "auth.northMacedonia", "Europe/Skopje", 42.0, 21.4},
        {"AL", "auth.albania", "Europe/Tirane", 41.3, 19.8},
        {"RO", "auth.romania", "Europe/Bucharest", 44.4, 26.1},
        {"BG", "auth.bulgaria", "Europe/Sofia", 42.7, 23.3},
        {"MD", "auth.moldova", "Europe/Chisinau", 47.0, 28.9},
        {"UA", "auth.ukraine", "Europe/Kiev", 50.5, 30.5},
        {"BY", "auth.belarus", "Europe/Minsk", 53.9, 27.6},
        {"CY", "auth.cyprus", "Asia/Nicosia", 35.2, 33.4},
        {"GE", "auth.georgia", "Asia/Tbilisi", 41.7, 44.8},
        {"AM", "auth.armenia", "Asia/Yerevan", 40.2, 44.5},
        {"AZ", "auth.azerbaijan", "Asia/Baku", 40.4, 49.9},
        {"LB", "auth.lebanon", "Asia/Beirut", 33.9, 35.5},
        {"SA", "auth.saudiArabia", "Asia/Riyadh", 24.7, 46.7},
        {"AE", "auth.unitedArabEmirates", "Asia/Dubai", 24.5, 54.4},
        {"IR", "auth.iran", "Asia/Tehran", 35.7, 51.4},
        {"KZ", "auth.kazakhstan", "Asia/Almaty", 51.2, 71.4},
        {"PK", "auth.pakistan", "Asia/Karachi", 33.7, 73.1},
        {"TH", "auth.thailand", "Asia/Bangkok", 13.8, 100.5},
        {"VN", "auth.vietnam", "Asia/Ho_Chi_Minh", 21.0, 105.8},
        {"MY", "auth.malaysia", "Asia/Kuala_Lumpur", 3.1, 101.7},
        {"SG", "auth.singapore", "Asia/Singapore", 1.4, 103.8},
        {"ID", "auth.indonesia", "Asia/Jakarta", -6.2, 106.8},
        {"HK", "auth.hongKong", "Asia/Hong_Kong", 22.3, 114.2},
        {"MO", "auth.macau", "Asia/Macau", 22.2, 113.5},
        {"TW", "auth.taiwan", "Asia/Taipei", 25.0, 121.5},
        {"MA", "auth.morocco", "Africa/Casablanca", 34.0, -6.8},
        {"DZ", "auth.algeria", "Africa/Algiers", 36.8, 3.1},
        {"TN", "auth.tunisia", "Africa/Tunis", 36.8, 10.2},
        {"SN", "auth.senegal", "Africa/Dakar", 14.7, -17.5},
        {"GH", "auth.ghana", "Africa/Accra", 5.6, -0.2},
    };
    return rows;
}

std::string localizedCountryName(std::string_view code, std::string_view nameKey,
                                 const InterfaceLanguage& language) {
    const std::string text = translate(nameKey, {{"locale", language.code}});
    if (language.code == "en") return text;
    if (code == "GB-ENG") return translate("auth.england", {{"locale", language.code}});
    if (code == "GB-SCT") return translate("auth.scotland", {{"locale", language.code}});
    if (code == "GB-WLS") return translate("auth.wales", {{"locale", language.code}});
    if (auto name = countryNameInLocale(code, language.localeTag)) return *name;
    return text;
}

std::optional<CountryMeta> CountryMeta::lookup(std::string_view code) {
    return lookup(code, currentInterfaceLanguage());
}

std::optional<CountryMeta> CountryMeta::lookup(std::string_view code, const InterfaceLanguage& language) {
    const std::string upper = upperCaseUnicode(code);
    for (const CountryMetaRow& row : countryMetaTable()) {
        if (row.code != upper) continue;
        return CountryMeta{localizedCountryName(row.code, row.nameKey, language), std::string(row.timeZone),
                           row.latitude, row.longitude};
    }
    return std::nullopt;
}

}  // namespace hv
