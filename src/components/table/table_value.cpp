#include "src/components/table/table_value.h"

namespace hv {

TableValue TableValue::fromJson(const ui::Json& json) {
    if (json.isBool()) return TableValue(json.asBool());
    if (json.isInt()) return TableValue(json.asInt());
    if (json.isDouble()) return TableValue(json.asDouble());
    if (json.isString()) return TableValue(json.asString());
    if (json.isArray()) {
        List list;
        for (const ui::Json& item : json.asArray()) list.push_back(fromJson(item));
        return TableValue(std::move(list));
    }
    if (json.isObject()) {
        Map map;
        for (const auto& [key, value] : json.asObject()) map.emplace_back(key, fromJson(value));
        return TableValue(std::move(map));
    }
    return TableValue();
}

}  // namespace hv
