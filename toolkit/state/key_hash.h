#pragma once
// Hashing of family keys.
//
// A family keys its entries by value: the key type needs == and a hash. `KeyHash<K>` uses, in this
// order, a member `std::size_t hash() const`, the helpers below for std::optional, std::pair,
// std::tuple and std::vector (recursively, so `std::pair<std::optional<std::string>,
// std::optional<std::string>>` works out of the box; an empty optional is a valid key part), and
// otherwise std::hash<K>. Record types give themselves a `hash()` member or a std::hash
// specialisation.

#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace ui {

constexpr std::size_t hashCombine(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

template <class T>
struct KeyHash {
    std::size_t operator()(const T& value) const { return std::hash<T>{}(value); }
};

template <class T>
requires requires(const T& t) {
    { t.hash() } -> std::convertible_to<std::size_t>;
}
struct KeyHash<T> {
    std::size_t operator()(const T& value) const { return value.hash(); }
};

template <class T>
struct KeyHash<std::optional<T>> {
    std::size_t operator()(const std::optional<T>& value) const {
        // An empty optional hashes apart from every engaged value's usual hash.
        return value ? hashCombine(1, KeyHash<T>{}(*value)) : 0x2545F4914F6CDD1DULL;
    }
};

template <class A, class B>
struct KeyHash<std::pair<A, B>> {
    std::size_t operator()(const std::pair<A, B>& value) const {
        return hashCombine(KeyHash<A>{}(value.first), KeyHash<B>{}(value.second));
    }
};

template <class... Ts>
struct KeyHash<std::tuple<Ts...>> {
    std::size_t operator()(const std::tuple<Ts...>& value) const {
        std::size_t seed = sizeof...(Ts);
        std::apply(
            [&](const auto&... parts) {
                ((seed = hashCombine(seed, KeyHash<std::decay_t<decltype(parts)>>{}(parts))), ...);
            },
            value);
        return seed;
    }
};

template <class T>
struct KeyHash<std::vector<T>> {
    std::size_t operator()(const std::vector<T>& value) const {
        std::size_t seed = value.size();
        for (const auto& item : value) seed = hashCombine(seed, KeyHash<T>{}(item));
        return seed;
    }
};

// Hashes any number of values together; handy in a record's `hash()` member.
template <class... Ts>
std::size_t hashValues(const Ts&... values) {
    std::size_t seed = sizeof...(Ts);
    ((seed = hashCombine(seed, KeyHash<Ts>{}(values))), ...);
    return seed;
}

}  // namespace ui
