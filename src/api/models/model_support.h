#pragma once
// Building blocks of the generated records (files *.g.h): element readers, value writers and
// hashing, one overload per field kind. Hand-written records and helpers use them too.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/api/models/js_num.h"
#include "src/api/models/json_readers.h"
#include "src/api/models/ordered_map.h"
#include "toolkit/core/json.h"

namespace hv {

// Element readers for lists of plain values (each applies one field reader to an element).
inline std::string readText(const ui::Json& v) {
    return jsonString(v);
}
inline std::optional<std::string> readTextOrNull(const ui::Json& v) {
    return jsonStringOrNull(v);
}
inline JsNum readNumber(const ui::Json& v) {
    return jsonNum(v);
}
inline std::optional<JsNum> readNumberOrNull(const ui::Json& v) {
    return jsonNumOrNull(v);
}
inline double readReal(const ui::Json& v) {
    return jsonReal(v);
}
inline std::int64_t readInt(const ui::Json& v) {
    return jsonInt(v);
}
inline std::optional<std::int64_t> readIntOrNull(const ui::Json& v) {
    return jsonIntOrNull(v);
}
inline bool readFlag(const ui::Json& v) {
    return jsonBool(v);
}
inline std::optional<bool> readFlagOrNull(const ui::Json& v) {
    return jsonBoolOrNull(v);
}
inline ui::Json readJson(const ui::Json& v) {
    return v;
}

// The empty text counts as missing.
inline std::optional<std::string> emptyAsNull(std::optional<std::string> text) {
    if (text && text->empty()) return std::nullopt;
    return text;
}

// A member found by a path of keys, each step through jsonMap ("team", "id" reads team.id).
inline const ui::Json& jsonAt(const ui::JsonObject& map, std::initializer_list<std::string_view> path) {
    const ui::JsonObject* current = &map;
    const ui::Json* found = &ui::Json::null();
    std::size_t step = 0;
    for (std::string_view key : path) {
        found = &(*current)[key];
        if (++step < path.size()) current = &jsonMap(*found);
    }
    return *found;
}

// Looks the fields of a record up in its object. Replies usually list the members in the order the
// record declares them, so each lookup first tries the member after the previous one found and only
// then searches the object.
class FieldCursor {
public:
    explicit FieldCursor(const ui::JsonObject& map) noexcept : map_(map), members_(map.members()) {}

    const ui::Json& operator[](std::string_view key) noexcept {
        if (next_ < members_.size()) {
            const ui::JsonObject::Member& member = members_[next_];
            if (member.first.size() == key.size() &&
                std::memcmp(member.first.data(), key.data(), key.size()) == 0) {
                ++next_;
                return member.second;
            }
        }
        return seek(key);
    }

private:
    // Searches the whole object and continues after the member found.
    const ui::Json& seek(std::string_view key) noexcept;

    const ui::JsonObject& map_;
    const ui::JsonObject::Members& members_;
    std::size_t next_ = 0;
};

// Writers: one overload per field kind. Records write themselves with toJson(). The templates are
// declared first so that they find each other whatever the nesting (an optional list of records).
template <class T>
ui::Json modelToJson(const std::optional<T>& v);
template <class T>
ui::Json modelToJson(const std::vector<T>& list);
template <class T>
std::size_t modelHash(const std::optional<T>& v) noexcept;
template <class A, class B>
std::size_t modelHash(const std::pair<A, B>& v) noexcept;
template <class T>
std::size_t modelHash(const std::vector<T>& list) noexcept;
template <class K, class V>
std::size_t modelHash(const std::map<K, V>& map) noexcept;
template <class K, class V>
std::size_t modelHash(const InsertionOrderedMap<K, V>& map) noexcept;
template <class V>
ui::Json modelToJson(const std::map<std::string, V>& map);

inline ui::Json modelToJson(const std::string& v) {
    return ui::Json(v);
}
inline ui::Json modelToJson(const JsNum& v) {
    return v.toJson();
}
inline ui::Json modelToJson(std::int64_t v) {
    return ui::Json(v);
}
// A real number is written as a double ("7.0"), whatever its value.
inline ui::Json modelToJson(double v) {
    return ui::Json(v);
}
inline ui::Json modelToJson(bool v) {
    return ui::Json(v);
}
inline ui::Json modelToJson(const ui::Json& v) {
    return v;
}
inline ui::Json modelToJson(const ui::JsonObject& v) {
    return ui::Json(v);
}
template <class T>
requires requires(const T& t) {
    t.toJson();
}
ui::Json modelToJson(const T& v) {
    return v.toJson();
}
template <class E>
requires std::is_enum_v<E> ui::Json modelToJson(E v) {
    return ui::Json(std::string(wireName(v)));
}
template <class T>
ui::Json modelToJson(const std::optional<T>& v) {
    return v ? modelToJson(*v) : ui::Json();
}
template <class T>
ui::Json modelToJson(const std::vector<T>& list) {
    ui::JsonArray out;
    out.reserve(list.size());
    for (const T& item : list) out.push_back(modelToJson(item));
    return ui::Json(std::move(out));
}

// Hashing: equal values hash alike (numbers by value across kinds).
inline std::size_t hashMix(std::size_t seed, std::size_t value) noexcept {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}
inline std::size_t modelHash(const std::string& v) noexcept {
    return std::hash<std::string>{}(v);
}
inline std::size_t modelHash(const JsNum& v) noexcept {
    return v.hash();
}
inline std::size_t modelHash(std::int64_t v) noexcept {
    return std::hash<std::int64_t>{}(v);
}
inline std::size_t modelHash(double v) noexcept {
    return JsNum(v).hash();
}
inline std::size_t modelHash(bool v) noexcept {
    return v ? 1231 : 1237;
}
inline std::size_t modelHash(const ui::Json& v) noexcept {
    return v.hash();
}
// Order-independent, as equality is: a sum of per-member hashes.
inline std::size_t modelHash(const ui::JsonObject& v) noexcept {
    std::size_t sum = 0;
    for (const auto& [key, value] : v) sum += hashMix(modelHash(key), value.hash());
    return hashMix(v.size(), sum);
}
template <class T>
requires requires(const T& t) {
    t.hash();
}
std::size_t modelHash(const T& v) noexcept {
    return v.hash();
}
template <class E>
requires std::is_enum_v<E> std::size_t modelHash(E v)
noexcept {
    return std::hash<std::underlying_type_t<E>>{}(static_cast<std::underlying_type_t<E>>(v));
}
template <class T>
std::size_t modelHash(const std::optional<T>& v) noexcept {
    return v ? hashMix(1, modelHash(*v)) : 0;
}
template <class A, class B>
std::size_t modelHash(const std::pair<A, B>& v) noexcept {
    return hashMix(modelHash(v.first), modelHash(v.second));
}
template <class T>
std::size_t modelHash(const std::vector<T>& list) noexcept {
    std::size_t h = list.size();
    for (const T& item : list) h = hashMix(h, modelHash(item));
    return h;
}

template <class K, class V>
std::size_t modelHash(const std::map<K, V>& map) noexcept {
    std::size_t h = map.size();
    for (const auto& entry : map) h = hashMix(h, modelHash(entry));
    return h;
}
// Order-independent, as the map's equality is.
template <class K, class V>
std::size_t modelHash(const InsertionOrderedMap<K, V>& map) noexcept {
    std::size_t sum = 0;
    for (const auto& [key, value] : map) sum += hashMix(modelHash(key), modelHash(value));
    return hashMix(map.size(), sum);
}
template <class V>
ui::Json modelToJson(const std::map<std::string, V>& map) {
    ui::JsonObject out;
    for (const auto& [key, value] : map) out.set(key, modelToJson(value));
    return ui::Json(std::move(out));
}

}  // namespace hv
