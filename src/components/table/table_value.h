#pragma once
// The loosely typed value of a table cell: none, a boolean, an integer, a real number, a text, an instant,
// a list, a map with text keys, or an object (a table value record or a model) that may have a map form.
// Tables read, sort and print these the way a browser script would (see table_values.h).
//
//   TableValue cell = TableValue::Map{{"name", "Rimby"}, {"sortValue", 7}};
//   TableValue fromServer = TableValue::fromJson(record);

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "toolkit/core/json.h"

namespace hv {

// An instant, in microseconds since 1970-01-01T00:00:00Z.
struct TableDateTime {
    std::int64_t microseconds = 0;
    friend bool operator==(const TableDateTime&, const TableDateTime&) = default;
};

// A record or model object held by a cell.
class TableObject {
public:
    virtual ~TableObject() = default;
    // The object's JSON form; none when it has none. Only an object form counts as a map form.
    virtual std::optional<ui::Json> toJson() const { return std::nullopt; }
    // Made and attempted of a shooting value; none for every other object.
    virtual std::optional<std::pair<double, double>> shootingParts() const { return std::nullopt; }
};

class TableValue {
public:
    using List = std::vector<TableValue>;
    using Map = std::vector<std::pair<std::string, TableValue>>;
    using Object = std::shared_ptr<const TableObject>;
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, TableDateTime, List, Map, Object>;

    TableValue() = default;
    TableValue(std::nullptr_t) {}
    TableValue(bool value) : storage_(value) {}
    TableValue(int value) : storage_(std::int64_t{value}) {}
    TableValue(std::int64_t value) : storage_(value) {}
    TableValue(double value) : storage_(value) {}
    TableValue(std::string value) : storage_(std::move(value)) {}
    TableValue(std::string_view value) : storage_(std::string(value)) {}
    TableValue(const char* value) : storage_(std::string(value)) {}
    TableValue(TableDateTime value) : storage_(value) {}
    TableValue(List value) : storage_(std::move(value)) {}
    TableValue(Map value) : storage_(std::move(value)) {}
    TableValue(Object value) : storage_(value ? Storage(std::move(value)) : Storage()) {}

    // JSON null is none, arrays are lists and objects maps (in their key order).
    static TableValue fromJson(const ui::Json& json);

    bool isNone() const { return std::holds_alternative<std::monostate>(storage_); }
    template <class T>
    bool is() const {
        return std::holds_alternative<T>(storage_);
    }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&storage_);
    }
    const Storage& storage() const { return storage_; }

    // Objects compare by identity, everything else by value.
    friend bool operator==(const TableValue&, const TableValue&) = default;

private:
    Storage storage_;
};

}  // namespace hv
