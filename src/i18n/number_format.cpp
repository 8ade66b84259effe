#include "src/i18n/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "src/i18n/app_language.h"
#include "src/i18n/i18n.h"
#include "toolkit/core/json.h"

namespace hv {

namespace {

#define NBSP "\u00A0"
#define NNBSP "\u202F"
#define MINUS "\u2212"
#define LRM "\u200E"
#define RLM "\u200F"

// One row of the style table. Patterns hold "#" where the digits go; an empty negative currency
// pattern means the minus sign followed by the positive pattern.
struct Row {
    const char* tag;
    const char* group;
    const char* decimal;
    int secondaryGroupSize;
    int minimumGroupingDigits;
    const char* minus;
    const char* nan;
    const char* percent;
    const char* currency;
    const char* negativeCurrency = "";
    const char* currencyGroup = nullptr;  // when the currency style groups differently
    bool currencyNonFiniteWithoutSpace = false;
};

const Row kRows[] = {
    {"en-US", ",", ".", 3, 1, "-", "NaN", "#%", "$#"},
    {"it-IT", ".", ",", 3, 2, "-", "NaN", "#%", "#" NBSP "USD"},
    {"es", ".", ",", 3, 2, "-", "NaN", "#" NBSP "%", "#" NBSP "US$"},
    {"fr-FR", NNBSP, ",", 3, 1, "-", "NaN", "#" NBSP "%", "#" NBSP "$US"},
    {"de-DE", ".", ",", 3, 1, "-", "NaN", "#" NBSP "%", "#" NBSP "$"},
    {"pt-BR", ".", ",", 3, 1, "-", "NaN", "#%", "US$" NBSP "#"},
    {"ru-RU", NBSP, ",", 3, 1, "-", "не" NBSP "число", "#" NBSP "%", "#" NBSP "$"},
    {"tr-TR", ".", ",", 3, 1, "-", "NaN", "%#", "$#"},
    {"zh-CN", ",", ".", 3, 1, "-", "NaN", "#%", "US$#"},
    {"zh-TW", ",", ".", 3, 1, "-", "非數值", "#%", "US$#"},
    {"ja-JP", ",", ".", 3, 1, "-", "NaN", "#%", "$#"},
    {"fil-PH", ",", ".", 3, 1, "-", "NaN", "#%", "$#"},
    {"id-ID", ".", ",", 3, 1, "-", "NaN", "#%", "US$#"},
    {"el-GR", ".", ",", 3, 1, "-", "NaN", "#%", "#" NBSP "$"},
    {"sr-Latn-RS", ".", ",", 3, 1, "-", "NaN", "#%", "#" NBSP "US$"},
    {"hr-HR", ".", ",", 3, 1, MINUS, "NaN", "#" NBSP "%", "#" NBSP "USD"},
    {"sl-SI", ".", ",", 3, 2, MINUS, "NaN", "#" NBSP "%", "#" NBSP "$"},
    {"lt-LT", NBSP, ",", 3, 1, MINUS, "NaN", "#" NBSP "%", "#" NBSP "USD"},
    {"lv-LV", NBSP, ",", 3, 2, "-", "NS", "#%", "#" NBSP "$"},
    {"et-EE", NBSP, ",", 3, 2, MINUS, "NaN", "#%", "#" NBSP "$"},
    {"pl-PL", NBSP, ",", 3, 2, "-", "NaN", "#%", "#" NBSP "USD"},
    {"he-IL", ",", ".", 3, 1, LRM "-", "NaN", "#%", RLM "#" NBSP RLM "$", RLM LRM "-#" NBSP RLM "$"},
    {"bg-BG", NBSP, ",", 3, 2, "-", "NaN", "#%", "#" NBSP "щ.д."},
    {"ro-RO", ".", ",", 3, 1, "-", "NaN", "#" NBSP "%", "#" NBSP "USD"},
    {"uk-UA", NBSP, ",", 3, 1, "-", "NaN", "#%", "#" NBSP "USD"},
    {"cs-CZ", NBSP, ",", 3, 1, "-", "NaN", "#" NBSP "%", "#" NBSP "US$"},
    {"sk-SK", NBSP, ",", 3, 1, "-", "NaN", "#" NBSP "%", "#" NBSP "USD"},
    {"hu-HU", NBSP, ",", 3, 2, "-", "NaN", "#%", "#" NBSP "USD"},
    {"nl-NL", ".", ",", 3, 1, "-", "NaN", "#%", "US$" NBSP "#", "US$" NBSP "-#"},
    {"fi-FI", NBSP, ",", 3, 1, MINUS, "epäluku", "#" NBSP "%", "#" NBSP "$"},
    {"sv-SE", NBSP, ",", 3, 1, MINUS, "NaN", "#" NBSP "%", "#" NBSP "US$"},
    {"bs-Latn-BA", ".", ",", 3, 1, "-", "NaN", "#%", "#" NBSP "USD"},
    {"mk-MK", ".", ",", 3, 1, "-", "NaN", "#" NBSP "%", "#" NBSP "US$"},
    {"sq-AL", NBSP, ",", 3, 2, "-", "NaN", "#%", "#" NBSP "US$"},
    {"ca-ES", ".", ",", 3, 1, "-", "NaN", "#" NBSP "%", "#" NBSP "USD"},
    {"da-DK", ".", ",", 3, 1, "-", "NaN", "#" NBSP "%", "#" NBSP "US$"},
    {"de-AT", NBSP, ",", 3, 1, "-", "NaN", "#" NBSP "%", "$" NBSP "#", "", "."},
    {"en-GB", ",", ".", 3, 1, "-", "NaN", "#%", "US$#"},
    {"es-419", ",", ".", 3, 1, "-", "NaN", "#%", "USD" NBSP "#", "", nullptr, true},
    {"eu-ES", ".", ",", 3, 1, MINUS, "NaN", "%" NBSP "#", "#" NBSP "US$"},
    {"gl-ES", ".", ",", 3, 1, "-", "NaN", "#" NBSP "%", "#" NBSP "$"},
    {"nl-BE", ".", ",", 3, 1, "-", "NaN", "#%", "US$" NBSP "#", "US$" NBSP "-#"},
    {"pt-PT", NBSP, ",", 3, 2, "-", "NaN", "#%", "#" NBSP "US$"},
    {"fa-IR-u-ca-gregory-nu-latn", ",", ".", 3, 1, LRM MINUS, "ناعدد", "#%", LRM "$" NBSP "#"},
    {"ar-SA-u-ca-gregory-nu-latn", ",", ".", 3, 1, LRM "-", "ليس" NBSP "رقمًا", "#٪", RLM "#" NBSP "US$",
     RLM LRM "-#" NBSP "US$"},
    {"ms-MY", ",", ".", 3, 1, "-", "NaN", "#%", "USD" NBSP "#", "", nullptr, true},
    {"is-IS", ".", ",", 3, 1, "-", "NaN", "#%", "#" NBSP "USD"},
    {"sr-Latn-ME", ".", ",", 3, 1, "-", "NaN", "#%", "#" NBSP "US$"},
    {"mt-MT", ",", ".", 3, 1, "-", "NaN", "#%", "US$#"},
    {"hi-IN-u-nu-latn", ",", ".", 2, 1, "-", "NaN", "#%", "$#"},
    {"az-Latn-AZ", ".", ",", 3, 1, "-", "NaN", "#%", "#" NBSP "US$"},
    {"ko-KR", ",", ".", 3, 1, "-", "NaN", "#%", "US$#"},
};

#undef NBSP
#undef NNBSP
#undef MINUS
#undef LRM
#undef RLM

void splitPattern(std::string_view pattern, std::string& prefix, std::string& suffix) {
    const auto at = pattern.find('#');
    prefix = std::string(pattern.substr(0, at));
    suffix = at == std::string_view::npos ? std::string() : std::string(pattern.substr(at + 1));
}

HvNumberStyleData makeStyle(const Row& row, HvNumberStyleId style) {
    HvNumberStyleData data;
    data.groupSeparator =
        style == HvNumberStyleId::currencyUsd && row.currencyGroup ? row.currencyGroup : row.group;
    data.decimalSeparator = row.decimal;
    data.secondaryGroupSize = row.secondaryGroupSize;
    data.minimumGroupingDigits = row.minimumGroupingDigits;
    const std::string_view positive = style == HvNumberStyleId::decimal   ? std::string_view("#")
                                      : style == HvNumberStyleId::percent ? std::string_view(row.percent)
                                                                          : std::string_view(row.currency);
    splitPattern(positive, data.positivePrefix, data.positiveSuffix);
    if (style == HvNumberStyleId::currencyUsd && *row.negativeCurrency) {
        splitPattern(row.negativeCurrency, data.negativePrefix, data.negativeSuffix);
    } else {
        data.negativePrefix = row.minus + data.positivePrefix;
        data.negativeSuffix = data.positiveSuffix;
    }
    std::string prefix = data.positivePrefix, negativePrefix = data.negativePrefix;
    if (style == HvNumberStyleId::currencyUsd && row.currencyNonFiniteWithoutSpace) {
        const std::string nbsp = "\u00A0";
        for (std::string* p : {&prefix, &negativePrefix}) {
            if (p->size() >= nbsp.size() && p->compare(p->size() - nbsp.size(), nbsp.size(), nbsp) == 0) {
                p->resize(p->size() - nbsp.size());
            }
        }
    }
    data.nanText = prefix + row.nan + data.positiveSuffix;
    data.infinityText = prefix + "∞" + data.positiveSuffix;
    data.negativeInfinityText = negativePrefix + "∞" + data.negativeSuffix;
    return data;
}

struct StyleTable {
    // Indexed by the language table: the row of each language's formatting tag.
    std::vector<std::array<HvNumberStyleData, 3>> rows;
    std::unordered_map<std::string, std::size_t> indexByTag;
    StyleTable() {
        std::unordered_map<std::string_view, const Row*> byTag;
        for (const Row& row : kRows) byTag.emplace(row.tag, &row);
        for (const AppLanguage language : allAppLanguages()) {
            const std::string_view tag = languageDefinition(language).localeTag;
            const Row& row = *byTag.at(tag);
            rows.push_back({makeStyle(row, HvNumberStyleId::decimal),
                            makeStyle(row, HvNumberStyleId::percent),
                            makeStyle(row, HvNumberStyleId::currencyUsd)});
            // A tag used by two languages maps to the later one; both rows are the same.
            indexByTag[std::string(tag)] = rows.size() - 1;
        }
    }
};

const StyleTable& styleTable() {
    static const StyleTable table;
    return table;
}

// The digits of |value| without leading or trailing zeros and the exponent E: value = 0.D x 10^E.
void decimalDigits(const FormattableNumber& value, std::string& digits, int& exponent) {
    std::string text;
    if (value.isInteger) {
        text = std::to_string(value.integer);
        if (!text.empty() && text[0] == '-') text.erase(0, 1);
    } else {
        text = ui::jsNumberToString(std::fabs(value.real));
    }
    int written = 0;
    if (const auto e = text.find('e'); e != std::string::npos) {
        written = std::stoi(text.substr(e + 1));
        text.resize(e);
    }
    const auto point = text.find('.');
    const std::string integerDigits = text.substr(0, point);
    digits = integerDigits + (point == std::string::npos ? std::string() : text.substr(point + 1));
    exponent = static_cast<int>(integerDigits.size()) + written;
    std::size_t leading = 0;
    while (leading < digits.size() && digits[leading] == '0') ++leading;
    digits.erase(0, leading);
    exponent -= static_cast<int>(leading);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {
        digits = "0";
        exponent = 1;
    }
}

void roundDigits(std::string& digits, int& exponent, int maximumFraction) {
    const long keep = static_cast<long>(maximumFraction) + exponent;
    if (keep >= static_cast<long>(digits.size())) return;
    if (keep < 0) {
        digits = "0";
        exponent = 1;
        return;
    }
    const bool roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    digits.resize(static_cast<std::size_t>(keep));
    if (roundUp) {
        std::size_t i = digits.size();
        bool carry = true;
        while (carry && i > 0) {
            --i;
            if (digits[i] == '9') {
                digits[i] = '0';
            } else {
                ++digits[i];
                carry = false;
            }
        }
        if (carry) {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) {
        digits = "0";
        exponent = 1;
    }
}

std::string groupInteger(const std::string& integer, const HvNumberStyleData& data) {
    if (static_cast<int>(integer.size()) < 3 + data.minimumGroupingDigits) return integer;
    std::vector<std::string> groups;
    groups.push_back(integer.substr(integer.size() - 3));
    std::size_t end = integer.size() - 3;
    const std::size_t size =
        static_cast<std::size_t>(data.secondaryGroupSize > 0 ? data.secondaryGroupSize : 3);
    while (end > 0) {
        const std::size_t start = end > size ? end - size : 0;
        groups.push_back(integer.substr(start, end - start));
        end = start;
    }
    std::string out;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        if (!out.empty()) out += data.groupSeparator;
        out += *it;
    }
    return out;
}

}  // namespace

std::size_t localeIndexFor(std::optional<std::string_view> tag) {
    const std::string resolvedTag = tag ? std::string(*tag) : I18n::instance().formatLocaleTag();
    const auto& table = styleTable();
    if (const auto found = table.indexByTag.find(resolvedTag); found != table.indexByTag.end())
        return found->second;
    const AppLanguage language = resolveLanguage(std::string_view(resolvedTag));
    const std::string languageTag(languageDefinition(language).localeTag);
    if (const auto found = table.indexByTag.find(languageTag); found != table.indexByTag.end())
        return found->second;
    return 0;
}

const HvNumberStyleData& numberStyleData(std::size_t localeIndex, HvNumberStyleId style) {
    const auto& rows = styleTable().rows;
    return rows[localeIndex < rows.size() ? localeIndex : 0][static_cast<std::size_t>(style)];
}

std::string formatStyledNumber(FormattableNumber value, HvNumberStyleId style,
                               std::optional<std::string_view> localeTag,
                               std::optional<int> minimumFractionDigits,
                               std::optional<int> maximumFractionDigits) {
    const int defaultMin = style == HvNumberStyleId::currencyUsd ? 2 : 0;
    const int defaultMax = style == HvNumberStyleId::decimal ? 3 : style == HvNumberStyleId::percent ? 0 : 2;
    int minimum = defaultMin, maximum = defaultMax;
    if (minimumFractionDigits && maximumFractionDigits) {
        minimum = *minimumFractionDigits;
        maximum = *maximumFractionDigits;
        if (maximum < minimum) throw std::range_error("maximumFractionDigits value is out of range.");
    } else if (minimumFractionDigits) {
        minimum = *minimumFractionDigits;
        maximum = std::max(minimum, defaultMax);
    } else if (maximumFractionDigits) {
        maximum = *maximumFractionDigits;
        minimum = std::min(maximum, defaultMin);
    }
    if (minimum < 0 || minimum > 100 || maximum < 0 || maximum > 100) {
        throw std::range_error("fraction digits out of range");
    }
    const HvNumberStyleData& data = numberStyleData(localeIndexFor(localeTag), style);
    if (!value.isInteger && std::isnan(value.real)) return data.nanText;
    const bool negative = value.isInteger ? value.integer < 0 : (value.real < 0 || std::signbit(value.real));
    if (!value.isInteger && std::isinf(value.real))
        return negative ? data.negativeInfinityText : data.infinityText;

    std::string digits;
    int exponent = 0;
    decimalDigits(value, digits, exponent);
    if (style == HvNumberStyleId::percent && digits != "0") exponent += 2;
    roundDigits(digits, exponent, maximum);

    const int length = static_cast<int>(digits.size());
    std::string integer;
    if (exponent <= 0) {
        integer = "0";
    } else if (exponent < length) {
        integer = digits.substr(0, static_cast<std::size_t>(exponent));
    } else {
        integer = digits + std::string(static_cast<std::size_t>(exponent - length), '0');
    }
    std::size_t leading = 0;
    while (leading + 1 < integer.size() && integer[leading] == '0') ++leading;
    integer.erase(0, leading);
    std::string fraction;
    if (exponent < length) {
        fraction = exponent < 0 ? std::string(static_cast<std::size_t>(-exponent), '0') + digits
                                : digits.substr(static_cast<std::size_t>(std::max(exponent, 0)));
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (static_cast<int>(fraction.size()) < minimum)
        fraction.append(static_cast<std::size_t>(minimum) - fraction.size(), '0');

    std::string number = groupInteger(integer, data);
    if (!fraction.empty()) number += data.decimalSeparator + fraction;
    return negative ? data.negativePrefix + number + data.negativeSuffix
                    : data.positivePrefix + number + data.positiveSuffix;
}

std::string formatNumber(FormattableNumber value, std::optional<std::string_view> localeTag,
                         std::optional<int> minimumFractionDigits, std::optional<int> maximumFractionDigits) {
    return formatStyledNumber(value, HvNumberStyleId::decimal, localeTag, minimumFractionDigits,
                              maximumFractionDigits);
}

namespace {

constexpr const char* kDash = "\u2014";

std::pair<int, int> fractionBounds(int minimum, int maximum) {
    maximum = std::clamp(maximum, 0, 20);
    minimum = std::clamp(minimum, 0, maximum);
    return {minimum, maximum};
}

}  // namespace

std::string formatDecimal(double value, int maximumFractionDigits, int minimumFractionDigits) {
    if (!std::isfinite(value)) return kDash;
    const auto [minimum, maximum] = fractionBounds(minimumFractionDigits, maximumFractionDigits);
    return formatNumber(value, std::nullopt, minimum, maximum);
}

std::string formatPercentOrDash(double value, int fractionDigits) {
    if (!std::isfinite(value)) return kDash;
    const auto [minimum, maximum] = fractionBounds(0, fractionDigits);
    return formatStyledNumber(value, HvNumberStyleId::percent, std::nullopt, minimum, maximum);
}

std::string formatUsd(double value, int minimumFractionDigits, int maximumFractionDigits) {
    const auto [minimum, maximum] = fractionBounds(minimumFractionDigits, maximumFractionDigits);
    return formatStyledNumber(value, HvNumberStyleId::currencyUsd, std::nullopt, minimum, maximum);
}

}  // namespace hv
