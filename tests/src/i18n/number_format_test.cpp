#include "src/i18n/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/i18n/i18n.h"

namespace hv {
namespace {

#define NBSP "\u00A0"
#define NNBSP "\u202F"
#define MINUS "\u2212"
#define LRM "\u200E"
#define RLM "\u200F"

using Style = HvNumberStyleId;

// Every formatting tag: -1234.5 in the decimal style, 0.256 as a percentage, -5 and 1234.5 dollars.
TEST(NumberFormat, WritesEveryLocaleInItsOwnStyle) {
    struct Row {
        const char* tag;
        const char* decimal;
        const char* percent;
        const char* negativeDollars;
        const char* dollars;
    };
    const Row rows[] = {
        {"en-US", "-1,234.5", "26%", "-$5.00", "$1,234.50"},
        {"it-IT", "-1234,5", "26%", "-5,00" NBSP "USD", "1234,50" NBSP "USD"},
        {"es", "-1234,5", "26" NBSP "%", "-5,00" NBSP "US$", "1234,50" NBSP "US$"},
        {"fr-FR", "-1" NNBSP "234,5", "26" NBSP "%", "-5,00" NBSP "$US", "1" NNBSP "234,50" NBSP "$US"},
        {"de-DE", "-1.234,5", "26" NBSP "%", "-5,00" NBSP "$", "1.234,50" NBSP "$"},
        {"pt-BR", "-1.234,5", "26%", "-US$" NBSP "5,00", "US$" NBSP "1.234,50"},
        {"ru-RU", "-1" NBSP "234,5", "26" NBSP "%", "-5,00" NBSP "$", "1" NBSP "234,50" NBSP "$"},
        {"tr-TR", "-1.234,5", "%26", "-$5,00", "$1.234,50"},
        {"zh-CN", "-1,234.5", "26%", "-US$5.00", "US$1,234.50"},
        {"zh-TW", "-1,234.5", "26%", "-US$5.00", "US$1,234.50"},
        {"ja-JP", "-1,234.5", "26%", "-$5.00", "$1,234.50"},
        {"fil-PH", "-1,234.5", "26%", "-$5.00", "$1,234.50"},
        {"id-ID", "-1.234,5", "26%", "-US$5,00", "US$1.234,50"},
        {"el-GR", "-1.234,5", "26%", "-5,00" NBSP "$", "1.234,50" NBSP "$"},
        {"sr-Latn-RS", "-1.234,5", "26%", "-5,00" NBSP "US$", "1.234,50" NBSP "US$"},
        {"hr-HR", MINUS "1.234,5", "26" NBSP "%", MINUS "5,00" NBSP "USD", "1.234,50" NBSP "USD"},
        {"sl-SI", MINUS "1234,5", "26" NBSP "%", MINUS "5,00" NBSP "$", "1234,50" NBSP "$"},
        {"lt-LT", MINUS "1" NBSP "234,5", "26" NBSP "%", MINUS "5,00" NBSP "USD",
         "1" NBSP "234,50" NBSP "USD"},
        {"lv-LV", "-1234,5", "26%", "-5,00" NBSP "$", "1234,50" NBSP "$"},
        {"et-EE", MINUS "1234,5", "26%", MINUS "5,00" NBSP "$", "1234,50" NBSP "$"},
        {"pl-PL", "-1234,5", "26%", "-5,00" NBSP "USD", "1234,50" NBSP "USD"},
        {"he-IL", LRM "-1,234.5", "26%", RLM LRM "-5.00" NBSP RLM "$", RLM "1,234.50" NBSP RLM "$"},
        {"bg-BG", "-1234,5", "26%", "-5,00" NBSP "щ.д.", "1234,50" NBSP "щ.д."},
        {"ro-RO", "-1.234,5", "26" NBSP "%", "-5,00" NBSP "USD", "1.234,50" NBSP "USD"},
        {"uk-UA", "-1" NBSP "234,5", "26%", "-5,00" NBSP "USD", "1" NBSP "234,50" NBSP "USD"},
        {"cs-CZ", "-1" NBSP "234,5", "26" NBSP "%", "-5,00" NBSP "US$", "1" NBSP "234,50" NBSP "US$"},
        {"sk-SK", "-1" NBSP "234,5", "26" NBSP "%", "-5,00" NBSP "USD", "1" NBSP "234,50" NBSP "USD"},
        {"hu-HU", "-1234,5", "26%", "-5,00" NBSP "USD", "1234,50" NBSP "USD"},
        {"nl-NL", "-1.234,5", "26%", "US$" NBSP "-5,00", "US$" NBSP "1.234,50"},
        {"fi-FI", MINUS "1" NBSP "234,5", "26" NBSP "%", MINUS "5,00" NBSP "$", "1" NBSP "234,50" NBSP "$"},
        {"sv-SE", MINUS "1" NBSP "234,5", "26" NBSP "%", MINUS "5,00" NBSP "US$",
         "1" NBSP "234,50" NBSP "US$"},
        {"bs-Latn-BA", "-1.234,5", "26%", "-5,00" NBSP "USD", "1.234,50" NBSP "USD"},
        {"mk-MK", "-1.234,5", "26" NBSP "%", "-5,00" NBSP "US$", "1.234,50" NBSP "US$"},
        {"sq-AL", "-1234,5", "26%", "-5,00" NBSP "US$", "1234,50" NBSP "US$"},
        {"ca-ES", "-1.234,5", "26" NBSP "%", "-5,00" NBSP "USD", "1.234,50" NBSP "USD"},
        {"da-DK", "-1.234,5", "26" NBSP "%", "-5,00" NBSP "US$", "1.234,50" NBSP "US$"},
        {"de-AT", "-1" NBSP "234,5", "26" NBSP "%", "-$" NBSP "5,00", "$" NBSP "1.234,50"},
        {"en-GB", "-1,234.5", "26%", "-US$5.00", "US$1,234.50"},
        {"es-419", "-1,234.5", "26%", "-USD" NBSP "5.00", "USD" NBSP "1,234.50"},
        {"eu-ES", MINUS "1.234,5", "%" NBSP "26", MINUS "5,00" NBSP "US$", "1.234,50" NBSP "US$"},
        {"gl-ES", "-1.234,5", "26" NBSP "%", "-5,00" NBSP "$", "1.234,50" NBSP "$"},
        {"nl-BE", "-1.234,5", "26%", "US$" NBSP "-5,00", "US$" NBSP "1.234,50"},
        {"pt-PT", "-1234,5", "26%", "-5,00" NBSP "US$", "1234,50" NBSP "US$"},
        {"fa-IR-u-ca-gregory-nu-latn", LRM MINUS "1,234.5", "26%", LRM MINUS LRM "$" NBSP "5.00",
         LRM "$" NBSP "1,234.50"},
        {"ar-SA-u-ca-gregory-nu-latn", LRM "-1,234.5", "26٪", RLM LRM "-5.00" NBSP "US$",
         RLM "1,234.50" NBSP "US$"},
        {"ms-MY", "-1,234.5", "26%", "-USD" NBSP "5.00", "USD" NBSP "1,234.50"},
        {"is-IS", "-1.234,5", "26%", "-5,00" NBSP "USD", "1.234,50" NBSP "USD"},
        {"sr-Latn-ME", "-1.234,5", "26%", "-5,00" NBSP "US$", "1.234,50" NBSP "US$"},
        {"mt-MT", "-1,234.5", "26%", "-US$5.00", "US$1,234.50"},
        {"hi-IN-u-nu-latn", "-1,234.5", "26%", "-$5.00", "$1,234.50"},
        {"az-Latn-AZ", "-1.234,5", "26%", "-5,00" NBSP "US$", "1.234,50" NBSP "US$"},
        {"ko-KR", "-1,234.5", "26%", "-US$5.00", "US$1,234.50"},
    };
    EXPECT_EQ(std::size(rows), 52u);
    for (const Row& row : rows) {
        EXPECT_EQ(formatNumber(-1234.5, row.tag), row.decimal) << row.tag;
        EXPECT_EQ(formatStyledNumber(0.256, Style::percent, row.tag), row.percent) << row.tag;
        EXPECT_EQ(formatStyledNumber(-5, Style::currencyUsd, row.tag), row.negativeDollars) << row.tag;
        EXPECT_EQ(formatStyledNumber(1234.5, Style::currencyUsd, row.tag), row.dollars) << row.tag;
    }
}

TEST(NumberFormat, RoundsAndGroupsOnExactDigits) {
    struct Case {
        const char* name;
        FormattableNumber value;
        const char* tag;
        std::optional<int> minimum, maximum;
        const char* expected;
    };
    const Case cases[] = {
        {"grouping", 1234.5, "en-US", {}, {}, "1,234.5"},
        {"minimum grouping two", 1234, "it-IT", {}, {}, "1234"},
        {"five digits group", 12345, "it-IT", {}, {}, "12.345"},
        {"indian groups", 1234567.891, "hi-IN-u-nu-latn", {}, {}, "12,34,567.891"},
        {"half away from zero", 0.0005, "en-US", {}, {}, "0.001"},
        {"below half", 0.0004, "en-US", {}, {}, "0"},
        {"to a whole", 2.5, "en-US", {}, 0, "3"},
        {"negative to a whole", -2.5, "en-US", {}, 0, "-3"},
        {"tiny negative keeps the sign", -0.0001, "en-US", {}, {}, "-0"},
        {"negative zero", -0.0, "en-US", {}, {}, "-0"},
        {"zero", 0, "en-US", {}, {}, "0"},
        {"carry into a new digit", 9.9996, "en-US", {}, {}, "10"},
        {"exponent form input", 1e21, "en-US", {}, {}, "1,000,000,000,000,000,000,000"},
        {"tiny exponent form input", 1.5e-7, "en-US", {}, 8, "0.00000015"},
        {"minimum fraction digits", 3, "en-US", 2, {}, "3.00"},
        {"large integer is exact", std::int64_t{9007199254740993}, "en-US", {}, {}, "9,007,199,254,740,993"},
        {"0.1 + 0.2 keeps its digits", 0.1 + 0.2, "en-US", {}, 20, "0.30000000000000004"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formatNumber(c.value, c.tag, c.minimum, c.maximum), c.expected) << c.name;
    }
}

TEST(NumberFormat, WritesValuesThatAreNotFinite) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(formatNumber(nan, "en-US"), "NaN");
    EXPECT_EQ(formatNumber(nan, "ru-RU"), "не" NBSP "число");
    EXPECT_EQ(formatNumber(-inf, "en-US"), "-∞");
    EXPECT_EQ(formatStyledNumber(inf, Style::percent, "en-US"), "∞%");
    EXPECT_EQ(formatStyledNumber(-inf, Style::percent, "en-US"), "-∞%");
    EXPECT_EQ(formatStyledNumber(nan, Style::currencyUsd, "es-419"), "USDNaN");
    EXPECT_EQ(formatStyledNumber(inf, Style::currencyUsd, "ms-MY"), "USD∞");
    EXPECT_EQ(formatStyledNumber(-inf, Style::currencyUsd, "es-419"), "-USD∞");
    EXPECT_EQ(formatStyledNumber(nan, Style::currencyUsd, "pt-BR"), "US$" NBSP "NaN");
}

TEST(NumberFormat, RejectsFractionBoundsOutOfRange) {
    EXPECT_THROW(formatNumber(1, "en-US", 2, 1), std::range_error);
    EXPECT_THROW(formatNumber(1, "en-US", 101), std::range_error);
    EXPECT_THROW(formatNumber(1, "en-US", std::nullopt, -1), std::range_error);
    EXPECT_EQ(formatNumber(1.23456, "en-US", std::nullopt, 1), "1.2");
    EXPECT_EQ(formatStyledNumber(5, Style::currencyUsd, "en-US", std::nullopt, 0), "$5");
}

TEST(NumberFormat, ResolvesTagsOutsideTheTable) {
    EXPECT_EQ(formatNumber(1234.5, "de-CH"), "1.234,5");
    EXPECT_EQ(formatNumber(1234.5, "xx-YY"), "1,234.5");
    EXPECT_EQ(localeIndexFor("en-US"), 48u);
    I18n::instance().reset();
    I18n::instance().selectLanguage(AppLanguage::it);
    EXPECT_EQ(formatNumber(12345.5), "12.345,5");
    I18n::instance().reset();
}

}  // namespace
}  // namespace hv
