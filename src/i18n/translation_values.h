#pragma once
// The values of a translation call: named placeholder values of any kind, read by the lookup for
// "count" (the plural form) and "locale" (the language), and printed into the text the way a browser
// script prints values.
//
//   translate("other.requestFailedStatus", {{"status", 503}});
//   translate("plurals.daysLeft", {{"count", 3}, {"locale", AppLanguage::it}});

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/i18n/app_language.h"
#include "toolkit/core/json.h"

namespace hv {

// A JSON-kind value (null, bool, integer, double, text, list, map) or an interface language.
class TranslationValue {
public:
    TranslationValue() = default;
    TranslationValue(AppLanguage language) : language_(language) {}
    template <class T, std::enable_if_t<std::is_constructible_v<ui::Json, T&&> &&
                                            !std::is_same_v<std::decay_t<T>, TranslationValue> &&
                                            !std::is_same_v<std::decay_t<T>, AppLanguage>,
                                        int> = 0>
    TranslationValue(T&& value) : json_(std::forward<T>(value)) {}

    const std::optional<AppLanguage>& language() const { return language_; }
    // The JSON value; null for a language.
    const ui::Json& json() const { return json_; }

private:
    ui::Json json_;
    std::optional<AppLanguage> language_;
};

using TranslationParams = std::vector<std::pair<std::string, TranslationValue>>;

// The value under `name`, or nullptr.
const TranslationValue* findTranslationValue(const TranslationParams& values, std::string_view name);

}  // namespace hv
