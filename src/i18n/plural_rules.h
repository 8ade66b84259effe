#pragma once
// Plural categories per interface language, for choosing the form of a plural-form text.
//
//   pluralCategoriesFor(AppLanguage::en, 0);   // {"zero", "other"}
//   pluralCategory(AppLanguage::ru, 22);        // "few"
//
// English and Italian follow the client's own rule (zero tries "zero" then "other", one has no
// fallback); the other languages follow CLDR with the operands i (integer digits) and t (visible
// fraction digits without trailing zeros) of the absolute value.

#include <string_view>
#include <vector>

#include "src/i18n/app_language.h"
#include "toolkit/core/json.h"

namespace hv {

// null, false, the empty text, a numeric zero of either sign and NaN.
bool isFalsyValue(const ui::Json& value);
// A count as a number: falsy gives 0, a number itself, true 1, a text (trimmed) its integer
// (decimal or "0x" hexadecimal) or decimal reading, anything else NaN.
double toNumberValue(const ui::Json& value);

// "zero", "one", "two", "few", "many" or "other"; NaN and infinities give "other".
std::string_view pluralCategory(AppLanguage language, double count);
// The categories to try, in order.
std::vector<std::string_view> pluralCategoriesFor(AppLanguage language, double count);

}  // namespace hv
