#pragma once
// Numbers, percentages and US-dollar amounts written in the style of each interface language, from
// the client's own table of symbols and patterns (never the platform's formatter, so every machine
// prints the same text). Rounding is half away from zero on the exact decimal digits.
//
//   formatNumber(1234.5, "de-DE");                                        // "1.234,5"
//   formatStyledNumber(0.256, HvNumberStyleId::percent, "tr-TR");        // "%26"
//   formatStyledNumber(5, HvNumberStyleId::currencyUsd, "it-IT");         // "5,00 USD" (no-break space)

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace hv {

enum class HvNumberStyleId { decimal, percent, currencyUsd };

struct HvNumberStyleData {
    std::string groupSeparator;
    std::string decimalSeparator;
    int secondaryGroupSize = 3;
    int minimumGroupingDigits = 1;
    std::string positivePrefix, positiveSuffix;
    std::string negativePrefix, negativeSuffix;
    std::string nanText, infinityText, negativeInfinityText;
};

// A number as the script runtime holds it: an integer or a double.
struct FormattableNumber {
    FormattableNumber(double value) : isInteger(false), real(value) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>, int> = 0>
    FormattableNumber(I value) : isInteger(true), integer(static_cast<std::int64_t>(value)) {}
    bool isInteger;
    std::int64_t integer = 0;
    double real = 0;
};

// The row of the style table for a locale tag (default: the effective language's formatting tag): the
// tag's own row, else the row of the language the tag resolves to, else "en-US".
std::size_t localeIndexFor(std::optional<std::string_view> tag = std::nullopt);
const HvNumberStyleData& numberStyleData(std::size_t localeIndex, HvNumberStyleId style);

// Throws std::range_error for a maximum below the minimum or a bound outside 0..100.
std::string formatStyledNumber(FormattableNumber value, HvNumberStyleId style,
                               std::optional<std::string_view> localeTag = std::nullopt,
                               std::optional<int> minimumFractionDigits = std::nullopt,
                               std::optional<int> maximumFractionDigits = std::nullopt);
std::string formatNumber(FormattableNumber value, std::optional<std::string_view> localeTag = std::nullopt,
                         std::optional<int> minimumFractionDigits = std::nullopt,
                         std::optional<int> maximumFractionDigits = std::nullopt);

// In the current language's style. Fraction digit bounds are kept within 0..20, the minimum at most the
// maximum, so a column's odd setting never throws.
// "—" for a value that is not a finite number, else the decimal text.
std::string formatDecimal(double value, int maximumFractionDigits, int minimumFractionDigits = 0);
// "—" for a value that is not a finite number, else the percent text of a ratio (0.5 is 50 %) with at most
// `fractionDigits` and at least 0 fraction digits.
std::string formatPercentOrDash(double value, int fractionDigits = 1);
// The US-dollar text of an amount.
std::string formatUsd(double value, int minimumFractionDigits, int maximumFractionDigits);

}  // namespace hv
