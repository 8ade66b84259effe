#pragma once
// Every generated record, described for the data-driven model tests. The registry itself
// (model_registry.g.cpp) is generated from tools/models/schema/ with the records, so a record
// declared there is covered by the tests without further code.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/api/models/js_num.h"
#include "src/api/models/ordered_map.h"
#include "toolkit/core/json.h"

namespace hv::model_registry {

struct FieldInfo {
    std::string name;
    std::vector<std::string> path;  // the JSON key, or the keys of a nested member ("team", "id")
    // text, text?, number, number?, int, int?, flag, flag?, json, record, record?, list, list?, enum,
    // custom
    std::string kind;
    std::string element;      // the element kind of a list (text, number, record, enum, ...)
    std::string target;       // the record or enum of a record, enum or list field
    std::string defaultJson;  // a declared default other than the kind's own, as JSON text
    std::vector<std::string> enumWires;
    std::string enumDefault;  // the wire text of an enum's default member
    bool customRead = false;  // read by a hand-written function: not part of the kind tables
    bool emptyNull = false;
    bool written = false;
    bool omitNull = false;
};

using JsonFunction = ui::Json (*)(const ui::Json&);

struct RecordInfo {
    std::string name;
    std::string family;
    bool strict = false;
    std::vector<FieldInfo> fields;
    // The fields of a default-constructed record, by field name.
    ui::Json (*defaults)() = nullptr;
    // fromJson, then the fields by name (null when the record has no reader).
    JsonFunction read = nullptr;
    // toJson(fromJson(value)) (null unless the record has a reader and a writer).
    JsonFunction readWrite = nullptr;
    // The pre-shaper its replies pass before the reader, when it has one.
    JsonFunction preshape = nullptr;

    const FieldInfo* field(std::string_view fieldName) const {
        for (const FieldInfo& f : fields)
            if (f.name == fieldName) return &f;
        return nullptr;
    }
};

// The compact form the generated registry is written in.
enum FieldFlag : unsigned { customRead = 1, emptyNull = 2, written = 4, omitNull = 8 };
struct FieldRow {
    const char* name;
    const char* path;  // keys joined by "."
    const char* kind;
    const char* element;
    const char* target;
    const char* defaultJson;
    const char* enumWires;  // joined by "|"
    const char* enumDefault;
    unsigned flags;
};

RecordInfo makeRecord(const char* name, const char* family, bool strict, std::span<const FieldRow> rows,
                      ui::Json (*defaults)(), JsonFunction read, JsonFunction readWrite,
                      JsonFunction preshape);

const std::vector<RecordInfo>& allRecords();

inline const RecordInfo* findRecord(std::string_view name) {
    for (const RecordInfo& r : allRecords())
        if (r.name == name) return &r;
    return nullptr;
}

// Field values as JSON, for comparing records field by field. Records reflect their fields by name
// (generated); enums as their wire text.
template <class T>
ui::Json reflectValue(const std::optional<T>& v);
template <class A, class B>
ui::Json reflectValue(const std::pair<A, B>& v);
template <class T>
ui::Json reflectValue(const std::vector<T>& list);
template <class V>
ui::Json reflectValue(const std::map<std::string, V>& map);
template <class K, class V>
ui::Json reflectValue(const InsertionOrderedMap<K, V>& map);
inline ui::Json reflectValue(const std::string& v) {
    return ui::Json(v);
}
inline ui::Json reflectValue(const JsNum& v) {
    return v.toJson();
}
inline ui::Json reflectValue(std::int64_t v) {
    return ui::Json(v);
}
inline ui::Json reflectValue(double v) {
    return ui::Json(v);
}
inline ui::Json reflectValue(bool v) {
    return ui::Json(v);
}
inline ui::Json reflectValue(const ui::Json& v) {
    return v;
}
inline ui::Json reflectValue(const ui::JsonObject& v) {
    return ui::Json(v);
}
template <class T>
requires requires(const T& t) {
    reflect(t);
}
ui::Json reflectValue(const T& v) {
    return reflect(v);
}
template <class T>
ui::Json reflectValue(const std::optional<T>& v) {
    return v ? reflectValue(*v) : ui::Json();
}
template <class A, class B>
ui::Json reflectValue(const std::pair<A, B>& v) {
    return ui::Json::array({reflectValue(v.first), reflectValue(v.second)});
}
template <class T>
ui::Json reflectValue(const std::vector<T>& list) {
    ui::JsonArray out;
    for (const T& item : list) out.push_back(reflectValue(item));
    return ui::Json(std::move(out));
}

// In the map's own order: text keys as a JSON object, other keys as [key, value] pairs.
template <class K, class V>
ui::Json reflectValue(const InsertionOrderedMap<K, V>& map) {
    if constexpr (std::is_same_v<K, std::string>) {
        ui::JsonObject out;
        for (const auto& [key, value] : map) out.set(key, reflectValue(value));
        return ui::Json(std::move(out));
    } else {
        ui::JsonArray out;
        for (const auto& entry : map) out.push_back(reflectValue(entry));
        return ui::Json(std::move(out));
    }
}

template <class V>
ui::Json reflectValue(const std::map<std::string, V>& map) {
    ui::JsonObject out;
    for (const auto& [key, value] : map) out.set(key, reflectValue(value));
    return ui::Json(std::move(out));
}

}  // namespace hv::model_registry
