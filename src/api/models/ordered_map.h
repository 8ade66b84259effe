#pragma once
// A map that keeps its keys in the order the reply first listed them, as the server's runtime keeps the
// entries of a map it builds: a repeated key keeps its first place and takes the last value. Two maps
// are equal when they hold the same entries, in any order (as JSON objects compare).
//
//     InsertionOrderedMap<std::string, std::int64_t> deadlines;
//     deadlines.set("PlayOff", 1);
//     deadlines.set("Best", 2);
//     deadlines.set("PlayOff", 3);  // {"PlayOff": 3, "Best": 2}

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace hv {

template <class K, class V>
class InsertionOrderedMap {
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    InsertionOrderedMap() = default;
    InsertionOrderedMap(std::initializer_list<value_type> entries) {
        for (const value_type& entry : entries) set(entry.first, entry.second);
    }

    // A new key goes to the end; a present key keeps its place and takes the value.
    void set(K key, V value) {
        for (value_type& entry : entries_) {
            if (entry.first == key) {
                entry.second = std::move(value);
                return;
            }
        }
        entries_.emplace_back(std::move(key), std::move(value));
    }

    const V* find(const K& key) const noexcept {
        for (const value_type& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    bool contains(const K& key) const noexcept { return find(key) != nullptr; }
    // Throws std::out_of_range for a key the map does not hold.
    const V& at(const K& key) const {
        if (const V* value = find(key)) return *value;
        throw std::out_of_range("the map holds no such key");
    }

    std::size_t size() const noexcept { return entries_.size(); }
    bool empty() const noexcept { return entries_.empty(); }
    const_iterator begin() const noexcept { return entries_.begin(); }
    const_iterator end() const noexcept { return entries_.end(); }
    const value_type& front() const { return entries_.front(); }

    friend bool operator==(const InsertionOrderedMap& a, const InsertionOrderedMap& b) {
        if (a.size() != b.size()) return false;
        for (const value_type& entry : a.entries_) {
            const V* other = b.find(entry.first);
            if (other == nullptr || !(*other == entry.second)) return false;
        }
        return true;
    }

private:
    std::vector<value_type> entries_;
};

}  // namespace hv
