#pragma once
// A small map from form field names to values that keeps the order in which fields were first set,
// as the identity forms list their fields. Setting an existing field replaces its value in place.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace hv {

template <class V>
class FieldMap {
public:
    using Entry = std::pair<std::string, V>;

    FieldMap() = default;
    FieldMap(std::initializer_list<Entry> entries) {
        for (const auto& [name, value] : entries) set(name, value);
    }

    void set(std::string_view name, V value) {
        if (V* existing = find(name)) {
            *existing = std::move(value);
        } else {
            entries_.emplace_back(std::string(name), std::move(value));
        }
    }
    V* find(std::string_view name) {
        for (auto& entry : entries_) {
            if (entry.first == name) return &entry.second;
        }
        return nullptr;
    }
    const V* find(std::string_view name) const { return const_cast<FieldMap*>(this)->find(name); }
    bool contains(std::string_view name) const { return find(name) != nullptr; }
    bool erase(std::string_view name) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == name) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

    friend bool operator==(const FieldMap&, const FieldMap&) = default;

private:
    std::vector<Entry> entries_;
};

}  // namespace hv
