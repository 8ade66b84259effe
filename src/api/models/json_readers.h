#pragma once
// Lenient readers of the game API's JSON fields.
//
// The server may leave a field out, send null, or send a neighbouring kind (a number as text, an
// integer as a double). Every record reader goes through these functions so that one odd field reads
// as its default instead of failing the whole reply. None of them throws; only a record or element
// reader passed in can.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "src/api/models/js_num.h"
#include "toolkit/core/json.h"

namespace hv {

// The object itself (not copied) when the value is an object; otherwise a shared empty object that
// cannot be modified.
const ui::JsonObject& jsonMap(const ui::Json& value) noexcept;

// A string unchanged; a number or boolean as its text ("7", "7.0", "true"); anything else null.
std::optional<std::string> jsonStringOrNull(const ui::Json& value);
std::string jsonString(const ui::Json& value, std::string_view fallback = {});

// A boolean unchanged; everything else (also "true" and 1) gives the fallback.
bool jsonBool(const ui::Json& value, bool fallback = false) noexcept;
// A boolean unchanged; everything else null.
std::optional<bool> jsonBoolOrNull(const ui::Json& value) noexcept;

// Text to number the way the server's runtime does it: white space around is trimmed; first an
// integer (decimal digits with an optional sign, or hexadecimal after "0x"), else a double (decimal
// point, exponent, "NaN" and "Infinity" with an optional sign). Anything else is null.
std::optional<JsNum> parseJsNumber(std::string_view text) noexcept;

// A number as sent (integer or double); numeric text parsed (see parseJsNumber); anything else null.
// Inline: every numeric field of every record goes through it.
inline std::optional<JsNum> jsonNumOrNull(const ui::Json& value) noexcept {
    switch (value.kind()) {
        case ui::Json::Kind::integer:
            return JsNum(value.asInt());
        case ui::Json::Kind::number:
            return JsNum(value.asDouble());
        case ui::Json::Kind::string:
            return parseJsNumber(value.asString());
        default:
            return std::nullopt;
    }
}
inline JsNum jsonNum(const ui::Json& value, JsNum fallback = JsNum(0)) noexcept {
    if (auto n = jsonNumOrNull(value)) return *n;
    return fallback;
}

// A real number: any number (or numeric text) as a double; anything else the fallback. Written back
// always as a double.
inline double jsonReal(const ui::Json& value, double fallback = 0.0) noexcept {
    if (auto n = jsonNumOrNull(value)) return n->toDouble();
    return fallback;
}

// The number's integer part, truncated toward zero; NaN and infinity count as missing.
std::optional<std::int64_t> jsonIntOrNull(const ui::Json& value) noexcept;
std::int64_t jsonInt(const ui::Json& value, std::int64_t fallback = 0) noexcept;

template <class Reader>
using JsonReadResult = std::decay_t<std::invoke_result_t<Reader&, const ui::Json&>>;

// reader(value) when the value is an object, else null.
template <class Reader>
std::optional<JsonReadResult<Reader>> jsonObject(const ui::Json& value, Reader&& reader) {
    if (!value.isObject()) return std::nullopt;
    return reader(value);
}

// A new list of reader(element) for every element, unfiltered, when the value is a list; else null.
template <class Reader>
std::optional<std::vector<JsonReadResult<Reader>>> jsonListOrNull(const ui::Json& value, Reader&& reader) {
    if (!value.isArray()) return std::nullopt;
    std::vector<JsonReadResult<Reader>> out;
    const ui::JsonArray& items = value.asArray();
    out.reserve(items.size());
    for (const ui::Json& item : items) out.push_back(reader(item));
    return out;
}

// As jsonListOrNull, with an empty list in place of null.
template <class Reader>
std::vector<JsonReadResult<Reader>> jsonList(const ui::Json& value, Reader&& reader) {
    std::vector<JsonReadResult<Reader>> out;
    if (!value.isArray()) return out;
    const ui::JsonArray& items = value.asArray();
    out.reserve(items.size());
    for (const ui::Json& item : items) out.push_back(reader(item));
    return out;
}

// A list reply read leniently: the value itself when it is a list, else the list under `key` when
// the value is an object, else nothing; each element through the reader.
template <class Reader>
std::vector<JsonReadResult<Reader>> readJsonListOf(const ui::Json& value, std::string_view key,
                                                   Reader&& reader) {
    if (value.isArray()) return jsonList(value, reader);
    return jsonList(value[key], reader);
}

// The text without the white space at both ends: ASCII blanks and line breaks, and the Unicode spaces
// (U+0085, U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F, U+3000, U+FEFF). Every
// "trimmed" of the records means this.
std::string_view trimUnicodeSpace(std::string_view text) noexcept;

// A new object holding, in the same order, the members whose value is not null.
ui::JsonObject withoutNullValues(const ui::JsonObject& map);

}  // namespace hv
